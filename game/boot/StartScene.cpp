#include "game/boot/StartScene.h"

#include "game/core/GA_RemoteConfigs.h"
#include "game/boot/GameManager.h"
#include "game/boot/templates/InitLoadingPanelTemplate.h"
#include "game/economy/crosspromote/DownloadGitAssets.h"

#include <utility>

namespace orvo {

GameManager& StartScene::Build(const StartSceneOptions& options) {
    engine::Object& root = engine::Object::Create("Game Manager");
    auto& manager = root.AddComponent<GameManager>();
    manager.isDebug = options.isDebug;

    engine::Object& remote = engine::Object::Create("GA_RemoteConfigs", &root);
    manager.ga_RemoteConfigs = &remote.AddComponent<GA_RemoteConfigs>();

    engine::Object& sdks = engine::Object::Create("Sdks", &root);
    for (const StartSceneOptions::SdkFactory& factory : options.sdks) manager.sdks.emplace_back(&factory(sdks));

    // The cross-promotion downloads begin at launch, so the end screen and the series list find their
    // catalogues ready; the downloader lives for the run.
    if (DownloadGitAssets::Find() == nullptr) DownloadGitAssets::Load();
    return manager;
}

void StartScene::Register(engine::SceneManager& scenes, StartSceneOptions options) {
    RegisterInitLoadingPanelTemplate();
    scenes.Register(kName, [options = std::move(options)](engine::Scene&) { Build(options); });
}

}  // namespace orvo
