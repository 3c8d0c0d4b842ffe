#pragma once
// The shop (catalogue key "ShopPanel"): a dimmed screen with a board holding the title, the close button
// and a vertical scroll view whose content stacks the sections, in content-child order:
//     0 the daily gem video     1 a divider               2 the gem trades' title   3 gems for cash
//     4 the stars' title        5 the star offers         6 the wheel's title       7 the lucky wheel
// The section rule of the shop scrolls to children 0, 3, 5 and 7. Layer 2 with the other popups, above
// the wallet bar, below the reward popup.
#include "engine/core/Object.h"

namespace orvo {

inline constexpr int kShopPanelLayer = 2;
inline constexpr int kShopPanelOrder = 10;

engine::Object& BuildShopPanelTemplate();

}  // namespace orvo
