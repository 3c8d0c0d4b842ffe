#pragma once
// Sprites over downloaded textures: one over a whole picture, or the frames of a sprite sheet.
//
// A sheet of h columns and v rows is cut into equal cells (width / h by height / v, integer division),
// returned row by row from the top row down and left to right; texture rows count from the bottom, so
// the first cell starts at height cellHeight × (v − 1). Pivots sit in the cell centres. A sheet that
// cannot be cut (no texture, h or v below 1, more columns than pixels, more than kMaxFrames cells)
// gives no frames. The same texture and cut give the same sprite handles, so cutting again is cheap.
#include "engine/render/Texture.h"

#include <vector>

namespace orvo {

class SpriteTools {
public:
    static constexpr int kMaxFrames = 1024;

    static engine::Sprite Texture2DToSprite(engine::Texture texture);
    static std::vector<engine::Sprite> Texture2DToSprites(engine::Texture texture, int h, int v);
};

}  // namespace orvo
