#include "engine/ui/ScrollRect.h"

#include "engine/core/Object.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
float Size(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

}  // namespace

void ScrollRect::RemapReferences(const CloneMap& map) {
    content = map.Remap(content);
    viewport = map.Remap(viewport);
}

const RectTransform* ScrollRect::ViewRect() const {
    if (const RectTransform* view = viewport.Get()) return view;
    return object().GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(Rect& contentBounds, Rect& viewBounds) const {
    const RectTransform* view = ViewRect();
    const RectTransform* moving = content.Get();
    if (view == nullptr || moving == nullptr) return false;
    std::array<Vec3, 4> corners;
    moving->GetWorldCorners(corners);
    Vec2 low{INFINITY, INFINITY};
    Vec2 high{-INFINITY, -INFINITY};
    for (const Vec3& corner : corners) {
        Vec3 local;
        if (!view->InverseTransformPoint(corner, local)) return false;
        low = {std::min(low.x, local.x), std::min(low.y, local.y)};
        high = {std::max(high.x, local.x), std::max(high.y, local.y)};
    }
    contentBounds = {low.x, low.y, high.x - low.x, high.y - low.y};
    viewBounds = view->rect();
    return true;
}

float ScrollRect::Normalized(int axis) const {
    Rect contentBounds;
    Rect viewBounds;
    if (!Bounds(contentBounds, viewBounds)) return 0.0f;
    const float hidden = Size(contentBounds, axis) - Size(viewBounds, axis);
    const float offset = Axis(viewBounds.min(), axis) - Axis(contentBounds.min(), axis);
    if (hidden <= 0.0f) return offset > 0.0f ? 1.0f : 0.0f;
    return offset / hidden;
}

void ScrollRect::SetNormalized(int axis, float value) {
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical) || std::isnan(value)) return;
    Rect contentBounds;
    Rect viewBounds;
    if (!Bounds(contentBounds, viewBounds)) return;
    value = std::clamp(value, 0.0f, 1.0f);
    const float hidden = Size(contentBounds, axis) - Size(viewBounds, axis);
    const float shift = Axis(viewBounds.min(), axis) - value * hidden - Axis(contentBounds.min(), axis);
    if (std::fabs(shift) <= 0.01f) return;
    // The shift is in viewport units: carry it into the content's own placement through world space.
    RectTransform& moving = *content.Get();
    const RectTransform& view = *ViewRect();
    const Vec3 pivot = moving.position();
    const Vec3 origin = view.TransformPoint({});
    const Vec3 step = view.TransformPoint({axis == 0 ? shift : 0.0f, axis == 1 ? shift : 0.0f, 0.0f}) - origin;
    moving.SetPosition(pivot + step);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    SetHorizontalNormalizedPosition(position.x);
    SetVerticalNormalizedPosition(position.y);
}

}  // namespace engine
