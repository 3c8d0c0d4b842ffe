#pragma once
// The hub panel's template "MainMenuPanel": the bar of four lock-look buttons at the bottom (story,
// closet, house, cat), the story-selection group on the left, the play group on the right and the
// makeover group (with its wiggling notice) above the story selection.
#include "engine/core/Object.h"

namespace orvo {

inline constexpr int kMainMenuPanelLayer = 0;  // under the wallet bar and the pause button
inline constexpr int kMainMenuPanelOrder = 0;

engine::Object& BuildMainMenuPanelTemplate();

}  // namespace orvo
