#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod of a value just below 0 can round up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vec3 axis) {
    const float length = axis.Length();
    if (length == 0.0f || !std::isfinite(length)) return Identity();
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half) / length;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vec3 degrees) {
    const Quaternion qx = AngleAxis(degrees.x, {1.0f, 0.0f, 0.0f});
    const Quaternion qy = AngleAxis(degrees.y, {0.0f, 1.0f, 0.0f});
    const Quaternion qz = AngleAxis(degrees.z, {0.0f, 0.0f, 1.0f});
    return qy * qx * qz;
}

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {
        a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
        a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
        a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
        a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
    };
}

Vec3 operator*(const Quaternion& q, Vec3 v) {
    // v' = v + 2w (u x v) + 2 u x (u x v), with u the vector part.
    const Vec3 u{q.x, q.y, q.z};
    const Vec3 t{2.0f * (u.y * v.z - u.z * v.y), 2.0f * (u.z * v.x - u.x * v.z), 2.0f * (u.x * v.y - u.y * v.x)};
    return {
        v.x + q.w * t.x + (u.y * t.z - u.z * t.y),
        v.y + q.w * t.y + (u.z * t.x - u.x * t.z),
        v.z + q.w * t.z + (u.x * t.y - u.y * t.x),
    };
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (length == 0.0f || !std::isfinite(length)) return Identity();
    return {x / length, y / length, z / length, w / length};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    float cosine = Dot(a, b);
    // q and -q are one rotation: flip the target to take the shorter arc.
    Quaternion to = b;
    if (cosine < 0.0f) {
        cosine = -cosine;
        to = {-b.x, -b.y, -b.z, -b.w};
    }
    float wa = 1.0f - t;
    float wb = t;
    // Nearly equal rotations: the arc is a straight line to float precision, and sin(angle) would
    // divide by almost zero.
    if (cosine < 0.9995f) {
        const float angle = std::acos(cosine);
        const float sine = std::sin(angle);
        wa = std::sin((1.0f - t) * angle) / sine;
        wb = std::sin(t * angle) / sine;
    }
    const Quaternion blended{wa * a.x + wb * to.x, wa * a.y + wb * to.y, wa * a.z + wb * to.z, wa * a.w + wb * to.w};
    return blended.Normalized();
}

Vec3 Quaternion::EulerAngles() const {
    // Inverse of qy * qx * qz: read the rotation matrix's entries that isolate each angle.
    const Quaternion q = Normalized();
    const float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float ex;
    float ey;
    float ez;
    if (std::fabs(sinX) >= 0.99999f) {
        // Gimbal lock (x at +-90): y and z turn about one axis; put it all in y.
        ex = std::copysign(90.0f, sinX);
        ez = 0.0f;
        const Quaternion yaw = q * AngleAxis(ex, {1.0f, 0.0f, 0.0f}).Inverse();
        ey = 2.0f * std::atan2(yaw.y, yaw.w) * kRadToDeg;
    } else {
        ex = std::asin(sinX) * kRadToDeg;
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * kRadToDeg;
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * kRadToDeg;
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Quaternion Quaternion::LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = engine::Normalized(forward);
    if (f.Length() == 0.0f) return Identity();
    Vec3 r = Cross(up, f);
    if (r.Length() < 1e-6f) r = Cross(std::fabs(f.x) < 0.9f ? Vec3{1.0f, 0.0f, 0.0f} : Vec3{0.0f, 0.0f, 1.0f}, f);
    r = engine::Normalized(r);
    const Vec3 u = Cross(f, r);
    // Rotation matrix with columns right, up, forward, turned into a quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    Quaternion q;
    const float trace = m00 + m11 + m22;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

}  // namespace engine
