#pragma once
// The social SDK, simulated locally: start-up, app activation, and the hide/show notice it gives when its
// own full-screen interface covers the game.
//
// Init completes asynchronously, as the real one does: in a later frame, through the current Runtime's
// main-thread queue (at once when no Runtime exists). Tests hold the completion and deliver it with
// CompleteInit, script a failed start, and raise the hide/show notice with SetGameShown. Every call is
// recorded (SdkCallLog). Main thread only.
#include "engine/sdk/SdkCallLog.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// The game's app at the social service (per build settings).
struct SocialConfig {
    std::string appId;
    std::string clientToken;
};

class SocialSdk {
public:
    using InitDone = std::function<void()>;
    // true when the game is shown again, false while the SDK's interface hides it.
    using HideHandler = std::function<void(bool isGameShown)>;

    static SocialSdk& Instance();
    // A fresh SDK: not initialised, no handlers, no records, no sink, starts succeed and complete in a
    // later frame; a waiting completion is dropped.
    void Reset();

    // ---- Start -----------------------------------------------------------------------------------
    bool IsInitialized() const { return initialized_; }
    // "init" {"appId"}. When the start completes, IsInitialized is true (unless the test made it fail)
    // and `onInit` runs; `onHide` is kept for the hide/show notices.
    void Init(const SocialConfig& config, InitDone onInit, HideHandler onHide);
    // "activateApp" {}: the app-activation event.
    void ActivateApp();

    // ---- Test controls ---------------------------------------------------------------------------
    // False: later starts complete without initialising the SDK.
    void SetInitSucceeds(bool succeeds) { initSucceeds_ = succeeds; }
    // The SDK was started earlier in this process.
    void SetAlreadyInitialized() { initialized_ = true; }
    // While on, a start waits for CompleteInit instead of completing in a later frame.
    void HoldInit(bool hold) { holdInit_ = hold; }
    // Completes a held start now; false when none is waiting.
    bool CompleteInit();
    // The SDK's own interface hides the game (false) or shows it again (true): "gameShown" {"shown"},
    // then the hide handler (when one was given).
    void SetGameShown(bool shown);

    // ---- Record ----------------------------------------------------------------------------------
    const SdkCallLog& Calls() const { return log_; }
    SdkCallLog& Calls() { return log_; }

private:
    SocialSdk() = default;
    void Complete();

    SdkCallLog log_{"social"};
    bool initialized_ = false;
    bool initSucceeds_ = true;
    bool holdInit_ = false;
    bool initWaiting_ = false;
    InitDone onInit_;
    HideHandler onHide_;
    std::uint64_t generation_ = 0;  // a Reset drops a completion still waiting for the main thread
};

}  // namespace engine
