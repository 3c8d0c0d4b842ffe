#include "game/dressup/templates/MainMenuTemplate.h"

#include "engine/ui/LocalizedText.h"
#include "game/core/boot/LoadAssetManager.h"
#include "game/core/templates/TemplateKit.h"
#include "game/dressup/MainMenuController.h"
#include "game/dressup/templates/HeroineRigTemplate.h"
#include "game/dressup/templates/WearableTemplates.h"

namespace orvo {

engine::Object& BuildMainMenuTemplate() {
    using namespace templates;
    engine::Object& root = engine::Object::CreateTemplate("MainMenuController");
    auto& controller = root.AddComponent<MainMenuController>();
    // The heroine wears the player's saved look from the scene's first frame.
    BuildHeroineRig(root);

    // The hub's own screen is not built yet; until then its story button is all it offers.
    engine::Object& canvasObject = engine::Object::Create("Main Menu", &root);
    AddScreenCanvas(canvasObject);
    engine::Object& hub = engine::Object::Create("Hub", &canvasObject);
    AddStretchedRect(hub);
    MakeText(hub, "Note", {0.5f, 0.5f}, {0.0f, 200.0f}, {900.0f, 200.0f},
             "The closet, the house and the cat are not part of this build yet.")
        .object()
        .AddComponent<engine::LocalizedText>("MainMenu/NotBuilt");
    engine::Button& play = MakeButton(hub, "Play", {0.5f, 0.5f}, {0.0f, -200.0f}, {500.0f, 120.0f}, "Continue the story");
    play.object().child(0).AddComponent<engine::LocalizedText>("MainMenu/ContinueStory");
    controller.playButton = play;
    return root;
}

void RegisterMainMenuTemplate(engine::AssetCatalogue& catalogue) {
    // The heroine's wearables are content the manifest declares with this kind.
    RegisterWearableBuilder(catalogue);
    catalogue.RegisterTemplate(LoadAssetManager::TimelinePath(LoadAssetManager::kHomeFolder, "MainMenuController"),
                               BuildMainMenuTemplate);
}

}  // namespace orvo
