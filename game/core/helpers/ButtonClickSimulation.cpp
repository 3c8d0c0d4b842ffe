/*
 * A simulated press goes through the button's own onClick, so it runs the logging listener added
 * before the first frame along with the button's other listeners.
 */
#include "game/core/helpers/ButtonClickSimulation.h"

#include "engine/core/Log.h"

namespace orvo {

void ButtonClickSimulation::OnBeforeFirstFrame() {
    if (!button) return;
    engine::Handle<ButtonClickSimulation> self(this);
    // The listener checks a handle, so a click after this component is gone does nothing.
    button->onClick.AddListener([self] {
        if (self) self->OnClickButton();
    });
}

void ButtonClickSimulation::OnClickButton() { engine::Log::Info("Button clicked!"); }

void ButtonClickSimulation::SimulateButtonClick() {
    if (button && button->IsInteractable()) {
        button->onClick.Invoke();
    } else {
        engine::Log::Warning("Button is not interactable or reference is null.");
    }
}

}  // namespace orvo
