#include "game/boot/scene/LoadingPanel.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerNotices.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/i18n/Localizer.h"
#include "game/boot/GameManager.h"
#include "game/core/RunStop.h"
#include "game/core/boot/LoadAssetManager.h"
#include "game/core/boot/LoadPrefabUtil.h"
#include "game/core/boot/StartUpServices.h"
#include "game/core/data/DataManager.h"
#include "game/core/scene/LoadingCallback.h"
#include "game/core/ui/UIManager.h"
#include "game/story/SceneController.h"
#include "game/story/SceneLoading.h"

namespace orvo {

// ---- the panel cycle -----------------------------------------------------------------------------------

void LoadingPanel::Init() {
    UIBase::Init();
    const engine::Handle<LoadingPanel> self(this);
    readyListener_ = LoadingCallback::LoadingEpisodeEnd.AddListener([self] {
        if (self) self->LoadingEpisodeEnd();
    });
}

void LoadingPanel::Show() {
    UIBase::Show();
    isLoadingEpisodeEnd = false;
    StartRoutine(LoadingEpisodeScene());
    if (StartUpServices::showBanner) StartUpServices::showBanner("Banner");
}

void LoadingPanel::Hide() { UIBase::Hide(); }

void LoadingPanel::OnDestroyed() {
    if (readyListener_ != 0) LoadingCallback::LoadingEpisodeEnd.RemoveListener(readyListener_);
    readyListener_ = 0;
}

// ---- the switch ----------------------------------------------------------------------------------------

engine::Routine LoadingPanel::LoadingEpisodeScene() {
    ++loadingCount;
    LoadAssetManager::I().Collect();
    SceneController::OnDontDestroyOnLoad();
    engine::SceneManager& scenes = engine::Runtime::Current().scenes();
    if (!scenes.IsRegistered(GameManager::kEpisodeScene)) {
        engine::Log::Error(std::string("LoadingPanel: the scene \"") + GameManager::kEpisodeScene +
                           "\" is not part of this build");
        co_return;
    }
    co_await engine::WaitFor(scenes.LoadSceneAsync(GameManager::kEpisodeScene));
    co_await engine::WaitSeconds{kAfterReloadSeconds};
    SceneController::MoveToActiveScene();
    ToLoading();
    loadingCount = 0;
}

void LoadingPanel::ToLoading() {
    if (stopConversation) stopConversation();
    isPreLoad = false;
    isCountDown = true;
    countDown = 0;
    UIManager::Close(PanelName::CurrencyPanel);
    UIManager::Close(PanelName::GameSettingsPanel);
    UIManager::Close(PanelName::EpUnlockPanel);

    PlayerData& player = DataManager::_playerData;
    NotSaveData& run = DataManager::_dontSaveData;
    const SceneDataNode* node = SceneLoading::GetEpisodeDepend();
    if (player.GetDramaSchedul() == nullptr) SceneLoading::SetCurrentlySceneNode();
    if (node == nullptr) node = SceneLoading::GetEpisodeDepend();

    if (run.isRequirement) {
        // The closet visit this episode asked for is over: go on to the episode itself.
        run.isRequirement = false;
    } else if (node != nullptr) {
        GameManager::ClothChangingData(*node);
        if (run.loadingScene == LoadingScene::Story && run.isRequirement) run.loadingScene = LoadingScene::MainMenu;
    }

    const engine::Handle<LoadingPanel> self(this);
    auto preloaded = [self] {
        if (self) self->PreloadAssetsCallback();
    };
    if (run.loadingScene == LoadingScene::MainMenu) {
        LoadAssetManager::I().PreloadMainMenu(player.dramaName, preloaded);
    } else if (node != nullptr) {
        LoadAssetManager::I().PreloadAssetAsync(player.dramaName, node->sceneData, preloaded, nullptr);
    } else {
        engine::Log::Error("LoadingPanel: the current drama \"" + player.dramaName + "\" has no episode to load");
    }
    run.isTutorialStop = true;
    DataManager::SaveData();
}

void LoadingPanel::EpisodeUnavailable() {
    // Every episode file was read at start-up, so this one changed on disk since, or cannot be read
    // now. Trying it again from the main scene would fail the same way and send the player round in
    // circles: the loading screen stays, the player is told which file and why, and the run ends.
    const PlayerData& player = DataManager::_playerData;
    const SceneDataNode* node = SceneLoading::GetEpisodeDepend();
    const std::string episode = node != nullptr ? node->sceneData.episode : std::string("?");
    std::string why = engine::AssetCatalogue::Exists()
                          ? engine::AssetCatalogue::Current().FailureOf(
                                LoadPrefabUtil::GetEpisodesTimelintPath(player.dramaName, episode))
                          : std::string();
    const engine::Localizer& texts = engine::Localizer::Shared();
    // The catalogue's reason names the file and its fault as they are; only our own words are translated.
    std::string shownWhy = why;
    if (why.empty()) {
        why = "its screen could not be built";
        shownWhy = texts.TranslateOr("Notice/EpisodeScreenNotBuilt", why);
    }
    const std::string reason = "the episode " + player.dramaName + " " + episode + " cannot be loaded: " + why;
    engine::Log::Error("LoadingPanel: " + reason);
    engine::PlayerNotices::Post(kContentNoticeKey, texts.Translate(std::string(kEpisodeUnavailableTerm)) + " " + shownWhy,
                                engine::NoticeLevel::Error);
    RunStop::Request(reason);
}

void LoadingPanel::OnUpdate() {
    if (isLoadingEpisodeEnd) {
        isLoadingEpisodeEnd = false;
        // A copy: the start operation may assign the next one while it runs.
        if (const auto play = LoadingCallback::EpisodePlay) play();
    }
    if (!isCountDown) return;
    countDown += engine::Time::Main().deltaTime();
    if (countDown >= kMinPreloadSeconds && isPreLoad) {
        isCountDown = false;
        NotSaveData& run = DataManager::_dontSaveData;
        if (!LoadAssetManager::I().timelinePreload && run.loadingScene == LoadingScene::Story) {
            EpisodeUnavailable();
            return;
        }
        LoadAssetManager::I().Instantiate([] {});
    }
}

}  // namespace orvo
