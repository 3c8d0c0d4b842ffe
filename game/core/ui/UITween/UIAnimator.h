#pragma once
// UIAnimator: builds the tweens of the UI view animator from its records (UIAnimation.h).
//
// Each part call (Move, Rotate, Scale, Fade) returns a sequence with the id GetTweenId(target, action)
// ("1234-Move": the target's instance id, "-", the action's name). A disabled part returns an empty
// sequence and runs no callback; an instant one puts the end value on the target at once, runs
// on-start then on-complete and returns an empty sequence. Otherwise the part's start value goes on
// the target at once (even with a start delay) and the tween runs to the end value. An empty sequence
// completes on the next tween update, never inside the call, so chains of empty views cannot recurse.
//
// IgnoreTimescale: sequences on unscaled time. SpeedBasedAnimations: each duration reads as a speed
// (units of the animated value per second). Main thread only.
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ui/UITween/UIAnimation.h"

#include <string>
#include <string_view>

namespace orvo::UITween {

class UIAnimator {
public:
    static inline bool IgnoreTimescale = true;
    static inline bool SpeedBasedAnimations = true;

    static engine::Sequence Move(engine::RectTransform& target, const UIAnimation& animation, engine::Vec3 start,
                                 engine::Vec3 end, bool instant = false, engine::TweenCallback onStart = {},
                                 engine::TweenCallback onComplete = {});
    static engine::Sequence Rotate(engine::RectTransform& target, const UIAnimation& animation, engine::Vec3 start,
                                   engine::Vec3 end, bool instant = false, engine::TweenCallback onStart = {},
                                   engine::TweenCallback onComplete = {});
    static engine::Sequence Scale(engine::RectTransform& target, const UIAnimation& animation, engine::Vec3 start,
                                  engine::Vec3 end, bool instant = false, engine::TweenCallback onStart = {},
                                  engine::TweenCallback onComplete = {});
    static engine::Sequence Fade(engine::RectTransform& target, const UIAnimation& animation, float start, float end,
                                 bool instant = false, engine::TweenCallback onStart = {},
                                 engine::TweenCallback onComplete = {});

    static std::string GetTweenId(const engine::RectTransform& target, AnimationAction action);
    static std::string_view ActionName(AnimationAction action);
    // Kills the four parts' sequences of `target` (completing them first with `complete`).
    static void StopAnimations(engine::RectTransform* target, bool complete);
    // Where a move-in starts for the record's direction; `start` is the resting position.
    static engine::Vec3 GetToPositionByDirection(const engine::RectTransform& target, const UIAnimation& animation,
                                                 engine::Vec3 start);

    template <class Record>
    static void SetEase(engine::Tween& tween, const Record& record) {
        if (record.easeType == EaseType::Ease) {
            tween.SetEase(record.ease);
        } else if (record.easeType == EaseType::AnimationCurve) {
            tween.SetEase(record.animationCurve);
        }
    }
};

}  // namespace orvo::UITween
