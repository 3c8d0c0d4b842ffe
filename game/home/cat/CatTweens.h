/*
 * Builds tweens on the main runner from a getter, a setter, an end value and a duration in
 * seconds. Each tween is registered under a handle to the component it changes, and KillTweens
 * uses that same handle to find them. The helpers do not stop earlier tweens, so a caller
 * replacing a running one has to kill it first.
 */
#pragma once
// The few tween shapes the cat room's UI uses, each owned by the component it moves so that a destroyed
// panel takes its tweens with it. Game time unless the caller changes it.
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace orvo::KeepCat {

inline engine::Tween MoveAnchored3D(engine::RectTransform& rect, engine::Vec3 to, float seconds) {
    // The lambdas outlive this call, so they capture a pointer by value; it is usable only while
    // the component exists, which is why the component is also the tween's owner.
    engine::RectTransform* target = &rect;
    return engine::TweenRunner::Main().To(
        engine::Handle<engine::HandleTarget>(target), [target] { return target->anchoredPosition3D(); },
        [target](const engine::Vec3& value) { target->SetAnchoredPosition3D(value); }, to, seconds);
}

inline engine::Tween MoveAnchoredY(engine::RectTransform& rect, float to, float seconds) {
    engine::RectTransform* target = &rect;
    return engine::TweenRunner::Main().To(
        engine::Handle<engine::HandleTarget>(target), [target] { return target->anchoredPosition3D().y; },
        [target](float value) {
            // The position is read again at each update and only y is replaced, so x and z may be
            // changed by other code meanwhile: at (5, 0, 2) a value of 30 writes (5, 30, 2).
            engine::Vec3 position = target->anchoredPosition3D();
            position.y = value;
            target->SetAnchoredPosition3D(position);
        },
        to, seconds);
}

// One number drives all three axes, so a `to` of 1.2 ends at (1.2, 1.2, 1.2) even from an uneven
// scale.
inline engine::Tween Scale(engine::RectTransform& rect, float to, float seconds) {
    engine::RectTransform* target = &rect;
    return engine::TweenRunner::Main().To(
        engine::Handle<engine::HandleTarget>(target), [target] { return target->localScale(); },
        [target](const engine::Vec3& value) { target->SetLocalScale(value); }, engine::Vec3{to, to, to}, seconds);
}

inline engine::Tween Fade(engine::CanvasGroup& group, float to, float seconds) {
    engine::CanvasGroup* target = &group;
    return engine::TweenRunner::Main().To(
        engine::Handle<engine::HandleTarget>(target), [target] { return target->alpha(); },
        [target](float value) { target->SetAlpha(value); }, to, seconds);
}

inline engine::Tween SliderValue(engine::Slider& slider, float to, float seconds) {
    engine::Slider* target = &slider;
    return engine::TweenRunner::Main().To(
        engine::Handle<engine::HandleTarget>(target), [target] { return target->value(); },
        [target](float value) { target->SetValue(value); }, to, seconds);
}

// Stops every tween owned by `target`, without running their completions.
template <class T>
void KillTweens(T& target) {
    // Ownership is per component, not per property: on one RectTransform this ends a running move
    // and a running scale together.
    engine::TweenRunner::Main().Kill(engine::Handle<engine::HandleTarget>(&target));
}

}  // namespace orvo::KeepCat
