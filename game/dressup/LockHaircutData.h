#pragma once
// The hair a rig's lock pins: the catalogue style with this icon, and optionally its colours.
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace orvo {

struct LockHaircutData {
    engine::Sprite haircutIcon;
    bool isMainColor = true;  // not consulted: isHighlightColor decides for both colours
    engine::Color mainColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool isHighlightColor = true;
    engine::Color highlightColor{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace orvo
