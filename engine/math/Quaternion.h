#pragma once
// Quaternion: a rotation in 3-D space, as the unit quaternion (x, y, z, w).
//
// Conventions (left-handed, y up, as the scene's 3-D transforms use them):
//   - angles are in degrees; AngleAxis(90, up) turns +z (forward) onto +x (right), and a positive turn
//     about up is clockwise seen from above;
//   - `a * b` is the rotation `b` followed by `a` (apply b first): (a * b) * v == a * (b * v);
//   - Euler angles (x, y, z) apply z first, then x, then y: Euler(x, y, z) == y * x * z about the world
//     axes. EulerAngles() gives each angle in [0, 360).
// Equality (==) is exact on the four components; use Angle or Dot to compare rotations with a tolerance
// (q and -q are the same rotation: Dot is then -1 and Angle 0).
//
// Every operation is a pure function of its arguments: no allocation, safe for per-frame use.
#include "engine/math/Vector.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    // ---- making rotations ----------------------------------------------------------------------
    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // A turn of `degrees` about `axis` (any length but zero; a zero axis gives the identity).
    static Quaternion AngleAxis(float degrees, Vec3 axis);
    // From Euler angles in degrees (z, then x, then y; see the header comment).
    static Quaternion Euler(Vec3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
    // The rotation that turns +z onto `forward` and +y as near to `up` as it can; the identity for a zero
    // forward; with `forward` along `up` another up is taken.
    static Quaternion LookRotation(Vec3 forward, Vec3 up = Vec3{0.0f, 1.0f, 0.0f});

    // ---- combining -----------------------------------------------------------------------------
    // `b` first, then `a`.
    friend Quaternion operator*(const Quaternion& a, const Quaternion& b);
    // `v` turned by `q`.
    friend Vec3 operator*(const Quaternion& q, Vec3 v);
    // The rotation that undoes this one (its conjugate, for a unit quaternion).
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    // Scaled to unit length; the identity when the length is zero.
    Quaternion Normalized() const;

    // ---- comparing and blending ----------------------------------------------------------------
    static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The angle in degrees of the turn from `a` to `b`, in [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Spherical interpolation from `a` (t = 0) to `b` (t = 1) along the shorter arc, at constant angular
    // speed. `t` is clamped to [0, 1], so a long frame never overshoots the target.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);

    // ---- Euler angles --------------------------------------------------------------------------
    // Degrees, each in [0, 360), such that Euler(EulerAngles()) is this rotation.
    Vec3 EulerAngles() const;

    friend bool operator==(const Quaternion&, const Quaternion&) = default;
};

}  // namespace engine
