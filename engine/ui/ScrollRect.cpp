/*
 * Scrolls by measuring the content in the viewport's local space, working out a shift along one
 * axis and handing it to ShiftContent, which moves the content through world space. The scroll
 * position is not stored but derived from the two rectangles on each read. Setters, ScrollIntoView
 * and OnDrag share this path, skip shifts of 0.01 units or less, and run onValueChanged after the
 * content has moved.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Object.h"
#include "engine/ui/UICamera.h"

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
    // May still end in nullptr when the object has no RectTransform, which callers check before
    // use.
    if (const RectTransform* view = viewport.Get()) return view;
    return object().GetComponent<RectTransform>();
}

bool ScrollRect::BoundsInView(const RectTransform& rect, Rect& bounds) const {
    const RectTransform* view = ViewRect();
    if (view == nullptr) return false;
    std::array<Vec3, 4> corners;
    rect.GetWorldCorners(corners);
    // Min and max over all four corners are needed because a rotated item has no fixed lowest
    // corner: 100 by 40 turned by 90 degrees has bounds 40 by 100.
    Vec2 low{INFINITY, INFINITY};
    Vec2 high{-INFINITY, -INFINITY};
    for (const Vec3& corner : corners) {
        Vec3 local;
        if (!view->InverseTransformPoint(corner, local)) return false;
        low = {std::min(low.x, local.x), std::min(low.y, local.y)};
        high = {std::max(high.x, local.x), std::max(high.y, local.y)};
    }
    bounds = {low.x, low.y, high.x - low.x, high.y - low.y};
    return true;
}

bool ScrollRect::Bounds(Rect& contentBounds, Rect& viewBounds) const {
    const RectTransform* view = ViewRect();
    const RectTransform* moving = content.Get();
    if (view == nullptr || moving == nullptr) return false;
    if (!BoundsInView(*moving, contentBounds)) return false;
    viewBounds = view->rect();
    return true;
}

float ScrollRect::Normalized(int axis) const {
    Rect contentBounds;
    Rect viewBounds;
    if (!Bounds(contentBounds, viewBounds)) return 0.0f;
    const float hidden = Size(contentBounds, axis) - Size(viewBounds, axis);
    // How far the content's low edge lies below or left of the viewport's. A content 1000 tall
    // from -500 in a viewport 400 tall from -200 has 600 hidden and offset 300, so it reads 0.5.
    const float offset = Axis(viewBounds.min(), axis) - Axis(contentBounds.min(), axis);
    // Also keeps the division below from meeting a zero or negative size.
    if (hidden <= 0.0f) return offset > 0.0f ? 1.0f : 0.0f;
    return offset / hidden;
}

void ScrollRect::SetNormalized(int axis, float value) {
    // NaN would pass through std::clamp and the threshold test and end up in the content's
    // position.
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical) || std::isnan(value)) return;
    Rect contentBounds;
    Rect viewBounds;
    if (!Bounds(contentBounds, viewBounds)) return;
    value = std::clamp(value, 0.0f, 1.0f);
    const float hidden = Size(contentBounds, axis) - Size(viewBounds, axis);
    // Solves Normalized() for the content's low edge. With 600 hidden, the viewport starting at
    // -200 and the content at -500, the value 0.25 asks for -200 - 150 = -350, a shift of 150.
    const float shift = Axis(viewBounds.min(), axis) - value * hidden - Axis(contentBounds.min(), axis);
    if (std::fabs(shift) <= 0.01f) return;
    ShiftContent(axis, shift);
    onValueChanged.Invoke(normalizedPosition());
}

// Callers must have checked that the content and the view exist; both are dereferenced here
// untested.
void ScrollRect::ShiftContent(int axis, float shift) {
    // The shift is in viewport units: carry it into the content's own placement through world space.
    RectTransform& moving = *content.Get();
    const RectTransform& view = *ViewRect();
    const Vec3 pivot = moving.position();
    const Vec3 origin = view.TransformPoint({});
    // Subtracting the transformed origin removes the viewport's offset and leaves its rotation and
    // scale: at scale 2 a shift of 10 becomes 20 world units.
    const Vec3 step = view.TransformPoint({axis == 0 ? shift : 0.0f, axis == 1 ? shift : 0.0f, 0.0f}) - origin;
    moving.SetPosition(pivot + step);
}

bool ScrollRect::IsInView(const RectTransform& item) const {
    const RectTransform* view = ViewRect();
    Rect bounds;
    if (view == nullptr || content.Get() == nullptr || !BoundsInView(item, bounds)) return false;
    const Rect area = view->rect();
    // The comparisons are strict, so an item that only touches the viewport's edge is not in view.
    return bounds.x < area.x + area.width && bounds.x + bounds.width > area.x && bounds.y < area.y + area.height &&
           bounds.y + bounds.height > area.y;
}

void ScrollRect::ScrollIntoView(const RectTransform& item) {
    bool moved = false;
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
        Rect contentBounds;
        Rect viewBounds;
        Rect itemBounds;
        if (!Bounds(contentBounds, viewBounds) || !BoundsInView(item, itemBounds)) return;
        const float viewLow = Axis(viewBounds.min(), axis);
        const float viewHigh = Axis(viewBounds.max(), axis);
        const float itemLow = Axis(itemBounds.min(), axis);
        const float itemHigh = Axis(itemBounds.max(), axis);
        float shift = 0.0f;
        // The start edge (left, or top) wins when the item is larger than the viewport.
        if (axis == 0) {
            // In a viewport from -200 to 200, an item from 250 to 350 needs -150. One from 100 to
            // 600 first gets -400, which pushes its left edge out to -300, so the next line
            // settles on -300 and the left edges meet.
            if (itemHigh > viewHigh) shift = viewHigh - itemHigh;
            if (itemLow + shift < viewLow) shift = viewLow - itemLow;
        } else {
            // The tests run in the opposite order from the horizontal case because y points up and
            // the last one decides: the top edge.
            if (itemLow < viewLow) shift = viewLow - itemLow;
            if (itemHigh + shift > viewHigh) shift = viewHigh - itemHigh;
        }
        // Keep the content within its range.
        const float hidden = Size(contentBounds, axis) - Size(viewBounds, axis);
        const float low = Axis(contentBounds.min(), axis) + shift;
        // Range of the content's low edge. With 600 hidden and the viewport starting at -200 it is
        // -800 to -200; content smaller than the viewport may instead move within the free space.
        const float lowest = hidden > 0.0f ? viewLow - hidden : viewLow;
        const float highest = hidden > 0.0f ? viewLow : viewLow - hidden;
        shift += std::clamp(low, std::min(lowest, highest), std::max(lowest, highest)) - low;
        if (std::fabs(shift) <= 0.01f) continue;
        ShiftContent(axis, shift);
        moved = true;
    }
    // One event covers both axes, after the last shift.
    if (moved) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnDrag(const PointerEventData& event) {
    const RectTransform* view = ViewRect();
    if (view == nullptr || content.Get() == nullptr) return;
    // The finger's move in the viewport's own units (its plane as the press's camera sees it).
    const UICamera* camera = event.pressEventCamera.Get();
    Vec2 now;
    Vec2 before;
    // Both ends of the move are projected and then subtracted, so a scaled viewport or a camera
    // canvas still has the content keep pace with the finger.
    if (!RectTransform::ScreenPointToLocalPointInRectangle(*view, event.position, camera, now) ||
        !RectTransform::ScreenPointToLocalPointInRectangle(*view, event.position - event.delta, camera, before)) {
        return;
    }
    const Vec2 moved = now - before;
    bool changed = false;
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
        Rect contentBounds;
        Rect viewBounds;
        if (!Bounds(contentBounds, viewBounds)) return;
        const float hidden = Size(contentBounds, axis) - Size(viewBounds, axis);
        if (hidden <= 0.0f) continue;  // nothing hidden: the content stays put
        // The content follows the finger, held within its range.
        const float offset = Axis(viewBounds.min(), axis) - Axis(contentBounds.min(), axis);
        // Moving the finger up by 50 lowers an offset of 300 to 250, and the shift of 50 takes the
        // content up with it. At either end of the range the rest of the move is dropped.
        const float target = std::clamp(offset - Axis(moved, axis), 0.0f, hidden);
        const float shift = offset - target;
        if (std::fabs(shift) <= 0.01f) continue;
        ShiftContent(axis, shift);
        changed = true;
    }
    if (changed) onValueChanged.Invoke(normalizedPosition());
}

// The axes are set one after the other, so a change on both runs onValueChanged twice, the first
// time with the old vertical position.
void ScrollRect::SetNormalizedPosition(Vec2 position) {
    SetHorizontalNormalizedPosition(position.x);
    SetVerticalNormalizedPosition(position.y);
}

}  // namespace engine
