/*
 * Gives the catalogue one builder function per story panel, keyed by the text of the panel's
 * PanelName value. Taking the key from PanelNameText keeps it equal to what other code gets for
 * the same enum value. The builders are handed over as functions and not run here.
 */
#include "game/story/templates/StoryTemplates.h"

#include "game/core/ui/PanelName.h"
#include "game/story/templates/EpUnlockPanelTemplate.h"
#include "game/story/templates/EpisodesPanelTemplate.h"
#include "game/story/templates/FavorabilityPanelTemplate.h"
#include "game/story/templates/GameCompletedPanelTemplate.h"
#include "game/story/templates/PlotPromptPanelTemplate.h"

#include <string>

namespace orvo {

void RegisterStoryTemplates(engine::AssetCatalogue& catalogue) {
    // Nothing here catches the error for a taken key, so the registrations made before it stay in
    // the catalogue.
    catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::PlotPromptPanel)), BuildPlotPromptPanelTemplate);
    catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::FavorabilityPanel)), BuildFavorabilityPanelTemplate);
    catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::GameCompletedPanel)), BuildGameCompletedPanelTemplate);
    catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::EpUnlockPanel)), BuildEpUnlockPanelTemplate);
    catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::EpisodesPanel)), BuildEpisodesPanelTemplate);
    catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::EpisodesListPanel)), BuildEpisodesListPanelTemplate);
}

}  // namespace orvo
