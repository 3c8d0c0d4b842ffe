#pragma once
// Starts the event-analytics SDK: its dependency check completes on a worker thread, so the completion is
// first posted to the main thread; there the default app is kept (when the dependencies are available),
// the user id is set and "Firebase" is reported, also when the dependencies are not available.
#include "engine/sdk/EventAnalytics.h"
#include "game/economy/sdk/SdkBase.h"

#include <optional>

namespace orvo {

class Sdk_Firebase : public engine::Cloneable<Sdk_Firebase, SdkBase> {
public:
    // The SDK's default app, kept once its dependencies resolve; empty otherwise.
    std::optional<engine::EventAnalyticsApp> app;

    Sdk_Firebase() = default;
    // A copy has no check of its own running.
    Sdk_Firebase(const Sdk_Firebase& other) : engine::Cloneable<Sdk_Firebase, SdkBase>(other), app(other.app) {}

    void Init(Callback callback) override;

    // A check still running when the wrapper goes away is cancelled, so it cannot post to a frame loop
    // that is shutting down.
    void OnDestroyed() override;

private:
    void OnDependenciesChecked(engine::DependencyStatus status, const Callback& callback);

    engine::EventAnalytics::CheckId check_ = 0;
};

}  // namespace orvo
