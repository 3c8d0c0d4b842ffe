#pragma once
// Easing functions: how a tween's progress (0..1 of its time) maps onto the distance it has covered.
//
// The named set is the classic one (Linear plus In, Out and InOut of Sine, Quad, Cubic, Quart, Quint,
// Expo, Circ, Elastic, Back and Bounce). Every ease maps 0 to 0 and 1 to 1; Back and Elastic overshoot in
// between. Unset stands for "no ease chosen" and resolves to the default of the kind of tween: OutQuad
// for value tweens, Linear for sequences.
namespace engine {

enum class Ease {
    Unset,
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// The ease a value tween gets when none is set.
inline constexpr Ease kDefaultTweenEase = Ease::OutQuad;
// The ease a sequence gets (on its whole time) when none is set.
inline constexpr Ease kDefaultSequenceEase = Ease::Linear;

// The eased progress for `t` in 0..1 (values outside are clamped). Unset evaluates as Linear.
float EvaluateEase(Ease ease, float t);

// The member name ("OutQuart"), for logs and tests.
const char* EaseName(Ease ease);

}  // namespace engine
