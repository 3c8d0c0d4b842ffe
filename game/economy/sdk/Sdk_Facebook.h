#pragma once
// Starts the social SDK and reports "Facebook" once its start has completed, whether or not it succeeded.
//
// While the SDK's own full-screen interface hides the game, the game's time stands still (time scale 0);
// it runs again at scale 1 when the game is shown.
#include "engine/sdk/SocialSdk.h"
#include "game/economy/sdk/SdkBase.h"

namespace orvo {

class Sdk_Facebook : public engine::Cloneable<Sdk_Facebook, SdkBase> {
public:
    Sdk_Facebook() = default;
    explicit Sdk_Facebook(engine::SocialConfig config) : config_(std::move(config)) {}

    void Init(Callback callback) override;

private:
    void OnInitComplete(const Callback& callback);
    static void OnHideUnity(bool isGameShown);

    engine::SocialConfig config_;
};

}  // namespace orvo
