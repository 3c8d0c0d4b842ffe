#include "game/story/dialogue/ChoiceResponseButton.h"

#include "engine/dialogue/DialogueManager.h"
#include "game/story/DialogueAction.h"

namespace orvo {

void ChoiceResponseButton::SetFavorability(int actorId, int entryId) {
    _ID = entryId;
    favorabilityActor = actorId == -1 ? nullptr : engine::DialogueManager::Shared().FindActor(actorId);
    isPlusFavorability = favorabilityActor != nullptr;
}

void ChoiceResponseButton::OnClick() {
    if (target() == nullptr || !hasResponse()) return;
    // The selection may end the menu and with it this button, so what the point needs is read first.
    const engine::Actor* actor = isPlusFavorability ? favorabilityActor : nullptr;
    engine::StandardUIResponseButton::OnClick();
    if (actor != nullptr && DialogueAction::plusFavorability.IsSet()) DialogueAction::plusFavorability.Invoke(*actor);
}

}  // namespace orvo
