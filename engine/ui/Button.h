#pragma once
// Button: runs its onClick listeners when clicked while interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Cloneable<Button, Selectable>, public PointerClickHandler {
public:
    UIEvent<> onClick;

    // A click from code, as a tap would give it: nothing when the button is not interactable.
    // (onClick.Invoke() runs the listeners regardless.)
    void Click();

    void OnPointerClick(const PointerEventData& event) override;
};

}  // namespace engine
