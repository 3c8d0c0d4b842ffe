/*
 * Turns each call into a log record and keeps the start state beside it; the app key is kept only
 * in that record.
 */
#include "engine/sdk/RevenueTracker.h"

namespace engine {

RevenueTracker& RevenueTracker::Instance() {
    static RevenueTracker sdk;
    return sdk;
}

// Closing the log's sink means a later run must set the file again to get lines.
void RevenueTracker::Reset() {
    log_.Clear();
    log_.CloseSink();
    initialized_ = false;
    appId_.clear();
}

void RevenueTracker::Initialize(std::string_view appId, std::string_view appKey) {
    log_.Record("init", {{"appId", appId}, {"appKey", appKey}});
    initialized_ = true;
    appId_ = appId;
}

void RevenueTracker::Track(const RevenueTrackerRecord& record) {
    log_.Record("track", {{"attributionPlatform", record.attributionPlatform},
                          {"userId", record.userId},
                          {"data", record.data}});
}

}  // namespace engine
