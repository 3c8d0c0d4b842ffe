#pragma once
// RenderTexture: a texture a camera draws into instead of the screen.
//
// Nothing is drawn here: a render texture is the recorded description the game makes and hands around
// (a camera's target, an overlay's image), so tests and the terminal can read what was asked for. Its
// size and format are fixed when it is made; the sampling settings may be changed afterwards. Textures
// are shared: the camera that draws into one and every overlay that shows it hold the same instance.
#include <string>

namespace engine {

// The colour format of the texture's pixels.
enum class RenderTextureFormat { Default, ARGB32, ARGBHalf, ARGBFloat, RGB565, R8, Depth };
// How pixels are sampled between texels.
enum class FilterMode { Point, Bilinear, Trilinear };
// What a coordinate beyond the edge reads.
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };
// The texture's shape.
enum class TextureDimension { Tex2D, Tex3D, Cube, Tex2DArray, CubeArray };

class RenderTexture {
public:
    RenderTexture() = default;
    // `depth` is the bits of the depth buffer (0, 16, 24 or 32).
    RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::Default)
        : width_(width), height_(height), depth_(depth), format_(format) {}

    // ---- fixed when made -------------------------------------------------------------------------
    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depth_; }
    RenderTextureFormat format() const { return format_; }

    // ---- settings ------------------------------------------------------------------------------
    std::string name;
    bool autoGenerateMips = true;
    int antiAliasing = 1;  // samples per pixel: 1, 2, 4 or 8
    FilterMode filterMode = FilterMode::Bilinear;
    int anisoLevel = 1;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    bool useMipMap = false;
    TextureDimension dimension = TextureDimension::Tex2D;
    int volumeDepth = 1;  // slices of a 3-D or array texture
    bool enableRandomWrite = false;

private:
    int width_ = 256;
    int height_ = 256;
    int depth_ = 24;
    RenderTextureFormat format_ = RenderTextureFormat::Default;
};

}  // namespace engine
