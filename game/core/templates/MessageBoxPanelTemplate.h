#pragma once
// The toast overlay (catalogue key "MessageBoxPanel"): toasts start a little below the middle of the
// screen and rise 300 units; the overlay takes no taps. Top layer, above every other panel.
#include "engine/core/Object.h"

namespace orvo {

inline constexpr int kMessageBoxPanelLayer = 4;
inline constexpr int kMessageBoxPanelOrder = 100;

engine::Object& BuildMessageBoxPanelTemplate();

}  // namespace orvo
