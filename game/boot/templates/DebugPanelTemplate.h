#pragma once
// The developer panel (catalogue key "DebugPanel"): a fold toggle in the lower-left corner and, above the
// game, the body: the command buttons (their labels are the state texts the panel writes), the language
// and drama pickers with their step buttons, the episode list, the tester's two buttons and the frame and
// memory figures. The automated choice tester and the figures run on the panel's own object, so they go
// on while the body is folded. Layer 4, under the no-network screen.
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Object.h"

namespace orvo {

inline constexpr int kDebugPanelLayer = 4;
inline constexpr int kDebugPanelOrder = -10;

engine::Object& BuildDebugPanelTemplate();
// Registers it under "DebugPanel"; std::logic_error when the key is taken.
void RegisterDebugPanelTemplate(engine::AssetCatalogue& catalogue);

}  // namespace orvo
