/*
 * Compares the dialogue state with the button each frame and switches the button to match.
 */
#include "game/story/dialogue/SubtitleContinueButton.h"

#include "engine/dialogue/DialogueSystem.h"

namespace orvo {

void SubtitleContinueButton::OnUpdate() {
    engine::Object* button = continueButton.Get();
    if (button == nullptr) return;
    const engine::DialogueSystem& dialogue = engine::DialogueSystem::Shared();
    const bool wanted = dialogue.IsShowingSubtitle() && !dialogue.IsPaused();
    // SetActive runs only on a change, not every frame.
    if (button->activeSelf() != wanted) button->SetActive(wanted);
}

}  // namespace orvo
