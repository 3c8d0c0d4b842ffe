#include "game/dressup/templates/MainMenuTemplate.h"

#include "game/core/LoadAssetManager.h"
#include "game/dressup/MainMenuController.h"

namespace orvo {

engine::Object& BuildMainMenuTemplate() {
    engine::Object& root = engine::Object::CreateTemplate("MainMenuController");
    root.AddComponent<MainMenuController>();
    return root;
}

void RegisterMainMenuTemplate(engine::AssetCatalogue& catalogue) {
    catalogue.RegisterTemplate(LoadAssetManager::TimelinePath(LoadAssetManager::kHomeFolder, "MainMenuController"),
                               BuildMainMenuTemplate);
}

}  // namespace orvo
