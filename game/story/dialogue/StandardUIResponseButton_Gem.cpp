/*
 * Shows the price of a gem choice and passes that same gemCount to the hub on a tap.
 */
#include "game/story/dialogue/StandardUIResponseButton_Gem.h"

#include <string>

namespace orvo {

void StandardUIResponseButton_Gem::SetGemCount(int n) {
    gemCount = n;
    // The price is stored before the text is looked up, so the tap does not depend on a label
    // being set.
    if (engine::Text* text = gemCountText.Get()) text->SetText(std::to_string(n));
}

void StandardUIResponseButton_Gem::Show() { RaiseShow(DialogueButtonType::GemButton, _ID); }

void StandardUIResponseButton_Gem::OnClick() {
    RaiseClick(DialogueButtonType::GemButton, _ID);
    if (DialogueAction::clickGemButton.IsSet()) DialogueAction::clickGemButton.Invoke(gemCount, _ID, TakeLater());
}

void StandardUIResponseButton_Gem::RemapReferences(const engine::CloneMap& map) {
    ChoiceResponseButton::RemapReferences(map);
    gemCountText = map.Remap(gemCountText);
}

}  // namespace orvo
