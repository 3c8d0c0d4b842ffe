#pragma once
// The gem-cost choice: the tap asks the hub to charge the price, and the choice is taken only when
// the payment runs the callback it was handed.
#include "engine/ui/Text.h"
#include "game/story/dialogue/ChoiceResponseButton.h"

#include <typeinfo>

namespace orvo {

class StandardUIResponseButton_Gem : public engine::Cloneable<StandardUIResponseButton_Gem, ChoiceResponseButton> {
public:
    // ---- set by the template ----------------------------------------------------------------------
    engine::Handle<engine::Text> gemCountText;  // shows the price

    // ---- set up by the menu -----------------------------------------------------------------------
    void SetGemCount(int n);
    int gemCount = 0;

    // ---- kind, show and tap -----------------------------------------------------------------------
    const std::type_info* ButtonKind() const override { return &typeid(StandardUIResponseButton_Gem); }
    // Raises showButton(GemButton, _ID).
    void Show() override;
    // Raises clickButton(GemButton, _ID), then clickGemButton(gemCount, _ID, take the choice).
    void OnClick() override;

    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace orvo
