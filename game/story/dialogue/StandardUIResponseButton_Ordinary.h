#pragma once
// The ordinary choice: taken free at the tap. It reports no kind, so the menu always builds it from
// its ordinary template.
#include "game/story/dialogue/ChoiceResponseButton.h"

namespace orvo {

class StandardUIResponseButton_Ordinary
    : public engine::Cloneable<StandardUIResponseButton_Ordinary, ChoiceResponseButton> {
public:
    // Raises showButton(OrdinaryButton, _ID).
    void Show() override;
    // Takes the choice, then raises clickButton(OrdinaryButton, _ID).
    void OnClick() override;
};

}  // namespace orvo
