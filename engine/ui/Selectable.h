#pragma once
// Selectable: the base of the controls a pointer can operate (Button, Slider, Dropdown).
//
// A control is interactable when its own switch is on and every canvas group above it allows
// interaction (CanvasGroup.h). It takes pointer down and up itself, so a press on it is its press even
// when a control further up handles the click.
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Selectable : public Behaviour, public PointerDownHandler, public PointerUpHandler {
public:
    bool interactable = true;

    // Its switch and its canvas groups allow interaction, and it is live.
    bool IsInteractable() const;
    // The pointer went down on it and is not up yet.
    bool isPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnDisabled() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace engine
