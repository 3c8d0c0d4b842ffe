#include "game/story/dialogue/StandardUIResponseButton_Ordinary.h"

namespace orvo {

void StandardUIResponseButton_Ordinary::Show() { RaiseShow(DialogueButtonType::OrdinaryButton, _ID); }

void StandardUIResponseButton_Ordinary::OnClick() {
    const int id = _ID;  // the selection may end this button's menu
    ChoiceResponseButton::OnClick();
    RaiseClick(DialogueButtonType::OrdinaryButton, id);
}

}  // namespace orvo
