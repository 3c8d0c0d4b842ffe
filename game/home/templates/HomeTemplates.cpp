/*
 * Passes the builder function itself, not a built template, to the catalogue under the text of the
 * panel's PanelName.
 */
#include "game/home/templates/HomeTemplates.h"

#include "game/core/ui/PanelName.h"
#include "game/home/templates/DecoRoomPanelTemplate.h"

#include <string>

namespace orvo {

void RegisterHomeTemplates(engine::AssetCatalogue& catalogue) {
    catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::DecoRoomPanel)), BuildDecoRoomPanelTemplate);
}

}  // namespace orvo
