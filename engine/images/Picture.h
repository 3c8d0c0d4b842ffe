#pragma once
// Pictures from bytes: decoding (stb_image) and the pixels behind texture and sprite handles.
//
// Texture and Sprite (engine/render/Texture.h) are names; this module gives a name pixels and a size.
//   DecodeImage     PNG bytes to RGBA pixels (PNG only: see Picture.cpp). The size is read from
//                   the header first and refused beyond the limits, so a hostile file cannot make the
//                   decoder allocate gigabytes; bytes that do not decode give none and the decoder's reason.
//   PictureStore    the size and pixels of a texture name, and the texture rectangle and pivot of a sprite
//                   name. Registering a name again replaces what it held (a picture re-downloaded).
// Texture rows count from the bottom, as a sprite's rectangle does: y 0 is the bottom row.
// Main thread only (DecodeImage is safe on any thread).
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ImageLimits {
    int maxWidth = 4096;
    int maxHeight = 4096;
};

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width × height × 4, top row first as decoded
};

std::optional<DecodedImage> DecodeImage(std::string_view bytes, std::string* error = nullptr,
                                        ImageLimits limits = {});

struct PixelRect {
    int x = 0;
    int y = 0;  // from the bottom
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct TextureInfo {
    int width = 0;
    int height = 0;
    std::shared_ptr<const DecodedImage> pixels;
};

struct SpriteInfo {
    Texture texture;
    PixelRect rect;
    Vec2 pivot{0.5f, 0.5f};  // a fraction of the rectangle
};

class PictureStore {
public:
    // The texture `name` now holds `image`.
    static Texture AddTexture(std::string_view name, DecodedImage image);
    static const TextureInfo* Find(Texture texture);
    // The sprite `name` shows `rect` of `texture`.
    static Sprite AddSprite(std::string_view name, Texture texture, PixelRect rect, Vec2 pivot);
    static const SpriteInfo* Find(Sprite sprite);
    static void Reset();
};

}  // namespace engine
