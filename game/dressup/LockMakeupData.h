#pragma once
// The face a rig's lock pins: bare or made up, the lens, and each colour that is pinned.
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace orvo {

struct LockMakeupData {
    bool isNoMake = false;
    bool isContactLens = true;
    engine::Texture contactLens;
    bool isEyebrowColor = true;
    engine::Color eyebrowColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool isEyeShadowColor = true;
    engine::Color eyeShadowColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool isLipstickColor = true;
    engine::Color lipstickColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool isBlushColor = true;
    engine::Color blushColor{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace orvo
