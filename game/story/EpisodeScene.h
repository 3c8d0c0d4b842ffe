#pragma once
// The story scene "Episode": the engine scene every screen is instantiated into. Of its own it holds only
// the scene-wide SceneController, and only while none is alive: the controller is carried across each
// reload of the scene (SceneController.h), so a reload must not make a second one.
//
//   SceneController   SceneController (one per run)
#include "engine/core/SceneManager.h"

namespace orvo {

class EpisodeScene {
public:
    static constexpr const char* kName = "Episode";
    static constexpr const char* kSceneControllerName = "SceneController";

    // Registers the scene's builder under kName.
    static void Register(engine::SceneManager& scenes);
    // Builds the scene's objects into the scene being built.
    static void Build();
};

}  // namespace orvo
