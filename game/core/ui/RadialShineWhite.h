#pragma once
// RadialShineWhite: a shine behind a reward or a button that turns forever, one full turn every 5 s of
// real time (it keeps turning while the game is paused). Each time it is enabled it starts again from
// no rotation.
#include "engine/core/Behaviour.h"

namespace orvo {

class RadialShineWhite : public engine::Cloneable<RadialShineWhite, engine::Behaviour> {
public:
    static constexpr float kTurnSeconds = 5.0f;

    void OnEnabled() override;
};

}  // namespace orvo
