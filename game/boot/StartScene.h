#pragma once
// The start scene: the scene the game opens with. It holds the game manager, which starts everything
// else (GameManager.h), with the remote-configuration reader and the SDK start-up wrappers on child
// objects, so that all of them stay for the whole run.
//
//   Game Manager        GameManager, kept across scene loads
//     GA_RemoteConfigs  GA_RemoteConfigs
//     Sdks              one child per wrapper, in start order
//
// A front-end starts the game with GamePreload::PreloadSingletonGroup(), then loads the start scene
// and ticks the Runtime.
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "game/economy/sdk/SdkWrappers.h"

#include <functional>
#include <vector>

namespace orvo {

class GameManager;

struct StartSceneOptions {
    using SdkFactory = orvo::SdkFactory;

    // The game manager's developer mode.
    bool isDebug = false;
    // The SDK start-up wrappers, in start order.
    std::vector<SdkFactory> sdks;
};

class StartScene {
public:
    static constexpr const char* kName = "Start";

    // Registers the builder of the start scene under kName, and the boot bar's built-in template.
    static void Register(engine::SceneManager& scenes, StartSceneOptions options);
    // Builds the start scene's objects into the scene being built; returns the game manager.
    static GameManager& Build(const StartSceneOptions& options);
};

}  // namespace orvo
