/*
 * Converts between screen and world by measuring from the screen centre in units of half the
 * screen height, on both axes, so a wide screen simply gives a larger horizontal range.
 * ScreenPointToRay and WorldToScreenPoint undo each other for points in front of the camera.
 */
#include "engine/ui/UICamera.h"

#include "engine/ui/Canvas.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Dividing by 360 turns degrees to radians and halves the angle at once: 60 gives tan(30 degrees),
// about 0.577.
float HalfFovTangent(float fieldOfView) { return std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f); }

}  // namespace

void UICamera::ScreenPointToRay(Vec2 screenPoint, Vec3& origin, Vec3& direction) const {
    const Vec2 screen = Canvas::ScreenSize();
    const float halfHeight = screen.y * 0.5f;
    const float u = (screenPoint.x - screen.x * 0.5f) / halfHeight;
    const float v = (screenPoint.y - halfHeight) / halfHeight;
    if (orthographic) {
        origin = {position.x + u * orthographicSize, position.y + v * orthographicSize, position.z};
        direction = {0.0f, 0.0f, 1.0f};
        return;
    }
    const float t = HalfFovTangent(fieldOfView);
    origin = position;
    // Not normalised: with z at 1, origin + direction * d lies exactly d in front of the camera.
    direction = {u * t, v * t, 1.0f};
}

Vec2 UICamera::WorldToScreenPoint(Vec3 world) const {
    const Vec2 screen = Canvas::ScreenSize();
    const float halfHeight = screen.y * 0.5f;
    float extent = orthographicSize;  // world half height at the point's depth
    if (!orthographic) {
        const float depth = world.z - position.z;
        // A depth of zero would divide by zero below, and a negative one would mirror the point.
        if (depth <= 0.0f) return {screen.x * 0.5f, halfHeight};
        extent = depth * HalfFovTangent(fieldOfView);
    }
    return {screen.x * 0.5f + (world.x - position.x) / extent * halfHeight,
            halfHeight + (world.y - position.y) / extent * halfHeight};
}

float UICamera::WorldUnitsPerPixel(float distance) const {
    const float screenHeight = Canvas::ScreenSize().y;
    if (orthographic) return 2.0f * orthographicSize / screenHeight;
    return 2.0f * distance * HalfFovTangent(fieldOfView) / screenHeight;
}

}  // namespace engine
