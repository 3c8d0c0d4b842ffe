/*
 * Plays an SDK start through one waiting flag: Init raises it, and the posted closure or
 * CompleteInit lowers it through Complete, which then runs the stored handler.
 */
#include "engine/sdk/SocialSdk.h"

#include "engine/core/Runtime.h"

#include <utility>

namespace engine {

SocialSdk& SocialSdk::Instance() {
    static SocialSdk sdk;
    return sdk;
}

void SocialSdk::Reset() {
    log_.Clear();
    log_.CloseSink();
    initialized_ = false;
    initSucceeds_ = true;
    holdInit_ = false;
    initWaiting_ = false;
    onInit_ = nullptr;
    onHide_ = nullptr;
    // A closure posted before the reset holds the old number, so it does nothing even if a new
    // Init has raised initWaiting_ again.
    ++generation_;
}

void SocialSdk::Init(const SocialConfig& config, InitDone onInit, HideHandler onHide) {
    log_.Record("init", {{"appId", config.appId}});
    onInit_ = std::move(onInit);
    onHide_ = std::move(onHide);
    initWaiting_ = true;
    if (holdInit_) return;
    auto complete = [this, generation = generation_] {
        // Two Init calls before the queue runs post two closures; the first completes with the
        // second call's handlers, and the other finds initWaiting_ false.
        if (generation == generation_ && initWaiting_) Complete();
    };
    if (Runtime::Exists()) {
        Runtime::Current().mainThread().Post(std::move(complete));
    } else {
        complete();
    }
}

bool SocialSdk::CompleteInit() {
    if (!initWaiting_) return false;
    Complete();
    return true;
}

void SocialSdk::Complete() {
    initWaiting_ = false;
    if (initSucceeds_) initialized_ = true;
    log_.Record("initComplete", {{"initialized", initialized_}});
    // The handler may start the SDK again; keep it alive while it runs.
    InitDone done = onInit_;
    if (done) done();
}

void SocialSdk::ActivateApp() { log_.Record("activateApp"); }

void SocialSdk::SetGameShown(bool shown) {
    log_.Record("gameShown", {{"shown", shown}});
    HideHandler hide = onHide_;
    if (hide) hide(shown);
}

}  // namespace engine
