#pragma once
// The closet panel's template "ClothChangingPanel": the exit and view buttons along the top, the
// requirement box, and the six categories, each a scrolling list of items on the right and a button bar
// along the bottom (back, the owned counter, the unlock button, next).
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Object.h"

namespace orvo {

// Under every other panel: the wallet bar, the shop and the popups draw over the closet.
inline constexpr int kClothChangingPanelLayer = 0;
inline constexpr int kClothChangingPanelOrder = 10;

engine::Object& BuildClothChangingPanelTemplate();
void RegisterClothChangingPanelTemplate(engine::AssetCatalogue& catalogue);

}  // namespace orvo
