#pragma once
// The call record shared by the simulated service SDKs (event analytics, attribution, social, revenue
// tracker): every call the game makes becomes one record, kept in memory for tests and, when a sink file
// is set, appended as one JSON line so a player's run can be read afterwards:
//     {"time":"2024-05-01T09:30:00.250Z","sdk":"attribution","call":"adRevenue","platform":"IronSource",...}
// Main thread only.
#include "engine/storage/Json.h"

#include <cstddef>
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

    const std::vector<SdkCall>& Calls() const { return calls_; }
    // The names of the recorded calls, in order.
    std::vector<std::string> CallNames() const;
    // How many recorded calls have this name.
    std::size_t Count(std::string_view call) const;
    void Clear() { calls_.clear(); }

    // Appends one JSON line per call from now on, creating missing folders. False (after logging an
    // error) when the file cannot be opened; calls are still kept in memory.
    bool SetSinkFile(const std::filesystem::path& file);
    void CloseSink();

private:
    std::string sdk_;
    std::vector<SdkCall> calls_;
    std::ofstream sink_;
};

}  // namespace engine
