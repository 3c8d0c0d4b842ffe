/*
 * Publishes the controller through a static handle, carries its root object across scene loads and
 * feeds its camera brain to timeline directors. OnCreated sets the handle; until then the two
 * methods that keep and move the root do nothing.
 */
#include "game/story/SceneController.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/dialogue/DialogueSystem.h"
#include "engine/timeline/PlayableDirector.h"

namespace orvo {

void SceneController::OnCreated() { i_ = this; }

void SceneController::OnBeforeFirstFrame() { OnDontDestroyOnLoad(); }

void SceneController::OnDontDestroyOnLoad() {
    SceneController* live = I();
    if (live == nullptr) return;
    engine::Object& root = live->object().root();
    if (!root.isKept()) root.KeepAcrossLoads();
}

void SceneController::MoveToActiveScene() {
    SceneController* live = I();
    if (live == nullptr) return;
    engine::Object& root = live->object().root();
    if (root.isKept()) engine::Runtime::Current().scenes().MoveToActiveScene(root);
}

void SceneController::UseDialogueUI(engine::DialogueUI* ui) {
    engine::DialogueSystem& dialogue = engine::DialogueSystem::Shared();
    // The engine closes the UI it used before, which here would be the very one asked for.
    if (dialogue.dialogueUI() == ui) return;
    dialogue.SetDialogueUI(ui);
}

void SceneController::BindCameraBrain(engine::Object& root) const {
    if (!cinemachineBlend || !root.activeSelf()) return;  // inactive objects and what they hold are skipped
    if (auto* director = root.GetComponent<engine::PlayableDirector>(); director != nullptr && director->asset()) {
        const engine::TimelineAsset& asset = *director->asset();
        // The index doubles as the binding key, so skipped tracks still have to be counted.
        for (std::size_t i = 0; i < asset.tracks.size(); ++i) {
            // Tracks bound in the template keep their binding.
            if (engine::TrackTargetOf(asset.tracks[i]) != engine::TrackTarget::CameraBrain) continue;
            // A binding whose target has been destroyed is not alive either, so it is replaced
            // like an empty one.
            if (director->GetBinding(i).Alive()) continue;
            director->SetBinding(i, engine::Handle<engine::HandleTarget>(cinemachineBlend.Get()));
        }
    }
    for (engine::Object* child : root.children()) BindCameraBrain(*child);
}

}  // namespace orvo
