/*
 * Keeps the video icon in step with playRV and reports the button's show and tap to the hub.
 */
#include "game/story/dialogue/StandardUIResponseButton_AD.h"

namespace orvo {

void StandardUIResponseButton_AD::SetPlayRV(bool value) {
    playRV = value;
    if (engine::Object* icon = rvImageObject.Get()) icon->SetActive(value);
}

void StandardUIResponseButton_AD::Show() { RaiseShow(DialogueButtonType::RVButton, _ID); }

void StandardUIResponseButton_AD::OnClick() {
    RaiseClick(DialogueButtonType::RVButton, _ID);
    // With nothing set on clickRvButton the tap ends here, and TakeLater is not called at all.
    if (DialogueAction::clickRvButton.IsSet()) DialogueAction::clickRvButton.Invoke(_ID, TakeLater());
}

void StandardUIResponseButton_AD::RemapReferences(const engine::CloneMap& map) {
    ChoiceResponseButton::RemapReferences(map);
    rvImageObject = map.Remap(rvImageObject);
}

}  // namespace orvo
