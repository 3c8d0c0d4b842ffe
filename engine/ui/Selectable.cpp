/*
 * Tracks a held press: pointer down records it only if the control is interactable at that moment,
 * and pointer up clears it.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isLive() && CanvasGroup::Combined(object()).interactable;
}

void Selectable::OnPointerDown(const PointerEventData&) { pressed_ = IsInteractable(); }

void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }

}  // namespace engine
