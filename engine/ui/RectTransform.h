#pragma once
// RectTransform: the placement of a UI object as a rectangle inside its parent's rectangle.
//
// Every UI object (canvas, image, text, button...) carries one. Its rectangle is anchored to the parent's:
// the anchors (anchorMin/anchorMax, fractions of the parent's rectangle) give a reference area, sizeDelta
// is added to that area's size, and the pivot (a fraction of the own rectangle) sits at the area's
// pivot-point plus anchoredPosition. With both anchors equal (the usual case) the size is sizeDelta.
//
// World space: a root canvas places its rectangle on the screen (Canvas.h): for an overlay canvas world
// units are screen pixels, for a camera canvas the rectangle lies in front of its UICamera. Below it, each
// rectangle adds its offset, its z rotation and its scale. Only the z angle of localEulerAngles enters the
// geometry (it keeps every rectangle in a plane facing the camera, which is what hit tests and corners
// need); x and y angles are kept for the tweens and ignored here. The z of anchoredPosition3D moves the
// rectangle's plane towards (negative) or away from (positive) the camera.
//
// Screen points are in pixels, origin at the bottom-left corner, y up.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

#include <array>

namespace engine {

class Canvas;
class UICamera;

// A rectangle: the corner with the smallest coordinates and the size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A placement of a rectangle's plane in world space: x and y go through a 2-D linear map (rotation about
// z and scale) plus an offset; z is scaled and offset on its own, so a rectangle stays a plane z = const.
struct LayoutMatrix {
    float a = 1, b = 0, c = 0, d = 1;  // x' = a x + b y + tx;  y' = c x + d y + ty
    float tx = 0, ty = 0;
    float sz = 1, tz = 0;              // z' = sz z + tz

    Vec3 Apply(Vec3 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, sz * p.z + tz}; }
    // This placement after `inner`: (this * inner)(p) = this(inner(p)).
    LayoutMatrix operator*(const LayoutMatrix& inner) const;
    // False when the map cannot be inverted (a zero scale).
    bool Inverse(LayoutMatrix& out) const;
};

class RectTransform : public Cloneable<RectTransform, Component> {
public:
    // ---- layout values (what the tweens drive) -------------------------------------------------
    Vec3 anchoredPosition3D() const { return anchoredPosition_; }
    void SetAnchoredPosition3D(Vec3 position) { anchoredPosition_ = position; }
    Vec2 anchoredPosition() const { return {anchoredPosition_.x, anchoredPosition_.y}; }
    // Keeps z.
    void SetAnchoredPosition(Vec2 position);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 size) { sizeDelta_ = size; }
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot) { pivot_ = pivot; }
    Vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 anchor) { anchorMin_ = anchor; }
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 anchor) { anchorMax_ = anchor; }
    // Both anchors at once (a point anchor when equal).
    void SetAnchors(Vec2 min, Vec2 max);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale) { localScale_ = scale; }
    // Degrees; only z enters the geometry (see the header comment).
    Vec3 localEulerAngles() const { return localEulerAngles_; }
    void SetLocalEulerAngles(Vec3 degrees) { localEulerAngles_ = degrees; }
    // The pivot in the parent's local space (origin at the parent's pivot; z as in anchoredPosition3D):
    // where a child placed "at local position zero" puts its pivot on its parent's.
    Vec3 localPosition() const;
    void SetLocalPosition(Vec3 position);

    // ---- computed geometry ---------------------------------------------------------------------
    // The rectangle in its own local space (origin at the pivot).
    Rect rect() const;
    // World corners in the order bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(std::array<Vec3, 4>& corners) const;
    // The pivot in world space.
    Vec3 position() const;
    // Moves the rectangle so that its pivot lands on `world` (through anchoredPosition3D).
    void SetPosition(Vec3 world);
    Vec3 TransformPoint(Vec3 local) const;
    // False when the placement cannot be inverted (a zero scale on the way).
    bool InverseTransformPoint(Vec3 world, Vec3& local) const;
    LayoutMatrix localToWorld() const;
    // The parent's RectTransform, or nullptr.
    RectTransform* parentRect() const;
    // The root canvas that places this rectangle on the screen, or nullptr outside any canvas.
    Canvas* rootCanvas() const;

    // ---- screen points -------------------------------------------------------------------------
    // `screenPoint` as a point of `rect`'s local space (origin at its pivot), where the camera's ray
    // meets the rectangle's plane. `camera` is the canvas's event camera; nullptr for an overlay canvas.
    // False when the ray misses the plane (behind the camera) or the placement cannot be inverted.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                   const UICamera* camera, Vec2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                             const UICamera* camera);
    // Where a world point shows on the screen (nullptr camera: an overlay canvas's world is the screen).
    static Vec2 WorldToScreenPoint(const UICamera* camera, Vec3 world);

    // ---- hooks ---------------------------------------------------------------------------------
    // With keepWorldLayout the pivot keeps its world position and the rectangle its world z angle and
    // scale; without, the local values stay.
    void OnParentChanged(Object* oldParent, bool keepWorldLayout) override;

private:
    // The placement relative to the parent's local space (or to world space for a root).
    LayoutMatrix LocalMatrix() const;
    // The parent's rectangle in the parent's local space; a zero rectangle at the origin without one.
    Rect ParentRect() const;
    // The canvas on this object when it is a root canvas, which then drives this rectangle.
    Canvas* DrivingCanvas() const;
    Vec2 AnchorReference() const;

    Vec3 anchoredPosition_{};
    Vec2 sizeDelta_{100.0f, 100.0f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
    Vec3 localEulerAngles_{};
};

}  // namespace engine
