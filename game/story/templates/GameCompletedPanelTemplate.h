#pragma once
// The end-of-episode screen (catalogue key "GameCompletedPanel"): a dimmed full screen (so nothing of
// the episode below takes a tap) with the episode count, the reward block (star, cash and gem counters,
// the chest with its progress pips), the multiplier slider, the collect / collect-with-video buttons,
// the continue button that replaces them after a video, and the story-selection button.
//
// Button labels are localisation terms: "Collect", "CollectVideo", "Continue", "Story"; the title is
// "EpisodeCompleted". The multiplier slider runs from 1 to 5, so the video pays x1 to x4 over equal
// stretches of the swing and x5 at its very top.
#include "engine/core/Object.h"

namespace orvo {

inline constexpr int kGameCompletedPanelLayer = 2;  // the popups' layer, above the wallet bar
inline constexpr int kGameCompletedPanelOrder = 0;
inline constexpr float kGameCompletedSliderMin = 1.0f;
inline constexpr float kGameCompletedSliderMax = 5.0f;

engine::Object& BuildGameCompletedPanelTemplate();

}  // namespace orvo
