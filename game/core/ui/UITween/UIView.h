#pragma once
// UIView: a UI rectangle that knows how it enters. Before its first frame it captures its resting pose
// (anchored position, rotation, scale); Show() plays the show animation's four parts together, from
// the records' start values to that pose, and returns the sequence. Hide() plays nothing.
// The show fade goes from the fade record's own value (`direction`) to fully opaque.
#include "engine/core/Behaviour.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenRunner.h"
#include "game/core/ui/UITween/UIAnimation.h"

namespace orvo::UITween {

class UIView : public engine::Cloneable<UIView, engine::Behaviour> {
public:
    UIAnimation showAnimation;
    UIAnimation hideAnimation;
    engine::Vec3 originPosition{0.0f, 0.0f, 0.0f};
    engine::Vec3 originRotation{0.0f, 0.0f, 0.0f};
    engine::Vec3 originScale{1.0f, 1.0f, 1.0f};

    engine::Sequence Show();
    void Hide() {}

    void OnBeforeFirstFrame() override;
};

}  // namespace orvo::UITween
