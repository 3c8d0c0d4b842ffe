/*
 * Binds the core's template builders to the names they are instantiated by, passing the builders
 * as functions and not calling them here.
 */
#include "game/core/templates/CoreTemplates.h"

#include "game/core/templates/BuiltInTemplates.h"
#include "game/core/templates/GameSettingsPanelTemplate.h"
#include "game/core/templates/GuideMaskTemplate.h"
#include "game/core/templates/MessageBoxPanelTemplate.h"
#include "game/core/templates/NetworkDetectionPanelTemplate.h"
#include "game/core/templates/UIManagerTemplate.h"
#include "game/core/templates/WelcomePanelTemplate.h"
#include "game/core/ui/PanelName.h"
#include "game/core/ui/UIManager.h"

#include <string>

namespace orvo {

void RegisterCoreTemplates(engine::AssetCatalogue& catalogue) {
    BuiltInTemplates::Register(UIManager::kRootPath, BuildUIManagerTemplate);
    // A repeated path is replaced in BuiltInTemplates, but a repeated key makes the catalogue
    // throw, so a second call with the same catalogue stops here with the UI root's entry already
    // replaced.
    catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::GameSettingsPanel)),
                               BuildGameSettingsPanelTemplate);
    // Registered by path because CreateGuideCanvas instantiates it through BuiltInTemplates.
    BuiltInTemplates::Register(kGuideCanvasPath, BuildGuideCanvasTemplate);
    catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::MessageBoxPanel)), BuildMessageBoxPanelTemplate);
    catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::NetworkDetectionPanel)),
                               BuildNetworkDetectionPanelTemplate);
    catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::WelcomePanel)), BuildWelcomePanelTemplate);
}

}  // namespace orvo
