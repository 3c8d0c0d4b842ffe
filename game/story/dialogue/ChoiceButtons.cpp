// The three kinds of choice button: what each reports to the hub and when it takes its choice.
#include "game/story/DialogueAction.h"
#include "game/story/dialogue/StandardUIResponseButton_AD.h"
#include "game/story/dialogue/StandardUIResponseButton_Gem.h"
#include "game/story/dialogue/StandardUIResponseButton_Ordinary.h"

#include <string>

namespace orvo {
namespace {

void RaiseShow(DialogueButtonType type, int id) {
    if (DialogueAction::showButton.IsSet()) DialogueAction::showButton.Invoke(type, id);
}

void RaiseClick(DialogueButtonType type, int id) {
    if (DialogueAction::clickButton.IsSet()) DialogueAction::clickButton.Invoke(type, id);
}

// The held choice: a payment or a reward may arrive after the menu, and this button, are gone.
DialogueDelegate::ChoiceCallback TakeLater(ChoiceResponseButton& button) {
    const engine::Handle<ChoiceResponseButton> self(button);
    return [self] {
        if (ChoiceResponseButton* live = self.Get()) live->ChoiceResponseButton::OnClick();
    };
}

}  // namespace

// ---- ordinary -------------------------------------------------------------------------------------

void StandardUIResponseButton_Ordinary::Show() { RaiseShow(DialogueButtonType::OrdinaryButton, _ID); }

// A free choice needs nothing from the hub, so it is selected at once and its click is reported
// afterwards. The gem and video buttons report first and leave the selection to a callback.
void StandardUIResponseButton_Ordinary::OnClick() {
    const int id = _ID;  // the selection may end this button's menu
    ChoiceResponseButton::OnClick();
    // Reported even when the dialogue refused the selection, because the base OnClick drops the
    // result of Take.
    RaiseClick(DialogueButtonType::OrdinaryButton, id);
}

// ---- gem cost -------------------------------------------------------------------------------------

void StandardUIResponseButton_Gem::SetGemCount(int n) {
    // The price is stored even when there is no label, since OnClick sends this field and not the
    // text.
    gemCount = n;
    if (engine::Text* text = gemCountText.Get()) text->SetText(std::to_string(n));
}

void StandardUIResponseButton_Gem::Show() { RaiseShow(DialogueButtonType::GemButton, _ID); }

void StandardUIResponseButton_Gem::OnClick() {
    // Both values are copied before the click is reported, so a listener that changes the button
    // cannot alter what is sent next. With id 7 and price 30 the hub first gets the click with 7,
    // then the payment request with 30, 7 and the callback.
    const int id = _ID;
    const int price = gemCount;
    RaiseClick(DialogueButtonType::GemButton, id);
    // The tap itself selects nothing: the choice is taken when the receiver runs the callback.
    // While this field is unset, the tap is reported and the menu stays as it is.
    if (DialogueAction::clickGemButton.IsSet()) DialogueAction::clickGemButton.Invoke(price, id, TakeLater(*this));
}

void StandardUIResponseButton_Gem::RemapReferences(const engine::CloneMap& map) {
    // The base remaps its own references first; the label handle is added here so that a cloned
    // button writes its price to its own label.
    ChoiceResponseButton::RemapReferences(map);
    gemCountText = map.Remap(gemCountText);
}

// ---- rewarded video -------------------------------------------------------------------------------

void StandardUIResponseButton_AD::SetPlayRV(bool value) {
    playRV = value;
    if (engine::Object* icon = rvImageObject.Get()) icon->SetActive(value);
}

void StandardUIResponseButton_AD::Show() { RaiseShow(DialogueButtonType::RVButton, _ID); }

void StandardUIResponseButton_AD::OnClick() {
    const int id = _ID;
    RaiseClick(DialogueButtonType::RVButton, id);
    // As with the gem button, the choice waits for the callback, here without a price.
    if (DialogueAction::clickRvButton.IsSet()) DialogueAction::clickRvButton.Invoke(id, TakeLater(*this));
}

void StandardUIResponseButton_AD::RemapReferences(const engine::CloneMap& map) {
    ChoiceResponseButton::RemapReferences(map);
    rvImageObject = map.Remap(rvImageObject);
}

}  // namespace orvo
