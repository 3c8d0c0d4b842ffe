#pragma once
// The plot-prompt banner (catalogue key "PlotPromptPanel"): a full-width strip across the middle of the
// screen with its caption, over the play area and under the pause menu; it takes no taps.
#include "engine/core/Object.h"

namespace orvo {

inline constexpr int kPlotPromptPanelLayer = 1;
inline constexpr int kPlotPromptPanelOrder = 0;

engine::Object& BuildPlotPromptPanelTemplate();

}  // namespace orvo
