#pragma once
// The SDK start-up wrappers of the start scene, in start order: social, event analytics, product
// analytics, the ad network and attribution (with its link handler on the same object). Each factory adds
// one child object, named after its wrapper, under the start scene's "Sdks" object.
//
//     StartSceneOptions options;
//     options.sdks = DefaultSdkWrappers(SdkWrapperSettings::Load());
//     StartScene::Register(runtime.scenes(), std::move(options));
#include "game/core/boot/StartScene.h"
#include "game/economy/sdk/SdkWrapperSettings.h"

#include <vector>

namespace orvo {

std::vector<StartSceneOptions::SdkFactory> DefaultSdkWrappers(const SdkWrapperSettings& settings);

}  // namespace orvo
