#pragma once
// ScrollRect: a viewport showing part of a larger content rectangle (the shop's sections, lists).
//
// The normalized position says which part shows, per axis from 0 to 1: horizontally 0 = content's left
// edge at the viewport's left, 1 = right edges aligned; vertically 0 = bottom edges aligned, 1 = top
// edges aligned. It is read from and written to the content's anchored position, so moving the content
// any other way moves the position too. Positions are held within 0..1 (clamped movement). When the
// content is no larger than the viewport on an axis, that axis reads 1 if the content sits below/left of
// the viewport's edge and 0 otherwise.
//
// A finger dragged over the view (from a raycast target on the view or under it, an item included)
// moves the content with it along the scrolling axes, within the content's range, and takes the gesture
// from the item it went down on (no click). Headless: no inertia and no elastic overscroll.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ScrollRect : public Cloneable<ScrollRect, Behaviour>, public DragHandler {
public:
    // ---- settings ------------------------------------------------------------------------------
    Handle<RectTransform> content;
    // Empty: the scroll view's own rectangle.
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;

    // ---- position ------------------------------------------------------------------------------
    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return Normalized(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalized(0, value); }
    float verticalNormalizedPosition() const { return Normalized(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }

    // ---- items of the content -------------------------------------------------------------------
    // Some of `item`'s rectangle lies inside the viewport (false without content or viewport).
    bool IsInView(const RectTransform& item) const;
    // Moves the content along the scrolling axes by the least amount that shows all of `item` (its top or
    // left edge first when it is larger than the viewport), within the content's range; runs
    // onValueChanged when it moved.
    void ScrollIntoView(const RectTransform& item);

    // Runs when a setter moves the content.
    UIEvent<Vec2> onValueChanged;

    // ---- the finger ----------------------------------------------------------------------------
    void OnDrag(const PointerEventData& event) override;

    void RemapReferences(const CloneMap& map) override;

private:
    const RectTransform* ViewRect() const;
    // The content's and the viewport's rectangles in the viewport's local space; false without both.
    bool Bounds(Rect& contentBounds, Rect& viewBounds) const;
    float Normalized(int axis) const;
    void SetNormalized(int axis, float value);
    // `rect`'s bounds in the viewport's local space; false when a zero scale hides them.
    bool BoundsInView(const RectTransform& rect, Rect& bounds) const;
    // Moves the content by `shift` viewport units along `axis`.
    void ShiftContent(int axis, float shift);
};

}  // namespace engine
