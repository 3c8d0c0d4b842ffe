/*
 * Turns the records of a UI animation into tween sequences on a rectangle, one sequence per part.
 * The four part calls share one path: return early for a disabled or instant part, create the
 * sequence with its id and callbacks, put the start value on the target, then build a tween to the
 * end value and append it. The ids are computed from the target and the action, which lets a later
 * stop call find the sequences again. The two static flags are read while a tween is being built,
 * so changing them affects later calls only.
 */
#include "game/core/ui/UITween/UIAnimator.h"

#include "engine/core/Object.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace orvo::UITween {
namespace {

engine::TweenRunner& Runner() { return engine::TweenRunner::Main(); }

// The sequence every part call returns: its id and clock, with the callbacks when they are set.
engine::Sequence NewSequence(engine::RectTransform& target, AnimationAction action, const engine::TweenCallback& onStart,
                             const engine::TweenCallback& onComplete) {
    engine::Sequence sequence = Runner().CreateSequence(engine::Handle<engine::HandleTarget>(&target));
    sequence.SetId(UIAnimator::GetTweenId(target, action));
    if (UIAnimator::IgnoreTimescale) sequence.SetUpdate(engine::UpdateType::Unscaled);
    if (onStart) sequence.OnStart(onStart);
    if (onComplete) sequence.OnComplete(onComplete);
    return sequence;
}

// Parts with nothing to play still hand back a real sequence, so UIView::Show can append or join
// each result without testing it.
engine::Sequence Empty() { return Runner().CreateSequence(); }

// Both callbacks default to empty, and calling an empty one would fail, so each is tested first.
// They run inside the part call, before the caller has its sequence.
void RunInstant(const engine::TweenCallback& onStart, const engine::TweenCallback& onComplete) {
    if (onStart) onStart();
    if (onComplete) onComplete();
}

// Works for all four record types because they use the same field names for delay and easing. The
// duration is not set here: each part call passes it when it creates the tween.
template <class Record>
void Finish(engine::Tween& tween, const Record& record) {
    tween.SetDelay(record.startDelay);
    if (UIAnimator::IgnoreTimescale) tween.SetUpdate(engine::UpdateType::Unscaled);
    // With this on, record.duration is a rate. A fade record with duration 0.5 that goes from 0 to
    // 1 takes 2 seconds, and one that starts at 0.5 takes 1 second.
    if (UIAnimator::SpeedBasedAnimations) tween.SetSpeedBased(true);
    UIAnimator::SetEase(tween, record);
}

// Start and end scales both pass through here, so z is 1 at both ends of the tween. The default
// scaleFrom of {0, 0, 0} becomes {0, 0, 1}.
engine::Vec3 WithUnitZ(engine::Vec3 scale) { return {scale.x, scale.y, 1.0f}; }

// Adds the group on first use, so a fade can change the components of the target's object. Later
// fades find the same group and reuse it.
engine::CanvasGroup& GroupOf(engine::RectTransform& target) {
    engine::Object& object = target.object();
    if (auto* group = object.GetComponent<engine::CanvasGroup>()) return *group;
    return object.AddComponent<engine::CanvasGroup>();
}

}  // namespace

std::string_view UIAnimator::ActionName(AnimationAction action) {
    switch (action) {
        case AnimationAction::Move: return "Move";
        case AnimationAction::Rotate: return "Rotate";
        case AnimationAction::Scale: return "Scale";
        case AnimationAction::Fade: return "Fade";
    }
    // Reached only for a value outside the enum; GetTweenId would then give an id that ends in the
    // dash.
    return "";
}

// Built from the instance id and the action alone, so repeated calls for one part of one target
// share an id. NewSequence and StopAnimations must both get the id from here, or a stop would miss
// its sequences.
std::string UIAnimator::GetTweenId(const engine::RectTransform& target, AnimationAction action) {
    return std::to_string(target.object().instanceId()) + "-" + std::string(ActionName(action));
}

// A null target means there is nothing to stop. The sequences are found by id, so callers need not
// keep what the part calls returned. A new action has to be added to this list as well.
void UIAnimator::StopAnimations(engine::RectTransform* target, bool complete) {
    if (target == nullptr) return;
    for (const AnimationAction action :
         {AnimationAction::Move, AnimationAction::Rotate, AnimationAction::Scale, AnimationAction::Fade}) {
        Runner().Kill(GetTweenId(*target, action), complete);
    }
}

engine::Sequence UIAnimator::Move(engine::RectTransform& target, const UIAnimation& animation, engine::Vec3 start,
                                  engine::Vec3 end, bool instant, engine::TweenCallback onStart,
                                  engine::TweenCallback onComplete) {
    const UIMove& record = animation.Move;
    // Instant wins over disabled: with instant set, even a disabled record puts the end value on
    // the target and runs the callbacks. The other three parts test in the same way.
    if (!record.enabled && !instant) return Empty();
    if (instant) {
        target.SetAnchoredPosition3D(end);
        RunInstant(onStart, onComplete);
        return Empty();
    }
    engine::Sequence sequence = NewSequence(target, AnimationAction::Move, onStart, onComplete);
    // The tween is given a getter and an end value but no start value, so the start has to be
    // placed on the target itself.
    target.SetAnchoredPosition3D(start);
    // The lambdas keep a raw pointer, so they must not run once the target is gone. The handle
    // passed to the runner names the object the tween belongs to.
    engine::RectTransform* rect = &target;
    engine::Tween tween = Runner().To(engine::Handle<engine::HandleTarget>(&target),
                                      [rect] { return rect->anchoredPosition3D(); },
                                      [rect](const engine::Vec3& value) { rect->SetAnchoredPosition3D(value); }, end,
                                      record.duration);
    Finish(tween, record);
    sequence.Append(tween);
    return sequence;
}

