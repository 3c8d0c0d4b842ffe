#pragma once
// The scene-wide holder of the story scene "Episode": one per run, carried across every reload of that
// scene. The start-up and the loading screen keep it across the coming load (OnDontDestroyOnLoad) and
// move it back into the new scene afterwards (MoveToActiveScene), so that the reload does not destroy
// it and the following one does not find it missing.
//
// It holds the three dialogue UIs the episodes switch between (the subtitle UI, a chat-app UI and a
// transparent chat UI) and the camera brain that episode timelines drive. The UIs are live objects
// under the controller, made once with it; UseDialogueUI hands one to the dialogue engine.
#include "engine/core/Behaviour.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Handle.h"
#include "engine/dialogue/DialogueUI.h"

namespace orvo {

class SceneController : public engine::Cloneable<SceneController, engine::Behaviour> {
public:
    // The live instance; empty until the story scene is first loaded.
    static SceneController* I() { return i_.Get(); }

    // Keeps the live instance's object across the coming scene load (nothing when there is none).
    static void OnDontDestroyOnLoad();
    // Moves the live instance's object back into the active scene (nothing when there is none).
    static void MoveToActiveScene();

    // ---- set by the scene ---------------------------------------------------------------------------
    engine::Handle<engine::CameraBrain> cinemachineBlend;  // the camera brain the timelines drive
    engine::Handle<engine::DialogueUI> dialogueUI;
    engine::Handle<engine::DialogueUI> chatAppUI;
    engine::Handle<engine::DialogueUI> chatHyalineUI;

    // Makes the dialogue engine show its lines through `ui`. The UI used before is closed by the engine,
    // not destroyed: the three UIs are this controller's own and are switched back and forth.
    static void UseDialogueUI(engine::DialogueUI* ui);

    // Binds the camera brain into the camera tracks of the directors under `root` that have no binding.
    void BindCameraBrain(engine::Object& root) const;

    // ---- engine hooks -----------------------------------------------------------------------------
    void OnCreated() override;
    void OnBeforeFirstFrame() override;

private:
    static inline engine::Handle<SceneController> i_;
};

}  // namespace orvo
