/*
 * Checks easing functions and keyframe curves by evaluating them at chosen points and comparing
 * the results with numbers worked out by hand. The first two tests run tables of eases through
 * EvaluateEase: one for the rules shared by all of them, one for the shape of single eases. The
 * last builds small curves from keys and probes them between, on and outside those keys, with
 * faulty input as well. The tests share only a constant list, so they can run in any order.
 */
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Kept by hand: an ease added to the enum is not covered until it is listed here. Unset is
// included because it too has to run from 0 to 1.
constexpr Ease kAllEases[] = {
    Ease::Linear,    Ease::InSine,     Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo, Ease::InCirc,     Ease::OutCirc,    Ease::InOutCirc,    Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,    Ease::InOutBack,    Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce, Ease::Unset,
};

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOneAndClampsOutside) {
    for (Ease ease : kAllEases) {
        SCOPED_TRACE(EaseName(ease));
        // A tolerance is needed because formulas with sines or powers may miss the ends by a
        // rounding error.
        EXPECT_NEAR(EvaluateEase(ease, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(EvaluateEase(ease, 1.0f), 1.0f, 1e-5f);
        // Time is clamped before the formula runs; otherwise InQuad would give 0.25 at -0.5 and
        // 2.25 at 1.5.
        EXPECT_NEAR(EvaluateEase(ease, -0.5f), 0.0f, 1e-5f);
        EXPECT_NEAR(EvaluateEase(ease, 1.5f), 1.0f, 1e-5f);
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Out eases mirror In eases, so a pair adds up to 1 at half time: InQuad is 0.5 x 0.5 = 0.25
    // and OutQuad 0.75. The Back and Elastic rows go below 0 or above 1, so the result itself must
    // not be clamped.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},      {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.75f, 0.96875f},  {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},    {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},   {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 0.1339746f},    {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EaseName(c.ease));
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
    }
    // Every InOut ease is half-way at half time.
    for (Ease ease : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                      Ease::InOutExpo, Ease::InOutCirc, Ease::InOutElastic, Ease::InOutBack, Ease::InOutBounce}) {
        // The two halves meet here, so a wrongly scaled half would show as a jump.
        SCOPED_TRACE(EaseName(ease));
        EXPECT_NEAR(EvaluateEase(ease, 0.5f), 0.5f, 1e-5f);
    }
}

TEST(AnimationCurve, HermiteSegmentsStepsAndClamping) {
    const AnimationCurve line = AnimationCurve::Linear();
    EXPECT_NEAR(line.Evaluate(0.25f), 0.25f, 1e-6f);
    EXPECT_NEAR(line.EvaluateNormalized(0.5f), 0.5f, 1e-6f);

    // Flat tangents give the smoothstep shape: 3s^2 - 2s^3.
    const AnimationCurve smooth({{1.0f, 2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}});  // unsorted on purpose
    // At s = 0.25 the shape gives 3 x 0.0625 - 2 x 0.015625 = 0.15625, and the rise from 0 to 2
    // doubles it to 0.3125.
    EXPECT_NEAR(smooth.Evaluate(0.25f), 2.0f * (3 * 0.0625f - 2 * 0.015625f), 1e-6f);
    // Outside the keys the nearest end key's value holds.
    EXPECT_EQ(smooth.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(smooth.Evaluate(5.0f), 2.0f);

    const float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent on the left key makes the segment a step: it stays at 1 right up to the
    // next key's time and takes 3 exactly there. Put through the Hermite formula, infinity would
    // not give a usable value.
    const AnimationCurve step({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 3.0f, 0.0f, 0.0f}});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 3.0f);

    // Hostile keys: a NaN time is dropped, NaN lookups hold the first key, no keys read 0.
    const AnimationCurve odd({{std::nanf(""), 9.0f}, {0.0f, 1.0f}, {2.0f, 1.0f}});
    // NaN compares false with every number, so such a key has no place in a list sorted by time.
    EXPECT_EQ(odd.keys().size(), 2u);
    EXPECT_EQ(odd.Evaluate(std::nanf("")), 1.0f);
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    // The normalised form spreads 0..1 over the key span (0..2 here).
    const AnimationCurve wide({{0.0f, 0.0f, 0.5f, 0.5f}, {2.0f, 1.0f, 0.5f, 0.5f}});
    // Half of the span is time 1, where a slope of 0.5 gives 0.5. Taken as a plain time, 0.5 would
    // give 0.25.
    EXPECT_NEAR(wide.EvaluateNormalized(0.5f), 0.5f, 1e-6f);
}

}  // namespace
}  // namespace engine
