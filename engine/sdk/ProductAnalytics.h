#pragma once
// The product-analytics SDK, simulated locally: events, custom dimensions and remote configuration.
//
// From the game's side it behaves like the hosted service: events are accepted and kept, custom
// dimensions tag the player, and remote configuration values arrive some time after start-up, raising
// an update event on the main thread. Here every call becomes a record (kept in memory for tests) and,
// when a sink file is set, one JSON line appended to that file (analytics.jsonl in the data directory)
// so a player's run can be read afterwards:
//     {"time":"2024-05-01T09:30:00.250Z","kind":"design","eventId":"Tutorial:Deco:02:Start"}
// Remote values come from SetRemoteValues (the front-end's --remote KEY=VALUE) and become visible when
// DeliverRemoteConfig simulates their arrival.
//
// Threads: every call is made on the main thread; nothing here takes a lock. The update event is
// delivered through the main-thread poster given at start-up (by default it runs at once).
#include "engine/storage/Json.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };
enum class ResourceFlowType { Source, Sink };
enum class AdAction { Request, Loaded, Show, Clicked, FailedShow, RewardReceived };
enum class AdType { RewardedVideo, Interstitial, Banner };

// Member names ("Start", "Sink", "RewardReceived", "Banner"): the game builds event texts from them.
std::string_view ProgressionStatusName(ProgressionStatus status);
std::string_view ResourceFlowTypeName(ResourceFlowType flow);
std::string_view AdActionName(AdAction action);
std::string_view AdTypeName(AdType type);

enum class AnalyticsKind {
    Initialize,
    CustomId,
    CustomDimension,
    Design,
    Progression,
    Resource,
    Ad,
    ImpressionRevenue,
    RemoteConfigs,
};
// The "kind" member of a JSON line: "initialize", "customId", "customDimension", "design", ...
std::string_view AnalyticsKindName(AnalyticsKind kind);

// One call, as kept in memory and written to the sink. `fields` holds the call's arguments under the
// names of the JSON line (see each call below); it never holds "time" or "kind".
struct AnalyticsRecord {
    AnalyticsKind kind = AnalyticsKind::Design;
    std::chrono::system_clock::time_point time;
    json::Json fields = json::Json::object();

    // The text of a field; empty when the field is absent or not a text.
    std::string Text(std::string_view field) const;
};

class ProductAnalytics {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    using MainThreadPoster = std::function<void(std::function<void()>)>;
    using ListenerId = std::uint64_t;

    static ProductAnalytics& Instance();
    // A fresh SDK: not initialised, no dimensions, no remote values, no listeners, no records, no sink,
    // the system clock, and a poster that runs at once.
    void Reset();

    // ---- Wiring (front-end and tests) ---------------------------------------------------------------
    void SetClock(Clock clock);
    void SetMainThreadPoster(MainThreadPoster poster);
    // Appends one JSON line per record to this file from now on, creating missing folders. False (after
    // logging an error) when it cannot be opened; records are still kept in memory.
    bool SetSinkFile(const std::filesystem::path& file);
    void CloseSink();

    // ---- Start ---------------------------------------------------------------------------------------
    void Initialize();                      // {}
    bool IsInitialized() const { return initialized_; }
    void SetCustomId(std::string_view id);  // {"id"}

    // ---- Custom dimensions (the service groups the player by them) ---------------------------------
    void SetCustomDimension01(std::string_view value);  // {"slot":1,"value"}
    void SetCustomDimension02(std::string_view value);
    void SetCustomDimension03(std::string_view value);
    const std::string& CustomDimension01() const { return dimensions_[0]; }
    const std::string& CustomDimension02() const { return dimensions_[1]; }
    const std::string& CustomDimension03() const { return dimensions_[2]; }

    // ---- Events --------------------------------------------------------------------------------------
    void DesignEvent(std::string_view eventId);                // {"eventId"}
    void DesignEvent(std::string_view eventId, double value);  // {"eventId","value"}
    // {"status","parts":[...]}; parts left empty at the end are not sent.
    void ProgressionEvent(ProgressionStatus status, std::string_view part1, std::string_view part2 = {},
                          std::string_view part3 = {});
    // {"flow","currency","amount","itemType","itemId"}
    void ResourceEvent(ResourceFlowType flow, std::string_view currency, double amount, std::string_view itemType,
                       std::string_view itemId);
    // {"action","adType","sdkName","placement"}
    void AdEvent(AdAction action, AdType type, std::string_view sdkName, std::string_view placement);
    // {"network","adUnitId"}: turns on impression-level ad revenue for a network (and one of its ad units).
    void EnableImpressionRevenue(std::string_view network, std::string_view adUnitId = {});

    // ---- Remote configuration -----------------------------------------------------------------------
    // The delivered value of a key, or `defaultValue` before the first delivery or when the key is absent.
    std::string RemoteValue(std::string_view key, std::string_view defaultValue) const;
    // True once a delivery has arrived.
    bool RemoteConfigsReady() const { return remoteReady_; }
    // Raised on the main thread after each delivery, once per listener.
    ListenerId AddRemoteConfigsListener(std::function<void()> listener);
    void RemoveRemoteConfigsListener(ListenerId id);

    // The values the service holds; they reach the game at the next delivery, which replaces all values
    // the game sees (a key missing from the set reads its default again).
    void SetRemoteValues(std::map<std::string, std::string> values);
    // Simulates the arrival of the service's values: posts to the main thread, where they become
    // visible, the SDK is ready and the update event is raised ({"values":{...}} is recorded).
    void DeliverRemoteConfig();
    // "KEY=VALUE" (the value may be empty or contain '='); nothing for a text without '=' or an empty key.
    static std::optional<std::pair<std::string, std::string>> ParseRemoteAssignment(std::string_view text);

    // ---- Record --------------------------------------------------------------------------------------
    // The most recent records, oldest first (at most RecordLimit(); older ones are dropped from memory
    // but stay in the sink file).
    const std::deque<AnalyticsRecord>& Records() const { return records_; }
    std::size_t TotalRecorded() const { return totalRecorded_; }
    void SetRecordLimit(std::size_t limit);
    std::size_t RecordLimit() const { return recordLimit_; }
    void ClearRecords() { records_.clear(); }
    // The ids of the kept design events, in order.
    std::vector<std::string> DesignEventIds() const;

    // "2024-05-01T09:30:00.250Z": the UTC time of a line, to the millisecond.
    static std::string FormatTime(std::chrono::system_clock::time_point time);

private:
    ProductAnalytics();
    void SetDimension(int slot, std::string_view value);
    void Record(AnalyticsKind kind, json::Json fields);
    void WriteLine(const AnalyticsRecord& record);
    void ArriveRemoteConfig(std::map<std::string, std::string> values);

    struct Listener {
        ListenerId id;
        std::function<void()> call;
    };

    Clock clock_;
    MainThreadPoster poster_;
    std::filesystem::path sinkPath_;
    std::ofstream sink_;
    bool sinkFailed_ = false;

    bool initialized_ = false;
    std::string dimensions_[3];

    std::map<std::string, std::string, std::less<>> serviceValues_;
    std::map<std::string, std::string, std::less<>> remoteValues_;
    bool remoteReady_ = false;
    std::vector<Listener> listeners_;
    ListenerId nextListenerId_ = 1;
    std::uint64_t generation_ = 0;  // a Reset drops deliveries still waiting for the main thread

    std::deque<AnalyticsRecord> records_;
    std::size_t totalRecorded_ = 0;
    std::size_t recordLimit_ = kDefaultRecordLimit;
    static constexpr std::size_t kDefaultRecordLimit = 10000;
};

}  // namespace engine
