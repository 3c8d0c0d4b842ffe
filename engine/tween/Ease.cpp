/*
 * Computes eased progress with one small function per curve shape, chosen by a switch in
 * EvaluateEase. That entry point clamps the input first, and the helpers rely on getting 0 to 1.
 * Out shapes are generally the In shape turned around, and InOut shapes join two half-size pieces
 * that meet at 0.5.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;             // overshoot of the Back eases (about 10 %)
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot over half the time
// Turns the elastic phase into radians: with 10 * t as input, one swing takes 0.3 of the time.
constexpr float kElastic = 2.0f * kPi / 3.0f;
// With 20 * t as input, one swing takes 0.225 of the time.
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// Integer powers by multiplication: std::pow costs more than the rest of a tween's frame.
float Power(float t, int power) {
    // Starts at t itself, so a power of 1 or less returns t.
    float result = t;
    for (int i = 1; i < power; ++i) result *= t;
    return result;
}
float PowerIn(float t, int power) { return Power(t, power); }
// The In curve rotated about the centre: power 2 at 0.25 gives 1 - 0.5625 = 0.4375.
float PowerOut(float t, int power) { return 1.0f - Power(1.0f - t, power); }
float PowerInOut(float t, int power) {
    // The factor makes this half end at 0.5. For power 3 it is 4, so 0.25 gives 0.0625, and 0.75
    // gives 0.9375 from the other half.
    if (t < 0.5f) return Power(2.0f, power - 1) * Power(t, power);
    return 1.0f - Power(-2.0f * t + 2.0f, power) / 2.0f;
}

// Without the guard the start would be 2^-10, about 0.001, instead of 0. ExpoOut has the same gap
// at its end.
float ExpoIn(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
float ExpoOut(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
float ExpoInOut(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (t < 0.5f) return std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f;
    return (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
}

// The max keeps a rounding error from handing sqrt a negative number, which would give NaN.
float CircIn(float t) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)); }
float CircOut(float t) { return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f))); }
float CircInOut(float t) {
    if (t < 0.5f) return (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t))) / 2.0f;
    // Runs from 1 down to 0 over the second half.
    const float u = -2.0f * t + 2.0f;
    return (std::sqrt(std::max(0.0f, 1.0f - u * u)) + 1.0f) / 2.0f;
}

float ElasticIn(float t) {
    // The ends are pinned because the decaying wave is not exactly zero there: at 0 the formula
    // gives about -0.0005.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
}
float ElasticOut(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
}
float ElasticInOut(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    // Both halves share this wave. At 0.5 it is -1 and both powers are 1, so each half gives 0.5
    // and they join.
    const float wave = std::sin((20.0f * t - 11.125f) * kElasticInOut);
    if (t < 0.5f) return -(std::pow(2.0f, 20.0f * t - 10.0f) * wave) / 2.0f;
    return std::pow(2.0f, -20.0f * t + 10.0f) * wave / 2.0f + 1.0f;
}

float BackIn(float t) { return (kBack + 1.0f) * t * t * t - kBack * t * t; }
float BackOut(float t) {
    const float u = t - 1.0f;
    return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
}
float BackInOut(float t) {
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
    }
    // Runs from -1 to 0, where the first half ran from 0 to 1; at the middle both formulas give
    // 0.5.
    const float u = 2.0f * t - 2.0f;
    return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
}

// Four parabolas, each shifted to its own low point, with floors at 0, 0.75, 0.9375 and 0.984375.
// Neighbours meet at 1: at t = 2 / d the second gives 0.25 + 0.75 and the third 0.0625 + 0.9375.
float BounceOut(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float BounceIn(float t) { return 1.0f - BounceOut(1.0f - t); }
float BounceInOut(float t) {
    // This is BounceIn at double speed and half height; the second half does the same with
    // BounceOut, raised by 0.5.
    if (t < 0.5f) return (1.0f - BounceOut(1.0f - 2.0f * t)) / 2.0f;
    return (1.0f + BounceOut(2.0f * t - 1.0f)) / 2.0f;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return PowerIn(t, 2);
        case Ease::OutQuad: return PowerOut(t, 2);
        case Ease::InOutQuad: return PowerInOut(t, 2);
        case Ease::InCubic: return PowerIn(t, 3);
        case Ease::OutCubic: return PowerOut(t, 3);
        case Ease::InOutCubic: return PowerInOut(t, 3);
        case Ease::InQuart: return PowerIn(t, 4);
        case Ease::OutQuart: return PowerOut(t, 4);
        case Ease::InOutQuart: return PowerInOut(t, 4);
        case Ease::InQuint: return PowerIn(t, 5);
        case Ease::OutQuint: return PowerOut(t, 5);
        case Ease::InOutQuint: return PowerInOut(t, 5);
        case Ease::InExpo: return ExpoIn(t);
        case Ease::OutExpo: return ExpoOut(t);
        case Ease::InOutExpo: return ExpoInOut(t);
        case Ease::InCirc: return CircIn(t);
        case Ease::OutCirc: return CircOut(t);
        case Ease::InOutCirc: return CircInOut(t);
        case Ease::InElastic: return ElasticIn(t);
        case Ease::OutElastic: return ElasticOut(t);
        case Ease::InOutElastic: return ElasticInOut(t);
        case Ease::InBack: return BackIn(t);
        case Ease::OutBack: return BackOut(t);
        case Ease::InOutBack: return BackInOut(t);
        case Ease::InBounce: return BounceIn(t);
        case Ease::OutBounce: return BounceOut(t);
        case Ease::InOutBounce: return BounceInOut(t);
    }
    // Reached only by a value outside the enum, which is treated as linear.
    return t;
}

const char* EaseName(Ease ease) {
    // Indexed by the enum's value, so the order must match the declaration in Ease.h; a new ease
    // needs its name at the same position.
    static constexpr const char* kNames[] = {
        "Unset",     "Linear",     "InSine",       "OutSine",    "InOutSine",  "InQuad",
        "OutQuad",   "InOutQuad",  "InCubic",      "OutCubic",   "InOutCubic", "InQuart",
        "OutQuart",  "InOutQuart", "InQuint",      "OutQuint",   "InOutQuint", "InExpo",
        "OutExpo",   "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc",  "InElastic",
        "OutElastic", "InOutElastic", "InBack",    "OutBack",    "InOutBack",  "InBounce",
        "OutBounce", "InOutBounce",
    };
    // A negative value becomes a very large unsigned one, so the single bound check below covers
    // both sides.
    const auto index = static_cast<unsigned>(ease);
    return index < std::size(kNames) ? kNames[index] : "Unset";
}

}  // namespace engine
