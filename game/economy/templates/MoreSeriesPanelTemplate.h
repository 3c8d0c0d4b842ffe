#pragma once
// The more-series panel (catalogue key "MoreSeriesPanel"): a full screen of its own above the end
// screen, the selected series' background and large picture, its play or download button, and the horizontal list of series (one item template, copied per series).
#include "engine/core/Object.h"

namespace orvo {

inline constexpr int kMoreSeriesPanelLayer = 2;
inline constexpr int kMoreSeriesPanelOrder = 30;

engine::Object& BuildMoreSeriesPanelTemplate();

}  // namespace orvo
