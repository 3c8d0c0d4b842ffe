#pragma once
// A four-component float vector (shader vector properties of a material).
// Belongs with Vec2 and Vec3 in engine/math/Vector.h; kept here until it moves there.
namespace engine {

struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    friend bool operator==(const Vec4&, const Vec4&) = default;
};

}  // namespace engine
