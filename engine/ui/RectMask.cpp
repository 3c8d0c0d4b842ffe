/*
 * Lets a touch through only inside the object's own rectangle; without a RectTransform it clips
 * nothing and every point passes.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectMask::IsRaycastLocationValid(Vec2 screenPoint, const UICamera* camera) const {
    const RectTransform* rect = object().GetComponent<RectTransform>();
    return rect == nullptr || RectTransform::RectangleContainsScreenPoint(*rect, screenPoint, camera);
}

}  // namespace engine
