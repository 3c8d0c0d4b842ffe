/*
 * Converts between screen pixels and world space for a perspective camera, and picks the scene's
 * camera. Both conversions use a camera space where +z is forward and the picture at depth 1
 * reaches halfWidth and halfHeight from its centre. Position and rotation are read from the
 * object's Transform on each call; its scale plays no part.
 */
#include "engine/render/Camera.h"

#include "engine/core/Object.h"
#include "engine/device/Device.h"
#include "engine/render/Transform.h"

#include <cmath>

namespace engine {

Ray Camera::ScreenPointToRay(Vec2 screenPoint, Vec2 screenSize) const {
    const float width = screenSize.x > 0 ? screenSize.x : 1.0f;
    const float height = screenSize.y > 0 ? screenSize.y : 1.0f;
    // Half the picture's height at depth 1: 60 degrees gives tan(30 degrees) = 0.577, and a
    // 1920x1080 screen then has halfWidth 1.026. Pixel (960, 540) becomes (0, 0, 1), straight
    // ahead.
    const float halfHeight = std::tan(fieldOfView * 0.5f * 3.14159265358979f / 180.0f);
    const float halfWidth = halfHeight * width / height;
    const Vec3 local{(2.0f * screenPoint.x / width - 1.0f) * halfWidth, (2.0f * screenPoint.y / height - 1.0f) * halfHeight,
                     1.0f};
    const Transform* transform = object().GetComponent<Transform>();
    if (transform == nullptr) return Ray{Vec3{}, Normalized(local)};
    return Ray{transform->position(), Normalized(transform->rotation() * local)};
}

bool Camera::WorldToScreenPoint(Vec3 world, Vec2 screenSize, Vec2& screenPoint) const {
    const Transform* transform = object().GetComponent<Transform>();
    Vec3 local = world;
    if (transform != nullptr) local = transform->rotation().Inverse() * (world - transform->position());
    // The projection divides by depth, so this must come first; screenPoint is then left
    // untouched. A point off to the side still returns true, with coordinates outside the screen.
    if (local.z <= 0.0f) return false;
    const float halfHeight = std::tan(fieldOfView * 0.5f * 3.14159265358979f / 180.0f);
    const float halfWidth = halfHeight * screenSize.x / (screenSize.y > 0 ? screenSize.y : 1.0f);
    screenPoint.x = (local.x / (local.z * halfWidth) + 1.0f) * 0.5f * screenSize.x;
    screenPoint.y = (local.y / (local.z * halfHeight) + 1.0f) * 0.5f * screenSize.y;
    return true;
}

Ray Camera::ScreenPointToRay(Vec2 screenPoint) const {
    const Device& device = Device::Instance();
    return ScreenPointToRay(screenPoint, Vec2{static_cast<float>(device.ScreenWidth()), static_cast<float>(device.ScreenHeight())});
}

Camera* Camera::Main() {
    // Two references fit the callback's inline storage: a per-frame call allocates nothing.
    Camera* main = nullptr;
    Camera* fallback = nullptr;
    Object::VisitSceneObjects([&main, &fallback](Object& object) {
        if (!object.activeInHierarchy()) return true;
        for (const auto& component : object.components()) {
            auto* camera = dynamic_cast<Camera*>(component.get());
            if (camera == nullptr || !camera->isLive()) continue;
            if (camera->isMain) {
                main = camera;
                return false;
            }
            // Only remembered, since a camera marked isMain may still follow; that one wins even
            // with a target texture.
            if (fallback == nullptr && !camera->targetTexture) fallback = camera;
        }
        return true;
    });
    return main != nullptr ? main : fallback;
}

}  // namespace engine
