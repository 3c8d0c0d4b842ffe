#pragma once
// The scene-wide holder of the story scene "Episode": one per run, carried across every reload of that
// scene. The start-up and the loading screen keep it across the coming load (OnDontDestroyOnLoad) and
// move it back into the new scene afterwards (MoveToActiveScene), so that the reload does not destroy
// it and the following one does not find it missing.
//
// The camera brain and the three dialogue UIs it holds for the screens' controllers come with the
// camera module and the dialogue UI.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace orvo {

class SceneController : public engine::Cloneable<SceneController, engine::Behaviour> {
public:
    // The live instance; empty until the story scene is first loaded.
    static SceneController* I() { return i_.Get(); }

    // Keeps the live instance's object across the coming scene load (nothing when there is none).
    static void OnDontDestroyOnLoad();
    // Moves the live instance's object back into the active scene (nothing when there is none).
    static void MoveToActiveScene();

    // ---- engine hooks -----------------------------------------------------------------------------
    void OnCreated() override;
    void OnBeforeFirstFrame() override;

private:
    static inline engine::Handle<SceneController> i_;
};

}  // namespace orvo
