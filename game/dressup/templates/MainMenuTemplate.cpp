#include "game/dressup/templates/MainMenuTemplate.h"

#include "engine/assets/Resources.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Transform.h"
#include "game/core/boot/LoadAssetManager.h"
#include "game/dressup/MainMenuController.h"
#include "game/dressup/templates/ClosetStageTemplate.h"
#include "game/dressup/templates/ClothChangingPanelTemplate.h"
#include "game/dressup/templates/HeroineRigTemplate.h"
#include "game/dressup/templates/WearableTemplates.h"

#include <memory>

namespace orvo {

engine::Object& BuildMainMenuTemplate(const ClosetStageContent& closet) {
    engine::Object& root = engine::Object::CreateTemplate("MainMenuController");
    auto& controller = root.AddComponent<MainMenuController>();
    // The heroine wears the player's saved look from the scene's first frame.
    engine::Object& heroine = BuildHeroineRig(root);

    // The hub's view; it waits under the closet's cameras while the closet is open.
    engine::Object& hubCamera = engine::Object::Create("Main Camera", &root);
    hubCamera.AddComponent<engine::Transform>();
    controller.mainCamera = &hubCamera.AddComponent<engine::VirtualCamera>();

    // Every entry into the main scene starts in the closet, whose exit goes back to the story.
    controller.cloth = &BuildClosetStage(root, heroine, closet);
    return root;
}

void RegisterMainMenuTemplate(engine::AssetCatalogue& catalogue) {
    // The heroine's wearables are content the manifest declares with this kind.
    RegisterWearableBuilder(catalogue);
    RegisterClothChangingPanelTemplate(catalogue);
    // Read now, so that a fault in the closet's content stops the start-up with the file named.
    auto closet = std::make_shared<const ClosetStageContent>(
        engine::Resources::Load<ClosetStageContent>(ClosetStageContent::kResourcePath));
    catalogue.RegisterTemplate(LoadAssetManager::TimelinePath(LoadAssetManager::kHomeFolder, "MainMenuController"),
                               [closet]() -> engine::Object& { return BuildMainMenuTemplate(*closet); });
}

}  // namespace orvo
