#pragma once
// Camera: a scene camera that draws the world, to the screen or into a render texture.
//
// Nothing is drawn here; the camera records where its picture goes. Without a target texture it draws
// to the screen (the device's screen, Device.h); with one it draws into that texture, which overlays
// may show (CameraStoryboard.h). A copy made by Instantiate shares the original's target texture.
#include "engine/core/Behaviour.h"
#include "engine/render/RenderTexture.h"

#include <memory>

namespace engine {

class Camera : public Cloneable<Camera, Behaviour> {
public:
    // ---- settings ------------------------------------------------------------------------------
    // The texture the camera draws into; nullptr: the screen.
    std::shared_ptr<RenderTexture> targetTexture;
};

}  // namespace engine
