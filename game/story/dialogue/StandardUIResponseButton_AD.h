#pragma once
// The rewarded-video choice: the tap asks the hub for a video, and the choice is taken only when the
// reward runs the callback it was handed.
#include "engine/core/Object.h"
#include "game/story/dialogue/ChoiceResponseButton.h"

#include <typeinfo>

namespace orvo {

class StandardUIResponseButton_AD : public engine::Cloneable<StandardUIResponseButton_AD, ChoiceResponseButton> {
public:
    // ---- set by the template ----------------------------------------------------------------------
    engine::Handle<engine::Object> rvImageObject;  // the video icon

    // ---- set up by the menu -----------------------------------------------------------------------
    // The icon shows while true.
    void SetPlayRV(bool value);
    bool playRV = true;

    // ---- kind, show and tap -----------------------------------------------------------------------
    const std::type_info* ButtonKind() const override { return &typeid(StandardUIResponseButton_AD); }
    // Raises showButton(RVButton, _ID).
    void Show() override;
    // Raises clickButton(RVButton, _ID), then clickRvButton(_ID, take the choice).
    void OnClick() override;

    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace orvo
