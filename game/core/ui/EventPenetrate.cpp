#include "game/core/ui/EventPenetrate.h"

#include "engine/ui/RectTransform.h"

namespace orvo {

bool EventPenetrate::IsRaycastLocationValid(engine::Vec2 screenPoint, const engine::UICamera* camera) const {
    const engine::Object* control = target.Get();
    if (control == nullptr) return true;
    const auto* rect = control->GetComponent<engine::RectTransform>();
    // A target without a rectangle has no area to pass touches through.
    if (rect == nullptr) return true;
    return !engine::RectTransform::RectangleContainsScreenPoint(*rect, screenPoint, camera);
}

}  // namespace orvo
