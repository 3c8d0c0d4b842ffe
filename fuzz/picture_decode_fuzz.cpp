// Downloaded picture bytes as the cache reads them: decoded within the size limits, then cut into a
// sheet's frames as the banner does. A picture either decodes to exactly width × height × 4 bytes or is
// refused with a reason.
#include "engine/images/Picture.h"
#include "game/economy/crosspromote/SpriteTools.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    engine::ImageLimits limits;
    limits.maxWidth = 512;
    limits.maxHeight = 512;
    auto image = engine::DecodeImage(std::string_view(reinterpret_cast<const char*>(data), size), &error, limits);
    if (!image) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (image->width <= 0 || image->height <= 0 || image->width > 512 || image->height > 512 ||
        image->rgba.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4u) {
        __builtin_trap();
    }
    const engine::Texture texture = engine::PictureStore::AddTexture("fuzz-picture", std::move(*image));
    const int h = size > 0 ? data[0] % 8 : 1;
    const int v = size > 1 ? data[1] % 8 : 1;
    (void)orvo::SpriteTools::Texture2DToSprites(texture, h, v);
    (void)orvo::SpriteTools::Texture2DToSprite(texture);
    return 0;
}
