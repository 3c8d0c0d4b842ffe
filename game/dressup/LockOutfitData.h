#pragma once
// The outfit a rig's lock pins.
#include "engine/render/Texture.h"

#include <string>

namespace orvo {

struct LockOutfitData {
    engine::Sprite outfitSprite;  // shown by the editor only
    std::string suitName;
    std::string suitMaterial;  // the variant's material name, or empty
};

}  // namespace orvo
