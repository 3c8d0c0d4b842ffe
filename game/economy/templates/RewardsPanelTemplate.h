#pragma once
// The reward popup (catalogue key "RewardsPanel"): a dimmed screen with a board holding the title, the
// row of rewards (icon and amount each, side by side) and the OK button. Layer 3, over the shop and the
// other popups of layer 2.
#include "engine/core/Object.h"

namespace orvo {

inline constexpr int kRewardsPanelLayer = 3;
inline constexpr int kRewardsPanelOrder = 20;

engine::Object& BuildRewardsPanelTemplate();

}  // namespace orvo
