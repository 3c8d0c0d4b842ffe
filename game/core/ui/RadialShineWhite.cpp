/*
 * Enabling the object starts an endless tween on its RectTransform; without one nothing happens.
 */
#include "game/core/ui/RadialShineWhite.h"

#include "engine/core/Object.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/RectTransform.h"

namespace orvo {

void RadialShineWhite::OnEnabled() {
    auto* rect = object().GetComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    engine::TweenRunner& runner = engine::TweenRunner::Main();
    const engine::Handle<engine::HandleTarget> target(rect);
    // Goes first, so a tween left from an earlier enabling cannot run beside the new one.
    runner.Kill(target);
    rect->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    // From 0 to -360 in 5 s is a steady 72 degrees a second, and the restart is unseen because
    // both ends look the same.
    runner
        .Rotate(target, [rect] { return rect->localEulerAngles(); },
                [rect](const engine::Vec3& euler) { rect->SetLocalEulerAngles(euler); }, {0.0f, 0.0f, -360.0f},
                kTurnSeconds, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetUpdate(engine::UpdateType::Unscaled);
}

}  // namespace orvo
