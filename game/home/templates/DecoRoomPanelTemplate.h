#pragma once
// The furnishing panel's template "DecoRoomPanel": the three sliding layers with their entry templates,
// the room progress box and the room reward sheet.
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Object.h"

namespace orvo {

inline constexpr int kDecoRoomPanelLayer = 0;  // below the wallet bar and the popups
inline constexpr int kDecoRoomPanelOrder = 0;

engine::Object& BuildDecoRoomPanelTemplate();

}  // namespace orvo
