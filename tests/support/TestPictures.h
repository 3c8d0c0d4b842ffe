#pragma once
// Small pictures for tests, encoded as PNG in memory.
#include <cstdint>
#include <string>

namespace orvo::testing {

// A PNG of `width` × `height`, every pixel (r, g, b, 255).
std::string PngBytes(int width, int height, std::uint8_t r = 200, std::uint8_t g = 80, std::uint8_t b = 40);

}  // namespace orvo::testing
