#pragma once
// The records of the UI view animator: how one part of a rectangle's entrance goes (move in from a
// side, rotate, scale, fade), each set in the template. Defaults as a fresh record has them.
#include "engine/math/Vector.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"

namespace orvo::UITween {

enum class AnimationAction : int { Move = 0, Rotate = 1, Scale = 2, Fade = 3 };

enum class Direction : int {
    Left = 0, Right = 1, Top = 2, Bottom = 3,
    TopLeft = 4, TopCenter = 5, TopRight = 6,
    MiddleLeft = 7, MiddleCenter = 8, MiddleRight = 9,
    BottomLeft = 10, BottomCenter = 11, BottomRight = 12,
    CustomPosition = 13,
};

// Ease: the tween library's named ease; AnimationCurve: the record's curve.
enum class EaseType : int { Ease = 0, AnimationCurve = 1 };

struct UIMove {
    bool enabled = false;
    float startDelay = 0.0f;
    float duration = 0.5f;
    Direction direction = Direction::BottomCenter;
    engine::Vec3 customPosition{0.0f, 0.0f, 0.0f};
    EaseType easeType = EaseType::Ease;
    engine::Ease ease = engine::Ease::OutQuad;
    engine::AnimationCurve animationCurve;
};

struct UIRotate {
    bool enabled = false;
    float startDelay = 0.0f;
    float duration = 0.5f;
    engine::Vec3 rotateFrom{0.0f, 0.0f, 0.0f};
    EaseType easeType = EaseType::Ease;
    engine::Ease ease = engine::Ease::OutQuad;
    engine::AnimationCurve animationCurve;
    engine::RotateMode rotateMode = engine::RotateMode::Fast;
};

struct UIScale {
    bool enabled = false;
    float startDelay = 0.0f;
    float duration = 0.5f;
    engine::Vec3 scaleFrom{0.0f, 0.0f, 0.0f};
    EaseType easeType = EaseType::Ease;
    engine::Ease ease = engine::Ease::OutQuad;
    engine::AnimationCurve animationCurve;
};

// `direction` is the fade's own value: the alpha a view's show fade starts from (it ends at 1).
struct UIFade {
    bool enabled = false;
    float startDelay = 0.0f;
    float duration = 0.5f;
    float direction = 0.0f;
    EaseType easeType = EaseType::Ease;
    engine::Ease ease = engine::Ease::OutQuad;
    engine::AnimationCurve animationCurve;
};

struct UIAnimation {
    UIMove Move;
    UIRotate Rotate;
    UIScale Scale;
    UIFade Fade;
};

}  // namespace orvo::UITween
