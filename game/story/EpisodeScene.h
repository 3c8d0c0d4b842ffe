#pragma once
// The story scene "Episode": the engine scene every screen is instantiated into. Of its own it holds only
// the scene-wide SceneController, and only while none is alive: the controller is carried across each
// reload of the scene (SceneController.h), so a reload must not make a second one.
//
//   SceneController             SceneController, DialogueActionController (one per run)
//     "Dialogue Canvas"         Canvas below every panel layer
//       "Dialogue UI"           the subtitle UI (the dialogue engine's UI at start)
//       "Chat App UI"           the chat-app UI
//       "Chat Hyaline UI"       the transparent chat UI
//     "Camera Brain"            the camera that episode timelines drive
//
// The dialogue action controller is made here, once per run and before anything adds to the dialogue
// hub, because it assigns the hub's fields.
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
