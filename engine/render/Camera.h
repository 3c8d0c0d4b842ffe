#pragma once
// Camera: a scene camera that draws the world, to the screen or into a render texture.
//
// Nothing is drawn here; the camera records where its picture goes. Without a target texture it draws
// to the screen (the device's screen, Device.h); with one it draws into that texture, which overlays
// may show (CameraStoryboard.h). A copy made by Instantiate shares the original's target texture.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderTexture.h"

#include <memory>

namespace engine {

class Camera : public Cloneable<Camera, Behaviour> {
public:
    // ---- settings ------------------------------------------------------------------------------
    // The texture the camera draws into; nullptr: the screen.
    std::shared_ptr<RenderTexture> targetTexture;
    // Vertical field of view in degrees (a perspective camera).
    float fieldOfView = 60.0f;
    // The scene's main camera: the one screen points are cast through.
    bool isMain = false;

    // ---- rays ----------------------------------------------------------------------------------------
    // The ray from the camera through a screen point (pixels, origin bottom-left) of a screen of
    // `screenSize`, placed by the camera's Transform (the world origin looking along +z without one).
    Ray ScreenPointToRay(Vec2 screenPoint, Vec2 screenSize) const;
    // The same on the device's screen.
    Ray ScreenPointToRay(Vec2 screenPoint) const;
    // Where a world point shows on a screen of `screenSize` (pixels, origin bottom-left); false when it
    // lies behind the camera.
    bool WorldToScreenPoint(Vec3 world, Vec2 screenSize, Vec2& screenPoint) const;
    // The live camera marked isMain, else the first live camera drawing to the screen; nullptr when none.
    static Camera* Main();
};

}  // namespace engine
