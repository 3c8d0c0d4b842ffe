/*
 * Starts event analytics in two steps: Init launches the dependency check, and its result travels
 * from the worker thread through the main-thread queue to OnDependenciesChecked, which finishes
 * the set-up and reports. The id of the check is kept so that OnDestroyed can cancel it.
 */
#include "game/economy/sdk/Sdk_Firebase.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/economy/sdk/GuidTool.h"

#include <fmt/format.h>

namespace orvo {

void Sdk_Firebase::Init(Callback callback) {
    // Looked up here, on the main thread; the worker only posts to it.
    engine::MainThreadQueue& mainThread = engine::Runtime::Current().mainThread();
    // Tested only inside the posted function, because the wrapper may be destroyed between the
    // post and its turn on the main thread.
    const engine::Handle<Sdk_Firebase> self(this);
    check_ = engine::EventAnalytics::Instance().CheckAndFixDependenciesAsync(
        [&mainThread, self, callback = std::move(callback)](engine::DependencyStatus status) {
            // Worker thread: nothing but the post happens here.
            mainThread.Post([self, status, callback] {
                if (self) self->OnDependenciesChecked(status, callback);
            });
        });
    engine::Log::Info("Firebase初始化...");
}

void Sdk_Firebase::OnDependenciesChecked(engine::DependencyStatus status, const Callback& callback) {
    engine::EventAnalytics& analytics = engine::EventAnalytics::Instance();
    // A failed check just leaves `app` empty; the start-up still gets its report.
    if (status != engine::DependencyStatus::Available) {
        engine::Log::Error(
            fmt::format("Could not resolve all Firebase dependencies: {0}", engine::DependencyStatusName(status)));
    } else {
        app = analytics.DefaultApp();
    }
    analytics.SetUserId(GuidTool::GetGuid());
    if (callback) callback("Firebase");
}

void Sdk_Firebase::OnDestroyed() {
    // Zero means that no check was started, so a wrapper destroyed before Init cancels nothing.
    if (check_ != 0) engine::EventAnalytics::Instance().Cancel(check_);
    check_ = 0;
}

}  // namespace orvo
