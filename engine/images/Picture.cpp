#include "engine/images/Picture.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_STDIO
// Pictures are PNG. The other decoders are left out of what downloaded bytes can reach: the JPEG one
// of this stb version reads past a table on a malformed Huffman table (found by mutation testing).
#define STBI_ONLY_PNG
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

struct Store {
    std::unordered_map<Texture, TextureInfo> textures;
    std::unordered_map<Sprite, SpriteInfo> sprites;
};

Store& TheStore() {
    static Store store;
    return store;
}

void SetError(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
}

}  // namespace

// Checks a PNG's chunk list before the PNG reader sees it, for two faults of that reader:
// - it sizes its data buffer from a chunk's declared length before it finds the file too short, so a
//   short file declaring a chunk of a gigabyte makes it allocate a gigabyte: a chunk that runs past the
//   end of the bytes refuses the picture (nullopt);
// - it copies zero bytes into a buffer it has not made yet when the first data chunk is empty (undefined
//   behaviour): empty data chunks carry no pixels, so they are passed on without them and the picture
//   decodes the same.
// Bytes that are not a PNG are passed on untouched.
static std::optional<std::string_view> CheckedPngChunks(std::string_view bytes, std::string& storage) {
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.substr(0, kSignature.size()) != kSignature) return bytes;
    std::size_t at = kSignature.size();
    bool dropped = false;
    std::string kept(kSignature);
    while (bytes.size() - at >= 8) {
        const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
        const std::uint32_t length = (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
        if (length > bytes.size() - at - 8) return std::nullopt;
        const std::size_t chunk = std::min<std::size_t>(12 + static_cast<std::size_t>(length), bytes.size() - at);
        if (length == 0 && bytes.substr(at + 4, 4) == "IDAT") {
            dropped = true;
        } else {
            kept.append(bytes.substr(at, chunk));
        }
        at += chunk;
    }
    if (!dropped) return bytes;
    kept.append(bytes.substr(at));
    storage = std::move(kept);
    return std::string_view(storage);
}

std::optional<DecodedImage> DecodeImage(std::string_view input, std::string* error, ImageLimits limits) {
    std::string storage;
    const std::optional<std::string_view> checked = CheckedPngChunks(input, storage);
    if (!checked) {
        SetError(error, "the picture does not decode: a PNG chunk runs past the end of the file");
        return std::nullopt;
    }
    const std::string_view bytes = *checked;
    if (bytes.empty()) {
        SetError(error, "no bytes");
        return std::nullopt;
    }
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        SetError(error, "too many bytes");
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
        SetError(error, std::string("not a picture: ") + stbi_failure_reason());
        return std::nullopt;
    }
    if (width <= 0 || height <= 0 || width > limits.maxWidth || height > limits.maxHeight) {
        SetError(error, "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                            " passes the limit of " + std::to_string(limits.maxWidth) + " x " +
                            std::to_string(limits.maxHeight));
        return std::nullopt;
    }
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (pixels == nullptr) {
        SetError(error, std::string("the picture does not decode: ") + stbi_failure_reason());
        return std::nullopt;
    }
    DecodedImage image;
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    stbi_image_free(pixels);
    return image;
}

Texture PictureStore::AddTexture(std::string_view name, DecodedImage image) {
    const Texture texture = Texture::Named(name);
    if (!texture) return texture;
    TextureInfo info;
    info.width = image.width;
    info.height = image.height;
    info.pixels = std::make_shared<const DecodedImage>(std::move(image));
    TheStore().textures[texture] = std::move(info);
    return texture;
}

const TextureInfo* PictureStore::Find(Texture texture) {
    const auto it = TheStore().textures.find(texture);
    return it == TheStore().textures.end() ? nullptr : &it->second;
}

Sprite PictureStore::AddSprite(std::string_view name, Texture texture, PixelRect rect, Vec2 pivot) {
    const Sprite sprite = Sprite::Named(name);
    if (!sprite) return sprite;
    TheStore().sprites[sprite] = SpriteInfo{texture, rect, pivot};
    return sprite;
}

const SpriteInfo* PictureStore::Find(Sprite sprite) {
    const auto it = TheStore().sprites.find(sprite);
    return it == TheStore().sprites.end() ? nullptr : &it->second;
}

void PictureStore::Reset() {
    TheStore().textures.clear();
    TheStore().sprites.clear();
}

}  // namespace engine
