#pragma once
// The cat room's heads-up display (meters, level bar, bubbles, reward sheet), built under the cat room
// panel's template (or, in tests, under any rectangle).
#include "engine/core/Object.h"
#include "game/home/cat/RewardPanel.h"

namespace orvo {

KeepCat::RewardPanel& BuildRewardPanel(engine::Object& parent);

}  // namespace orvo
