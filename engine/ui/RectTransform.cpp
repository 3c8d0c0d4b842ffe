/*
 * Computes where rectangles lie and carries points between local, world and screen space. Nothing
 * is cached: each query climbs the parents, composing one LocalMatrix per level until a root
 * canvas or an object without a parent RectTransform ends the climb, so a changed layout value
 * shows in the next query. Sizes are found the same way through rect() and ParentRect(). Setters
 * that take a position work backwards and store the result in anchoredPosition_. A zero scale
 * makes the inverse fail, and the methods that need it then return false or leave the layout
 * alone.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

const RectTransform* RectOf(const Object* object) {
    return object != nullptr ? object->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

// ---- LayoutMatrix ---------------------------------------------------------------------------------

LayoutMatrix LayoutMatrix::operator*(const LayoutMatrix& in) const {
    LayoutMatrix out;
    out.a = a * in.a + b * in.c;
    out.b = a * in.b + b * in.d;
    out.c = c * in.a + d * in.c;
    out.d = c * in.b + d * in.d;
    // The inner offset goes through this map before the own offset is added: scale 2 with offset
    // 10 after an inner offset of 5 gives 2 * 5 + 10 = 20.
    out.tx = a * in.tx + b * in.ty + tx;
    out.ty = c * in.tx + d * in.ty + ty;
    out.sz = sz * in.sz;
    out.tz = sz * in.tz + tz;
    return out;
}

bool LayoutMatrix::Inverse(LayoutMatrix& out) const {
    const float det = a * d - b * c;
    // z is tested apart because det covers only x and y. On failure `out` is left untouched.
    if (std::fabs(det) < 1e-12f || std::fabs(sz) < 1e-12f) return false;
    // `out` must not be this same matrix, since a to d and the offsets are still read while it is
    // being filled.
    out.a = d / det;
    out.b = -b / det;
    out.c = -c / det;
    out.d = a / det;
    out.tx = -(out.a * tx + out.b * ty);
    out.ty = -(out.c * tx + out.d * ty);
    out.sz = 1.0f / sz;
    out.tz = -tz / sz;
    return true;
}

// ---- layout values ------------------------------------------------------------------------------------

void RectTransform::SetAnchoredPosition(Vec2 position) {
    anchoredPosition_.x = position.x;
    anchoredPosition_.y = position.y;
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
}

// ---- hierarchy ------------------------------------------------------------------------------------------

RectTransform* RectTransform::parentRect() const {
    const Object* parent = object().parent();
    return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::DrivingCanvas() const {
    Canvas* canvas = object().GetComponent<Canvas>();
    // A nested canvas yields nullptr too, so its rectangle follows the ordinary anchor layout.
    return canvas != nullptr && canvas->isRootCanvas() ? canvas : nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (const Object* o = &object(); o != nullptr; o = o->parent()) {
        // No early exit: a later find overwrites an earlier one, so the outermost canvas wins.
        if (Canvas* canvas = o->GetComponent<Canvas>()) found = canvas;
    }
    return found;
}

// ---- geometry -------------------------------------------------------------------------------------------

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = parentRect();
    return parent != nullptr ? parent->rect() : Rect{};
}

Rect RectTransform::rect() const {
    if (const Canvas* canvas = DrivingCanvas()) {
        const Vec2 size = canvas->RootSize();
        // The pivot of a root canvas is taken as its centre, whatever pivot_ holds.
        return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    }
    const Rect parent = ParentRect();
    // With anchors 0.25 and 0.75, a parent 400 wide and sizeDelta 20, the width is 0.5 * 400 + 20
    // = 220, and a pivot of 0.5 puts the left edge at -110.
    const float width = (anchorMax_.x - anchorMin_.x) * parent.width + sizeDelta_.x;
    const float height = (anchorMax_.y - anchorMin_.y) * parent.height + sizeDelta_.y;
    return {-pivot_.x * width, -pivot_.y * height, width, height};
}

Vec2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    const Vec2 low{parent.x + anchorMin_.x * parent.width, parent.y + anchorMin_.y * parent.height};
    const Vec2 high{parent.x + anchorMax_.x * parent.width, parent.y + anchorMax_.y * parent.height};
    // The pivot matters only for stretched anchors. In a parent from -200 to 200, anchors 0 and 1
    // with pivot 0.5 give 0, while both anchors at 0 give -200 for any pivot.
    return {low.x + (high.x - low.x) * pivot_.x, low.y + (high.y - low.y) * pivot_.y};
}

LayoutMatrix RectTransform::LocalMatrix() const {
    const float angle = localEulerAngles_.z * kDegToRad;
    const float cosA = std::cos(angle);
    const float sinA = std::sin(angle);
    const Vec2 reference = AnchorReference();
    LayoutMatrix m;
    // Scale is applied before rotation: at 90 degrees with scale (2, 1), the local point (1, 0)
    // lands at (0, 2) from the pivot.
    m.a = cosA * localScale_.x;
    m.b = -sinA * localScale_.y;
    m.c = sinA * localScale_.x;
    m.d = cosA * localScale_.y;
    m.tx = reference.x + anchoredPosition_.x;
    m.ty = reference.y + anchoredPosition_.y;
    m.sz = localScale_.z;
    m.tz = anchoredPosition_.z;
    return m;
}

LayoutMatrix RectTransform::localToWorld() const {
    // A root canvas ignores its own anchors, position, angle and scale here.
    if (const Canvas* canvas = DrivingCanvas()) return canvas->RootMatrix();
    const RectTransform* parent = parentRect();
    return parent != nullptr ? parent->localToWorld() * LocalMatrix() : LocalMatrix();
}

void RectTransform::GetWorldCorners(std::array<Vec3, 4>& corners) const {
    const Rect r = rect();
    const LayoutMatrix m = localToWorld();
    // The corners keep their local names: after a turn of 180 degrees corners[0] is the top right
    // one in the world.
    corners[0] = m.Apply({r.x, r.y, 0.0f});
    corners[1] = m.Apply({r.x, r.y + r.height, 0.0f});
    corners[2] = m.Apply({r.x + r.width, r.y + r.height, 0.0f});
    corners[3] = m.Apply({r.x + r.width, r.y, 0.0f});
}

Vec3 RectTransform::localPosition() const {
    const Vec2 reference = AnchorReference();
    return {reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y, anchoredPosition_.z};
}

void RectTransform::SetLocalPosition(Vec3 position) {
    const Vec2 reference = AnchorReference();
    anchoredPosition_ = {position.x - reference.x, position.y - reference.y, position.z};
}

Vec3 RectTransform::position() const { return localToWorld().Apply({}); }

Vec3 RectTransform::TransformPoint(Vec3 local) const { return localToWorld().Apply(local); }

bool RectTransform::InverseTransformPoint(Vec3 world, Vec3& local) const {
    LayoutMatrix inverse;
    if (!localToWorld().Inverse(inverse)) return false;
    local = inverse.Apply(world);
    return true;
}

void RectTransform::SetPosition(Vec3 world) {
    if (DrivingCanvas() != nullptr) return;  // a root canvas is placed by its canvas
    const RectTransform* parent = parentRect();
    LayoutMatrix inverse;
    // If the parent's placement has no inverse, no anchored position could reach `world`, so the
    // old one stays.
    if (!(parent != nullptr ? parent->localToWorld() : LayoutMatrix{}).Inverse(inverse)) return;
    const Vec3 inParent = inverse.Apply(world);
    const Vec2 reference = AnchorReference();
    anchoredPosition_ = {inParent.x - reference.x, inParent.y - reference.y, inParent.z};
}

// Runs with the new parent already in place, so parentRect() and AnchorReference() answer for the
// new one. Anchors and sizeDelta are kept, so a stretched rectangle still takes its size from the
// new parent.
void RectTransform::OnParentChanged(Object* oldParent, bool keepWorldLayout) {
    if (!keepWorldLayout || DrivingCanvas() != nullptr) return;
    // The old placement, rebuilt with the old parent's rectangle and placement.
    const RectTransform* oldRect = RectOf(oldParent);
    const Rect oldParentRect = oldRect != nullptr ? oldRect->rect() : Rect{};
    const Vec2 low{oldParentRect.x + anchorMin_.x * oldParentRect.width,
                      oldParentRect.y + anchorMin_.y * oldParentRect.height};
    const Vec2 high{oldParentRect.x + anchorMax_.x * oldParentRect.width,
                       oldParentRect.y + anchorMax_.y * oldParentRect.height};
    // Only the rotation and scale of this matrix are usable; its offset was measured against the
    // new parent and is replaced by the one under the old parent.
    LayoutMatrix local = LocalMatrix();
    local.tx = low.x + (high.x - low.x) * pivot_.x + anchoredPosition_.x;
    local.ty = low.y + (high.y - low.y) * pivot_.y + anchoredPosition_.y;
    const LayoutMatrix oldWorld = (oldRect != nullptr ? oldRect->localToWorld() : LayoutMatrix{}) * local;

    const RectTransform* newRect = parentRect();
    LayoutMatrix newParentInverse;
    if (!(newRect != nullptr ? newRect->localToWorld() : LayoutMatrix{}).Inverse(newParentInverse)) return;
    const LayoutMatrix inNewParent = newParentInverse * oldWorld;
    // The first column is the image of the local x axis: its length is the x scale and its
    // direction the angle. Too short a column has no direction, so the method leaves before
    // changing anything.
    const float scaleX = std::hypot(inNewParent.a, inNewParent.c);
    if (scaleX < 1e-12f) return;
    localEulerAngles_.z = std::atan2(inNewParent.c, inNewParent.a) / kDegToRad;
    // Determinant over x scale gives the y scale with its sign, so a mirrored placement ends up
    // with a negative y scale. For a = 0, b = -3, c = 2, d = 0 the angle is 90, the x scale 2 and
    // the y scale 6 / 2 = 3. Skew cannot be expressed and is dropped.
    localScale_ = {scaleX, (inNewParent.a * inNewParent.d - inNewParent.b * inNewParent.c) / scaleX, inNewParent.sz};
    SetPosition(oldWorld.Apply({}));
}

// ---- screen points --------------------------------------------------------------------------------------

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                       const UICamera* camera, Vec2& localPoint) {
    const LayoutMatrix m = rect.localToWorld();
    // For an overlay canvas the point is put on the rectangle's own plane, so only x and y matter.
    Vec3 world{screenPoint.x, screenPoint.y, m.tz};
    if (camera != nullptr) {
        Vec3 origin;
        Vec3 direction;
        camera->ScreenPointToRay(screenPoint, origin, direction);
        // Rectangles lie in planes of constant z, so one division finds the hit: from z = -10 with
        // direction.z = 1, a plane at 90 is met at 100.
        const float along = (m.tz - origin.z) / direction.z;
        // Written as a negation so that NaN fails as well; 0 / 0 arises when the ray runs within
        // the plane.
        if (!(along >= 0.0f)) return false;
        world = origin + direction * along;
    }
    LayoutMatrix inverse;
    if (!m.Inverse(inverse)) return false;
    const Vec3 local = inverse.Apply(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                                 const UICamera* camera) {
    Vec2 local;
    // Points exactly on an edge count as inside.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.rect().Contains(local);
}

Vec2 RectTransform::WorldToScreenPoint(const UICamera* camera, Vec3 world) {
    return camera != nullptr ? camera->WorldToScreenPoint(world) : Vec2{world.x, world.y};
}

}  // namespace engine