engine::Sequence UIAnimator::Rotate(engine::RectTransform& target, const UIAnimation& animation, engine::Vec3 start,
                                    engine::Vec3 end, bool instant, engine::TweenCallback onStart,
                                    engine::TweenCallback onComplete) {
    const UIRotate& record = animation.Rotate;
    if (!record.enabled && !instant) return Empty();
    if (instant) {
        target.SetLocalEulerAngles(end);
        RunInstant(onStart, onComplete);
        return Empty();
    }
    engine::Sequence sequence = NewSequence(target, AnimationAction::Rotate, onStart, onComplete);
    target.SetLocalEulerAngles(start);
    engine::RectTransform* rect = &target;
    // Angles go through the runner's Rotate and not To, because the record's rotateMode also has a
    // say in how the end angles are reached.
    engine::Tween tween = Runner().Rotate(engine::Handle<engine::HandleTarget>(&target),
                                          [rect] { return rect->localEulerAngles(); },
                                          [rect](const engine::Vec3& value) { rect->SetLocalEulerAngles(value); }, end,
                                          record.duration, record.rotateMode);
    Finish(tween, record);
    sequence.Append(tween);
    return sequence;
}

engine::Sequence UIAnimator::Scale(engine::RectTransform& target, const UIAnimation& animation, engine::Vec3 start,
                                   engine::Vec3 end, bool instant, engine::TweenCallback onStart,
                                   engine::TweenCallback onComplete) {
    const UIScale& record = animation.Scale;
    if (!record.enabled && !instant) return Empty();
    if (instant) {
        target.SetLocalScale(WithUnitZ(end));
        RunInstant(onStart, onComplete);
        return Empty();
    }
    engine::Sequence sequence = NewSequence(target, AnimationAction::Scale, onStart, onComplete);
    target.SetLocalScale(WithUnitZ(start));
    engine::RectTransform* rect = &target;
    engine::Tween tween = Runner().To(engine::Handle<engine::HandleTarget>(&target),
                                      [rect] { return rect->localScale(); },
                                      [rect](const engine::Vec3& value) { rect->SetLocalScale(value); },
                                      WithUnitZ(end), record.duration);
    Finish(tween, record);
    sequence.Append(tween);
    return sequence;
}

engine::Sequence UIAnimator::Fade(engine::RectTransform& target, const UIAnimation& animation, float start, float end,
                                  bool instant, engine::TweenCallback onStart, engine::TweenCallback onComplete) {
    const UIFade& record = animation.Fade;
    if (!record.enabled && !instant) return Empty();
    // Fetched after the disabled test, so a disabled fade adds no group, but before the instant
    // branch, which needs one to write the alpha.
    engine::CanvasGroup& group = GroupOf(target);
    // Alpha is kept within 0 to 1 at both ends: a fade record whose direction is 1.5 starts at 1.
    start = std::clamp(start, 0.0f, 1.0f);
    end = std::clamp(end, 0.0f, 1.0f);
    if (instant) {
        group.SetAlpha(end);
        RunInstant(onStart, onComplete);
        return Empty();
    }
    engine::Sequence sequence = NewSequence(target, AnimationAction::Fade, onStart, onComplete);
    group.SetAlpha(start);
    engine::CanvasGroup* fade = &group;
    // The value lives on the group, so this tween is tied to the group, while the sequence around
    // it is tied to the target.
    engine::Tween tween = Runner().To(engine::Handle<engine::HandleTarget>(&group), [fade] { return fade->alpha(); },
                                      [fade](float value) { fade->SetAlpha(value); }, end, record.duration);
    Finish(tween, record);
    sequence.Append(tween);
    return sequence;
}

engine::Vec3 UIAnimator::GetToPositionByDirection(const engine::RectTransform& target, const UIAnimation& animation,
                                                  engine::Vec3 s) {
    const engine::Rect rect = target.rect();
    const engine::Vec2 pivot = target.pivot();
    // Half the size plus the pivot's share of it. A width of 200 with pivot.x 0.5 gives 100 + 100
    // = 200; with pivot.x 0 it gives 100.
    const float a = rect.width * 0.5f + rect.width * pivot.x;
    const float b = rect.height * 0.5f + rect.height * pivot.y;
    // The four plain sides keep the resting value on the other axis, while the nine named spots
    // replace both x and y. With a = 200 and s = {30, 40, 0}, Left gives {-200, 40, 0} and
    // MiddleLeft gives {-200, 0, 0}.
    switch (animation.Move.direction) {
        case Direction::Left: return {-a, s.y, s.z};
        case Direction::Right: return {a, s.y, s.z};
        case Direction::Top: return {s.x, b, s.z};
        case Direction::Bottom: return {s.x, -b, s.z};
        case Direction::TopLeft: return {-a, b, s.z};
        case Direction::TopCenter: return {0.0f, b, s.z};
        case Direction::TopRight: return {a, b, s.z};
        case Direction::MiddleLeft: return {-a, 0.0f, s.z};
        case Direction::MiddleCenter: return {0.0f, 0.0f, s.z};
        case Direction::MiddleRight: return {a, 0.0f, s.z};
        case Direction::BottomLeft: return {-a, -b, s.z};
        case Direction::BottomCenter: return {0.0f, -b, s.z};
        case Direction::BottomRight: return {a, -b, s.z};
        // Taken as it stands: neither the resting position nor the rectangle's size plays a part,
        // and z comes from the record too.
        case Direction::CustomPosition: return animation.Move.customPosition;
    }
    return {0.0f, 0.0f, 0.0f};
}

}  // namespace orvo::UITween
