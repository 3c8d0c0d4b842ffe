#pragma once
// The ad network's SDK with its revenue tracker, simulated locally.
//
// The game starts the ad network with its app id and key, and the ad wrappers hand the tracker one record
// per paid impression: the attribution platform the revenue is shared with, the user id and the
// impression's data. Every call is recorded (SdkCallLog). Main thread only.
#include "engine/sdk/SdkCallLog.h"
#include "engine/storage/Json.h"

#include <string>
#include <string_view>

namespace engine {

// One tracked impression.
struct RevenueTrackerRecord {
    std::string attributionPlatform;           // "Singular"
    std::string userId;
    json::Json data = json::Json::object();   // the impression's data as the ad SDK gave it
};

class RevenueTracker {
public:
    static RevenueTracker& Instance();
    // A fresh SDK: not initialised, no records, no sink.
    void Reset();

    // "init" {"appId","appKey"}
    void Initialize(std::string_view appId, std::string_view appKey);
    bool IsInitialized() const { return initialized_; }
    const std::string& AppId() const { return appId_; }

    // "track" {"attributionPlatform","userId","data"}
    void Track(const RevenueTrackerRecord& record);

    const SdkCallLog& Calls() const { return log_; }
    SdkCallLog& Calls() { return log_; }

private:
    RevenueTracker() = default;

    SdkCallLog log_{"revenueTracker"};
    bool initialized_ = false;
    std::string appId_;
};

}  // namespace engine
