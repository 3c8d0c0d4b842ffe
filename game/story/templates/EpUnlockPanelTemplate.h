#pragma once
// The template of the episode unlock gate (EpUnlockPanel): a dimmed backdrop over the whole screen, the
// heroine's picture, the gem offer with its price and the player's balance, the video offer, and the
// developers' close button.
#include "engine/core/Object.h"

namespace orvo {

// On the popups' layer, below the shop, which the gem offer opens over the gate when gems are short.
inline constexpr int kEpUnlockPanelLayer = 2;
inline constexpr int kEpUnlockPanelOrder = 5;

engine::Object& BuildEpUnlockPanelTemplate();

}  // namespace orvo
