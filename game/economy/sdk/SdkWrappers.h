#pragma once
// The SDK start-up wrappers of the start scene, in start order: social, event analytics, product
// analytics, the ad network and attribution (with its link handler on the same object). Each factory adds
// one child object, named after its wrapper, under the start scene's "Sdks" object.
//
//     StartSceneOptions options;
//     options.sdks = DefaultSdkWrappers(SdkWrapperSettings::Load());
//     StartScene::Register(runtime.scenes(), std::move(options));
#include "engine/core/Object.h"
#include "game/economy/sdk/SdkBase.h"
#include "game/economy/sdk/SdkWrapperSettings.h"

#include <functional>
#include <vector>

namespace orvo {

// Adds one wrapper under `sdks` (its own child object) and returns it.
using SdkFactory = std::function<SdkBase&(engine::Object& sdks)>;

std::vector<SdkFactory> DefaultSdkWrappers(const SdkWrapperSettings& settings);

}  // namespace orvo
