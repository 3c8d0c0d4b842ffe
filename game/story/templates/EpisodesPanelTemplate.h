#pragma once
// The templates of the story selection (EpisodesPanel: the carousel band, the drama and link cover
// templates, the row of page dots, the close and mail buttons) and of the legacy story list
// (EpisodesListPanel), which nothing in the game opens.
#include "engine/core/Object.h"

namespace orvo {

// Over the main menu's hub, on the popups' layer, below the shop and the popups.
inline constexpr int kEpisodesPanelLayer = 2;
inline constexpr int kEpisodesPanelOrder = 0;
inline constexpr float kEpisodeCoverWidth = 600.0f;
inline constexpr float kEpisodeCoverSpacing = 60.0f;

engine::Object& BuildEpisodesPanelTemplate();
engine::Object& BuildEpisodesListPanelTemplate();

}  // namespace orvo
