// Quaternions: turning vectors, composition order, Euler conversions, and the clamped Slerp that a
// spring-back relies on.
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace engine {
namespace {

constexpr Vec3 kUp{0, 1, 0};
constexpr Vec3 kRight{1, 0, 0};
constexpr Vec3 kForward{0, 0, 1};

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << label;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << label;
}

TEST(QuaternionTest, AngleAxisTurnsVectorsTheDocumentedWay) {
    struct Case {
        const char* label;
        float degrees;
        Vec3 axis;
        Vec3 input;
        Vec3 expected;
    };
    const Case cases[] = {
        {"90 about up: forward to right", 90, kUp, kForward, kRight},
        {"-90 about up: forward to left", -90, kUp, kForward, {-1, 0, 0}},
        {"90 about right: up to forward", 90, kRight, kUp, kForward},
        {"90 about forward: right to up", 90, kForward, kRight, kUp},
        {"axis length does not matter", 90, {0, 7, 0}, kForward, kRight},
        {"zero axis: no turn", 90, {0, 0, 0}, kForward, kForward},
        {"full turn", 360, kUp, kRight, kRight},
    };
    for (const Case& c : cases) ExpectNear(Quaternion::AngleAxis(c.degrees, c.axis) * c.input, c.expected, c.label);
}

TEST(QuaternionTest, AProductAppliesTheRightFactorFirst) {
    const Quaternion aboutUp = Quaternion::AngleAxis(90, kUp);
    const Quaternion aboutRight = Quaternion::AngleAxis(90, kRight);
    // Up turns to forward about right, then forward to right about up.
    ExpectNear((aboutUp * aboutRight) * kUp, kRight, "up after right");
    ExpectNear((aboutUp * aboutRight) * kUp, aboutUp * (aboutRight * kUp), "associative on vectors");
    // The other order gives another rotation.
    ExpectNear((aboutRight * aboutUp) * kUp, kForward, "right after up");
    ExpectNear((aboutUp * aboutUp.Inverse()) * kForward, kForward, "inverse undoes");
}

TEST(QuaternionTest, DotAndAngleTreatQAndMinusQAsOneRotation) {
    const Quaternion q = Quaternion::AngleAxis(120, kUp);
    const Quaternion minusQ{-q.x, -q.y, -q.z, -q.w};
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
    EXPECT_NEAR(Quaternion::Dot(q, minusQ), -1.0f, 1e-6f);
    EXPECT_NEAR(Quaternion::Angle(q, minusQ), 0.0f, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), 120.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(-120, kUp)), 120.0f, 1e-3f);
}

TEST(QuaternionTest, SlerpClampsItsFractionAndTakesTheShorterArc) {
    const Quaternion from = Quaternion::Identity();
    const Quaternion to = Quaternion::AngleAxis(90, kUp);
    struct Case {
        const char* label;
        float t;
        float expectedAngleFromStart;
    };
    const Case cases[] = {
        {"t 0", 0.0f, 0},      {"t 0.5", 0.5f, 45},  {"t 1", 1.0f, 90},
        {"t below 0 clamps", -1.0f, 0},              {"t above 1 clamps (a long frame)", 2.5f, 90},
        {"NaN reads as 0", std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        const Quaternion blended = Quaternion::Slerp(from, to, c.t);
        EXPECT_NEAR(Quaternion::Angle(from, blended), c.expectedAngleFromStart, 0.05f) << c.label;
        EXPECT_NEAR(Quaternion::Angle(blended, to), 90 - c.expectedAngleFromStart, 0.05f) << c.label;
    }
    // The same target written as -q: still the 90 degree arc, not the 270 degree one.
    const Quaternion minusTo{-to.x, -to.y, -to.z, -to.w};
    EXPECT_NEAR(Quaternion::Angle(from, Quaternion::Slerp(from, minusTo, 0.5f)), 45.0f, 1e-2f);
    // Rotations almost equal blend without dividing by zero.
    const Quaternion close = Quaternion::AngleAxis(1e-4f, kUp);
    const Quaternion tiny = Quaternion::Slerp(from, close, 0.5f);
    EXPECT_TRUE(std::isfinite(tiny.w));
    EXPECT_NEAR(Quaternion::Dot(tiny, tiny), 1.0f, 1e-6f);
}

// A turntable spring-back: each frame slerps towards the start by rate x dt and snaps once the angle is
// below 0.1 degrees. The snap must be reached, the final rotation exact, and a frame longer than 1/rate
// must land on the target instead of overshooting it.
TEST(QuaternionTest, ASpringBackBySlerpConvergesAndALongFrameLandsOnTheTarget) {
    const Quaternion start = Quaternion::AngleAxis(30, kUp);
    auto framesToSnap = [&](float dt, Quaternion& last) {
        Quaternion current = Quaternion::AngleAxis(-120, kUp) * start;
        for (int frame = 1; frame <= 1000; ++frame) {
            current = Quaternion::Slerp(current, start, 5.0f * dt);
            const float d = std::min(std::fabs(Quaternion::Dot(current, start)), 1.0f);
            const float angle = d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * 57.29578f;
            if (angle < 0.1f) {
                last = start;
                return frame;
            }
            last = current;
        }
        return -1;
    };
    Quaternion last;
    const int at60 = framesToSnap(1.0f / 60.0f, last);
    // About 1.3 s at 60 frames per second (the exact frame depends on float rounding of the threshold).
    EXPECT_GE(at60, 70);
    EXPECT_LE(at60, 85);
    EXPECT_EQ(last, start);
    EXPECT_EQ(framesToSnap(0.5f, last), 1);
}

TEST(QuaternionTest, EulerAnglesApplyZThenXThenYAndRoundTrip) {
    // x 90 turns up to forward, then y 90 turns forward to right.
    ExpectNear(Quaternion::Euler(90, 90, 0) * kUp, kRight, "z, x, y order");
    ExpectNear(Quaternion::Euler(0, 0, 90) * kRight, kUp, "z alone");
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 90, 0), Quaternion::AngleAxis(90, kUp)), 0.0f, 0.05f);

    const Vec3 cases[] = {{0, 0, 0},   {30, 45, 60},  {-30, 200, 10}, {10, 350, 180},
                          {90, 30, 0}, {-90, 0, 10},  {89, 10, 20},   {0, -120, 0}};
    for (const Vec3& degrees : cases) {
        const std::string label = std::to_string(degrees.x) + "," + std::to_string(degrees.y) + "," +
                                  std::to_string(degrees.z);
        const Quaternion q = Quaternion::Euler(degrees);
        const Vec3 back = q.EulerAngles();
        for (float angle : {back.x, back.y, back.z}) {
            EXPECT_GE(angle, 0.0f) << label;
            EXPECT_LT(angle, 360.0f) << label;
        }
        // |Dot| near 1: the same rotation (Angle itself resolves only about 0.06 degrees near zero in float).
        EXPECT_GT(std::fabs(Quaternion::Dot(Quaternion::Euler(back), q)), 1.0f - 1e-6f) << label;
    }
    ExpectNear(Quaternion::Euler(0, -120, 0).EulerAngles(), {0, 240, 0}, "wrapped into 0..360");
}

}  // namespace
}  // namespace engine
