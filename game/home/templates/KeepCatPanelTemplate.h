#pragma once
// The cat room panel's template: the HUD, the function bar, the category list, the item list and the
// eight item lists with their prices. Registered under the panel's name with the other cat room
// templates (RegisterCatRoomTemplates).
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Object.h"

namespace orvo {

// Below the wallet bar and the popups; above the main scene's own canvas.
inline constexpr int kKeepCatPanelLayer = 0;
inline constexpr int kKeepCatPanelOrder = 20;

engine::Object& BuildKeepCatPanelTemplate();

// The cat room's templates in `catalogue`. std::logic_error when a key is already registered.
void RegisterCatRoomTemplates(engine::AssetCatalogue& catalogue);

}  // namespace orvo
