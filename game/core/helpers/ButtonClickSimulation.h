#pragma once
// ButtonClickSimulation: presses a UI button from a timeline signal or a UI event (SimulateButtonClick),
// as if it were tapped. Before its first frame it adds OnClickButton, which logs "Button clicked!", to the
// button's listeners. A missing or non-interactable button is not pressed; the warning "Button is not
// interactable or reference is null." is logged instead.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace orvo {

class ButtonClickSimulation : public engine::Cloneable<ButtonClickSimulation, engine::Behaviour> {
public:
    engine::Handle<engine::Button> button;  // set by the template

    void OnClickButton();
    void SimulateButtonClick();

    void OnBeforeFirstFrame() override;
    void RemapReferences(const engine::CloneMap& map) override { button = map.Remap(button); }
};

}  // namespace orvo
