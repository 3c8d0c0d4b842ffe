#pragma once
// The ad overlays (catalogue keys "ADBubblePanel" and "AdCountDownPanel"): neither has a background, so
// taps that miss the coin or the badge reach the screen below. The bubble is a coin button with a
// spinning coin image; the break a badge at the left edge with the seconds left. Layer 1 with the wallet
// bar, under every popup.
#include "engine/core/Object.h"

namespace orvo {

inline constexpr int kAdOverlaysLayer = 1;
inline constexpr int kADBubblePanelOrder = 5;
inline constexpr int kAdCountDownPanelOrder = 6;

engine::Object& BuildADBubblePanelTemplate();
engine::Object& BuildAdCountDownPanelTemplate();

}  // namespace orvo
