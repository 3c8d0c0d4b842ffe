#pragma once
// UICamera: the camera that a camera-mode canvas is drawn by and hit-tested with.
//
// The platform layer has no 3-D transform yet, so the camera carries its own world position and always
// looks along +z with y up; it fills the whole screen (Canvas::ScreenSize). Perspective (vertical field
// of view) or orthographic (half height in world units). Nothing is drawn: the camera only turns screen
// points into rays and world points into screen points.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace engine {

class UICamera : public Cloneable<UICamera, Behaviour> {
public:
    // ---- settings ------------------------------------------------------------------------------
    Vec3 position{0.0f, 0.0f, -10.0f};
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the visible height, world units
    float fieldOfView = 60.0f;      // vertical, degrees

    // ---- projection ----------------------------------------------------------------------------
    // The ray through a screen point: from `origin` along `direction` (z component 1).
    void ScreenPointToRay(Vec2 screenPoint, Vec3& origin, Vec3& direction) const;
    // Where a world point shows; a point at or behind the camera plane of a perspective camera maps to
    // the screen centre.
    Vec2 WorldToScreenPoint(Vec3 world) const;
    // World units covered by one screen pixel at `distance` in front of the camera.
    float WorldUnitsPerPixel(float distance) const;
};

}  // namespace engine
