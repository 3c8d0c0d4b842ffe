/*
 * Carries a choice from the tap to the favourability point. Hold copies the response, target and
 * actor; OnClick hands that copy to Take at once, while TakeLater keeps it for a callback. Take is
 * static and reads only the copy, so it can finish after the selection has ended the button.
 * SetFavorability has to run before the tap, or no actor gains a point.
 */
#include "game/story/dialogue/ChoiceResponseButton.h"

#include "engine/dialogue/DialogueManager.h"

namespace orvo {

void ChoiceResponseButton::SetFavorability(int actorId, int entryId) {
    _ID = entryId;
    favorabilityActor = actorId == -1 ? nullptr : engine::DialogueManager::Shared().FindActor(actorId);
    isPlusFavorability = favorabilityActor != nullptr;
}

void ChoiceResponseButton::OnClick() { Take(Hold()); }

ChoiceResponseButton::HeldChoice ChoiceResponseButton::Hold() const {
    return {response(), target(), isPlusFavorability ? favorabilityActor : nullptr};
}

bool ChoiceResponseButton::Take(const HeldChoice& choice) {
    if (choice.target == nullptr || choice.response.entry == nullptr) return false;
    // The selection may end the menu and with it this button, so the choice carries what the point needs.
    if (!choice.target->ChooseResponse(choice.response)) return false;
    if (choice.actor != nullptr && DialogueAction::plusFavorability.IsSet()) DialogueAction::plusFavorability.Invoke(*choice.actor);
    return true;
}

void ChoiceResponseButton::RaiseShow(DialogueButtonType type, int id) {
    if (DialogueAction::showButton.IsSet()) DialogueAction::showButton.Invoke(type, id);
}

void ChoiceResponseButton::RaiseClick(DialogueButtonType type, int id) {
    if (DialogueAction::clickButton.IsSet()) DialogueAction::clickButton.Invoke(type, id);
}

DialogueDelegate::ChoiceCallback ChoiceResponseButton::TakeLater() {
    const engine::Handle<ChoiceResponseButton> self(*this);
    // The copy is made now, not when the callback runs, so a response given to the button later is
    // not taken instead.
    return [self, held = Hold()] { return self.Get() != nullptr && Take(held); };
}

}  // namespace orvo
