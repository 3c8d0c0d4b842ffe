#include "game/story/dialogue/ChoiceResponseButton.h"

#include "engine/dialogue/DialogueManager.h"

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

void ChoiceResponseButton::RaiseShow(DialogueButtonType type, int id) {
    if (DialogueAction::showButton.IsSet()) DialogueAction::showButton.Invoke(type, id);
}

void ChoiceResponseButton::RaiseClick(DialogueButtonType type, int id) {
    if (DialogueAction::clickButton.IsSet()) DialogueAction::clickButton.Invoke(type, id);
}

DialogueDelegate::ChoiceCallback ChoiceResponseButton::TakeLater() {
    const engine::Handle<ChoiceResponseButton> self(*this);
    return [self] {
        if (ChoiceResponseButton* live = self.Get()) live->ChoiceResponseButton::OnClick();
    };
}

}  // namespace orvo
