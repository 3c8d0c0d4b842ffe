/*
 * Records a rectangle's resting pose and builds the entrance that leads back to it. The capture
 * has to come before the first Show, because Show writes start values onto the rectangle and a
 * later capture would take those as the resting pose.
 */
#include "game/core/ui/UITween/UIView.h"

#include "engine/core/Object.h"
#include "engine/tween/TweenRunner.h"
#include "game/core/ui/UITween/UIAnimator.h"

#include <cmath>

namespace orvo::UITween {
namespace {

// fmod keeps the sign of its input, so negative results are shifted up: -90 becomes 270, and 450
// becomes 90.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped;
}

}  // namespace

void UIView::OnBeforeFirstFrame() {
    const auto* rect = object().GetComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    originPosition = rect->anchoredPosition3D();
    const engine::Vec3 euler = rect->localEulerAngles();
    originRotation = {Wrap360(euler.x), Wrap360(euler.y), Wrap360(euler.z)};
    originScale = rect->localScale();
}

engine::Sequence UIView::Show() {
    engine::Sequence sequence = engine::TweenRunner::Main().CreateSequence(engine::Handle<engine::HandleTarget>(this));
    if (UIAnimator::IgnoreTimescale) sequence.SetUpdate(engine::UpdateType::Unscaled);
    auto* rect = object().GetComponent<engine::RectTransform>();
    // Without a rectangle the sequence stays empty but is still returned, so a caller can attach
    // its completion callback as usual.
    if (rect == nullptr) return sequence;
    const UIAnimation& show = showAnimation;
    sequence.Append(UIAnimator::Move(*rect, show, UIAnimator::GetToPositionByDirection(*rect, show, originPosition),
                                     originPosition));
    // Join starts a part together with the one appended before it, so Move goes first, even when
    // it is disabled and empty.
    sequence.Join(UIAnimator::Rotate(*rect, show, show.Rotate.rotateFrom, originRotation));
    sequence.Join(UIAnimator::Scale(*rect, show, show.Scale.scaleFrom, originScale));
    sequence.Join(UIAnimator::Fade(*rect, show, show.Fade.direction, 1.0f));
    return sequence;
}

}  // namespace orvo::UITween
