#pragma once
// The favourability popup (catalogue key "FavorabilityPanel"): a card near the top-left of the screen
// with the actor's portrait, name and a heart, and the hearts' burst. It sits on the overlay layer below
// the loading screen, stays open for the whole run and takes no taps.
#include "engine/core/Object.h"

namespace orvo {

inline constexpr int kFavorabilityPanelLayer = 3;
inline constexpr int kFavorabilityPanelOrder = 0;

engine::Object& BuildFavorabilityPanelTemplate();

}  // namespace orvo
