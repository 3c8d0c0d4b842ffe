/*
 * Wires the scene switch into the core at start-up. Install registers the story scene, two
 * templates and the content builders, then fills the function slots through which core code
 * reaches the asset manager, the scene controller and the loading screen. Each slot holds a lambda
 * that captures nothing and looks up its target when called, so filling the slots touches none of
 * those objects.
 */
#include "game/boot/scene/SceneSwitch.h"

#include "game/core/GameSettingsHooks.h"
#include "game/core/boot/LoadAssetManager.h"
#include "game/core/boot/StartUpServices.h"
#include "game/boot/scene/LoadingPanel.h"
#include "game/boot/templates/LoadingPanelTemplate.h"
#include "game/dressup/templates/MainMenuTemplate.h"
#include "game/story/EpisodeScene.h"
#include "game/story/SceneController.h"
#include "game/story/templates/EpisodeTemplates.h"

#include <utility>

namespace orvo {

// Plain assignments: a repeated call replaces each slot with an equivalent one, unlike the
// registrations in Install, which reject a second run.
void SceneSwitch::InstallSeams() {
    StartUpServices::preloadMainMenu = [](const std::string& dramaName, StartUpServices::Done done) {
        LoadAssetManager::I().PreloadMainMenu(dramaName, std::move(done));
    };
    StartUpServices::preloadAssetAsync = [](const std::string& dramaName, const SceneData& sceneData,
                                            StartUpServices::Done done, std::function<void(float)> progress) {
        LoadAssetManager::I().PreloadAssetAsync(dramaName, sceneData, std::move(done), std::move(progress));
    };
    StartUpServices::instantiate = [](StartUpServices::Done done) { LoadAssetManager::I().Instantiate(done); };
    StartUpServices::keepSceneController = [] { SceneController::OnDontDestroyOnLoad(); };
    StartUpServices::moveSceneController = [] { SceneController::MoveToActiveScene(); };
    GameSettingsHooks::useEpisodeLoadingStyle = [] {
        LoadingPanel::loadingPanelStyle = LoadingPanel::LoadingPanelStyle::EpisodePanel;
    };
}

void SceneSwitch::Install(engine::SceneManager& scenes, engine::AssetCatalogue& catalogue) {
    EpisodeScene::Register(scenes);
    RegisterLoadingPanelTemplate(catalogue);
    RegisterEpisodeBuilders(catalogue);
    RegisterMainMenuTemplate(catalogue);
    // Comes last, so a registration that throws leaves the slots as they were.
    InstallSeams();
}

}  // namespace orvo
