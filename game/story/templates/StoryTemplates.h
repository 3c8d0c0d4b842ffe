#pragma once
// Registration of the story's panel templates, called once at start-up after the asset catalogue exists
// (see game/core/templates/CoreTemplates.h for how templates are reached).
#include "engine/assets/AssetCatalogue.h"

namespace orvo {

// The story's panels in `catalogue` (PlotPromptPanel, FavorabilityPanel, GameCompletedPanel, EpUnlockPanel,
// EpisodesPanel, EpisodesListPanel). std::logic_error when a key is already registered.
void RegisterStoryTemplates(engine::AssetCatalogue& catalogue);

}  // namespace orvo
