#pragma once
// The wallet bar (catalogue key "CurrencyPanel"): the star, cash and gem counters along the top edge,
// each with its icon (where bursts fly to) and number, the "+" button that opens the shop, the burst
// template and the pool of idle bursts. Layer 1 (the play bar), order 0: below the pause button.
#include "engine/core/Object.h"

namespace orvo {

inline constexpr int kCurrencyPanelLayer = 1;
inline constexpr int kCurrencyPanelOrder = 0;
// Seconds a burst flies, on real time (a gain in a popup that pauses the game still lands).
inline constexpr float kCurrencyBurstSeconds = 1.0f;

engine::Object& BuildCurrencyPanelTemplate();

}  // namespace orvo
