/*
 * Registers centre-pivoted sprites in PictureStore from a texture's stored size, either one over
 * the whole picture or one per grid cell.
 */
#include "game/economy/crosspromote/SpriteTools.h"

#include "engine/images/Picture.h"

#include <string>

namespace orvo {

engine::Sprite SpriteTools::Texture2DToSprite(engine::Texture texture) {
    const engine::TextureInfo* info = engine::PictureStore::Find(texture);
    if (info == nullptr) return {};
    return engine::PictureStore::AddSprite(texture.name(), texture, {0, 0, info->width, info->height}, {0.5f, 0.5f});
}

std::vector<engine::Sprite> SpriteTools::Texture2DToSprites(engine::Texture texture, int h, int v) {
    std::vector<engine::Sprite> sprites;
    const engine::TextureInfo* info = engine::PictureStore::Find(texture);
    if (info == nullptr || h < 1 || v < 1 || h > info->width || v > info->height) return sprites;
    // Widened first, because two large int counts could overflow before the comparison.
    if (static_cast<long long>(h) * v > kMaxFrames) return sprites;
    const int cellWidth = info->width / h;
    const int cellHeight = info->height / v;
    sprites.reserve(static_cast<std::size_t>(h) * static_cast<std::size_t>(v));
    // The cut is part of the name, so cell 1 of 4x2 and cell 1 of 2x4 stay distinct.
    const std::string prefix = texture.name() + "#" + std::to_string(h) + "x" + std::to_string(v) + "/";
    for (int row = 0; row < v; ++row) {
        for (int column = 0; column < h; ++column) {
            // Row 0 is the top one: at height 300 with v = 3, cells are 100 high and rows 0, 1, 2
            // start at 200, 100, 0.
            const engine::PixelRect rect{column * cellWidth, cellHeight * (v - 1 - row), cellWidth, cellHeight};
            const int index = row * h + column;
            sprites.push_back(engine::PictureStore::AddSprite(prefix + std::to_string(index), texture, rect, {0.5f, 0.5f}));
        }
    }
    return sprites;
}

}  // namespace orvo
