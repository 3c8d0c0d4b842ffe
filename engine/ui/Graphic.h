#pragma once
// Graphic: the base of everything a canvas draws (Image, Text), and the hit-test filter interface.
//
// A graphic is a raycast target when raycastTarget is set; the event system then tests the pointer
// against its RectTransform's rectangle. A component that implements HitTestFilter, on the graphic's
// object or on an ancestor, can refuse a point inside the rectangle, so that the touch passes on to what
// lies below (a tutorial mask letting touches through its hole). Filters are components rather than
// callbacks so that they are copied with their template and can hold handles that the copy remaps.
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class Canvas;
class RectTransform;
class UICamera;

class HitTestFilter {
public:
    virtual ~HitTestFilter() = default;
    // False: the point does not hit the graphic. `camera` is the canvas's event camera (nullptr for an
    // overlay canvas), for RectTransform::RectangleContainsScreenPoint.
    virtual bool IsRaycastLocationValid(Vec2 screenPoint, const UICamera* camera) const = 0;
};

class Graphic : public Behaviour {
public:
    // ---- settings ------------------------------------------------------------------------------
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool raycastTarget = true;

    // ---- where it lives ------------------------------------------------------------------------
    RectTransform* rectTransform() const;
    // The nearest canvas on its object or above it.
    Canvas* canvas() const;

private:
    Color color_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
