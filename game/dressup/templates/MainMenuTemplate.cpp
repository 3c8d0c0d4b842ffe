#include "game/dressup/templates/MainMenuTemplate.h"

#include "engine/assets/Resources.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Transform.h"
#include "game/core/boot/LoadAssetManager.h"
#include "game/core/templates/TemplateKit.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/dressup/BePrettyController.h"
#include "game/dressup/MainMenuController.h"
#include "game/dressup/templates/BePrettyCardPanelTemplate.h"
#include "game/dressup/templates/MainMenuPanelTemplate.h"
#include "game/story/AllTimelineController.h"
#include "game/dressup/templates/ClosetStageTemplate.h"
#include "game/dressup/templates/ClothChangingPanelTemplate.h"
#include "game/dressup/templates/HeroineRigTemplate.h"
#include "game/dressup/templates/WearableTemplates.h"

#include <memory>

namespace orvo {
namespace {

// A makeover cut-scene: the makeover camera for its length, and the end signal at its end.
std::shared_ptr<const engine::TimelineAsset> MakeoverTimeline(const std::string& name, double seconds) {
    engine::json::Json content = {
        {"name", name},
        {"duration", seconds},
        {"tracks",
         {{{"name", "Camera"},
           {"kind", "camera"},
           {"clips", {{{"start", 0}, {"duration", seconds}, {"camera", kMakeoverCameraName}}}}},
          {{"name", "Signals"},
           {"kind", "signal"},
           {"signals", {{{"time", seconds}, {"method", BePrettyController::kEndSignal}}}}}}}};
    return std::make_shared<const engine::TimelineAsset>(engine::TimelineAsset::FromJson(content, "MainMenuController/" + name));
}

engine::PlayableDirector& Director(engine::Object& parent, const std::string& name, double seconds, engine::WrapMode wrap) {
    engine::Object& object = engine::Object::Create(name, &parent);
    auto& director = object.AddComponent<engine::PlayableDirector>();
    director.duration = seconds;
    director.wrapMode = wrap;
    return director;
}

}  // namespace

BePrettyController& BuildBePrettyStage(engine::Object& parent) {
    engine::Object& stage = engine::Object::Create("BePretty", &parent);
    stage.AddComponent<AllTimelineController>();
    auto& controller = stage.AddComponent<BePrettyController>();
    // Shown only by the makeover timelines' camera tracks (they show a camera whatever its object's state).
    engine::Object& camera = engine::Object::Create(kMakeoverCameraName, &stage);
    camera.AddComponent<engine::VirtualCamera>().SetPriority(1);
    camera.SetActive(false);
    controller.idleTimeline = Director(stage, "BePretty Idle", 2.0, engine::WrapMode::Loop);
    const auto makeover = [&](const std::string& name) -> engine::PlayableDirector& {
        engine::PlayableDirector& director = Director(stage, name, kMakeoverSeconds, engine::WrapMode::None);
        director.SetAsset(MakeoverTimeline(name, kMakeoverSeconds));
        return director;
    };
    controller.teethTimeline = makeover("Makeover Teeth");
    controller.acneTimeline = makeover("Makeover Acne");
    controller.glassesTimeline = makeover("Makeover Glasses");
    return controller;
}

engine::Object& BuildMainMenuTemplate(const ClosetStageContent& closet) {
    using namespace templates;
    engine::Object& root = engine::Object::CreateTemplate("MainMenuController");
    auto& controller = root.AddComponent<MainMenuController>();
    // The heroine wears the player's saved look from the scene's first frame.
    engine::Object& heroine = BuildHeroineRig(root);
    controller.mainOvrin = heroine;

    // The hub's view; it waits under the closet's cameras while the closet is open.
    engine::Object& hubCamera = engine::Object::Create("Hub Camera", &root);
    hubCamera.AddComponent<engine::Transform>();
    controller.mainCamera = hubCamera.AddComponent<engine::VirtualCamera>();
    engine::Object& idle = engine::Object::Create("Hub Idle Timeline", &root);
    auto& idleDirector = idle.AddComponent<engine::PlayableDirector>();
    idleDirector.duration = 2.0;
    idleDirector.wrapMode = engine::WrapMode::Loop;
    controller.idleTimeline = idleDirector;
    controller.bePretty = BuildBePrettyStage(root);

    // Every entry into the main scene starts in the closet, whose exit goes back to the story.
    controller.cloth = &BuildClosetStage(root, heroine, closet);

    // The main scene's own screen: the closet view's way to the hub.
    engine::Object& canvasObject = engine::Object::Create("Main Menu", &root);
    AddScreenCanvas(canvasObject);
    engine::Button& home = MakeTermButton(canvasObject, "Home", {1.0f, 1.0f}, {-150.0f, -260.0f}, {240.0f, 110.0f},
                                          "MainMenu/Home");
    controller.homeButton = home;
    for (const auto& [name, build] : mainSceneStages) {
        if (build) build(root);
    }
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
    catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::MainMenuPanel)), BuildMainMenuPanelTemplate);
    catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::BePrettyCardPanel)), BuildBePrettyCardPanelTemplate);
}

}  // namespace orvo
