/*
 * Starts the social SDK, or just activates the app when the SDK is already up, and reports to the
 * start-up handler on both paths. A fresh start reports later, from the SDK's completion.
 */
#include "game/economy/sdk/Sdk_Facebook.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace orvo {

void Sdk_Facebook::Init(Callback callback) {
    engine::SocialSdk& social = engine::SocialSdk::Instance();
    if (social.IsInitialized()) {
        engine::Log::Error("Facebook Activate App");
        social.ActivateApp();
        // Started earlier in this process: report anyway, since the start-up counts one report per wrapper.
        if (callback) callback("Facebook");
    } else {
        // The completion can arrive after the wrapper is destroyed; the handle is then empty and
        // nothing is reported.
        const engine::Handle<Sdk_Facebook> self(this);
        social.Init(
            config_,
            [self, callback = std::move(callback)] {
                if (self) self->OnInitComplete(callback);
            },
            &Sdk_Facebook::OnHideUnity);
    }
    engine::Log::Info("Facebook初始化...");
}

void Sdk_Facebook::OnInitComplete(const Callback& callback) {
    engine::SocialSdk& social = engine::SocialSdk::Instance();
    if (social.IsInitialized()) {
        social.ActivateApp();
    } else {
        engine::Log::Error("Couldn't Initialized Facebook!");
    }
    // Marks that the start has ended, even after the error above.
    isInst = true;
    if (callback) callback("Facebook");
}

void Sdk_Facebook::OnHideUnity(bool isGameShown) {
    // Static, so it needs no living wrapper, but there may be no runtime whose time could be set.
    if (engine::Runtime::Exists()) engine::Time::Main().SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

}  // namespace orvo
