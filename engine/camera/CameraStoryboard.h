#pragma once
// CameraStoryboard: an image overlay on a virtual camera.
//
// While its virtual camera is shown, the overlay lays `image` over the picture when `showImage` is on:
// the game shows a second camera's render texture this way (a picture in the picture). Recorded state;
// nothing is drawn. A copy shares the original's image.
#include "engine/core/Behaviour.h"
#include "engine/render/RenderTexture.h"

#include <memory>

namespace engine {

class CameraStoryboard : public Cloneable<CameraStoryboard, Behaviour> {
public:
    // ---- settings ------------------------------------------------------------------------------
    bool showImage = true;
    std::shared_ptr<RenderTexture> image;  // nullptr: nothing to show
};

}  // namespace engine
