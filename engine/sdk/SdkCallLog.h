#pragma once
// The call record shared by the simulated SDKs (ad mediation, second ad network, event analytics,
// attribution, social, revenue tracker): every call the game makes becomes one record, kept in memory for
// tests and, when a sink file is set, appended as one JSON line so a player's run can be read afterwards:
//     {"time":"2024-05-01T09:30:00.250Z","sdk":"attribution","call":"adRevenue","platform":"IronSource",...}
// Memory keeps only the most recent Limit() records (a long run would otherwise grow without end); the
// sink file keeps them all. Main thread only.
#include "engine/storage/Json.h"

#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SdkCall {
    std::string call;                         // "init", "setUserId", "logEvent", ...
    json::Json fields = json::Json::object();  // the call's arguments, by name

    // The text of a field; empty when the field is absent or not a text.
    std::string Text(std::string_view field) const;
};

class SdkCallLog {
public:
    // `sdk` names the SDK in the JSON lines ("eventAnalytics").
    explicit SdkCallLog(std::string sdk) : sdk_(std::move(sdk)) {}

    void Record(std::string call, json::Json fields = json::Json::object());
    // Writes one line to the sink file only (an event the SDK raised, not a call of the game):
    //     {"time":...,"sdk":"adMediation","event":"rewardedVideo.rewarded","placement":...}
    // Nothing when no sink is set.
    void Note(std::string_view event, const json::Json& fields = json::Json::object());

    static constexpr std::size_t kDefaultLimit = 4096;

    // The most recent calls, oldest first (at most Limit()).
    const std::deque<SdkCall>& Calls() const { return calls_; }
    // The names of the kept calls, in order.
    std::vector<std::string> CallNames() const;
    // How many kept calls have this name.
    std::size_t Count(std::string_view call) const;
    // Every call recorded since the last Clear, kept or dropped.
    std::size_t TotalRecorded() const { return total_; }
    // At least 1; older calls beyond it are dropped at once.
    void SetLimit(std::size_t limit);
    std::size_t Limit() const { return limit_; }
    void Clear() {
        calls_.clear();
        total_ = 0;
    }

    // Appends one JSON line per call from now on, creating missing folders. False (after logging an
    // error) when the file cannot be opened; calls are still kept in memory.
    bool SetSinkFile(const std::filesystem::path& file);
    void CloseSink();

private:
    std::string sdk_;
    std::deque<SdkCall> calls_;
    std::size_t total_ = 0;
    std::size_t limit_ = kDefaultLimit;
    std::ofstream sink_;
};

}  // namespace engine
