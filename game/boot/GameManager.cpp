/*
 * Drives the start-up as a chain in which each step starts the next through a callback or routine,
 * from the ads facade over the SDK reports and the first-screen preload to the load of "Episode".
 * Other subsystems are reached through optional hooks, tested before they are called, and the boot
 * bar's target moves through one of these, LoadingCallback::loadingProgress. Callbacks that need
 * the manager hold a handle to it and check that first. Two flags keep late SDK reports from
 * disturbing later steps: one lets the preload start once, the other freezes the bar's SDK target.
 */
#include "game/boot/GameManager.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/device/Device.h"
#include "engine/ui/Canvas.h"
#include "game/core/data/DataManager.h"
#include "game/boot/GamePreload.h"
#include "game/core/GameSettingsTool.h"
#include "game/core/scene/LoadingCallback.h"
#include "game/core/LocalizationManager.h"
#include "game/core/ManagementTool.h"
#include "game/core/boot/SetDialogueDatabase.h"
#include "game/core/boot/StartUpServices.h"
#include "game/core/templates/BuiltInTemplates.h"
#include "game/boot/templates/InitLoadingPanelTemplate.h"
#include "game/core/templates/GuideMaskTemplate.h"
#include "game/economy/templates/AppStoreReviewTemplate.h"
#include "game/core/ui/UIManager.h"
#include "game/story/DialogueAction.h"
#include "game/story/DramaObjectArrayData.h"
#include "game/story/SceneDataGraph.h"
#include "game/story/SceneLoading.h"

#include <algorithm>
#include <utility>

namespace orvo {
namespace {

// The boot bar lives on this layer of the UI root, above every panel layer the start-up opens.
constexpr int kLoadingPanelLayer = 4;

// Does nothing while the hook is empty, so a step may report before a bar exists or after it is
// gone. With isMinSpeed the bar keeps creeping once it has reached the target.
void Progress(float toValue, float speed, bool isMinSpeed) {
    if (LoadingCallback::loadingProgress) LoadingCallback::loadingProgress(toValue, speed, isMinSpeed);
}

}  // namespace

// ---- creation ------------------------------------------------------------------------------------------

void GameManager::OnCreated() {
    object().KeepAcrossLoads();
    // The order matters: the bar's canvas comes from the UI root, and the bar's Init fills the
    // progress hook, so a Progress call made any earlier would be lost.
    UIManager::Init();
    SetUpLoadingPanel();
    if (loadingPanel) loadingPanel->Init();
    Progress(5, 1, true);
    engine::Device::Instance().SetNeverSleep(true);
    ManagementTool::ConnectEventSystem();
    if (ga_RemoteConfigs) {
        ga_RemoteConfigs->Init();
        // The choice menu asks the remote switch whether gem-cost choices are offered; added, so that
        // listeners already there stay.
        DialogueAction::payChoiceValue.Add(&GA_RemoteConfigs::GetPayChoiceValue);
    }
}

// Prefers a bar that is already in a scene and builds one from the template only when there is
// none. A missing canvas is logged, but the bar is still instantiated, without a parent.
// loadingPanel can stay empty, so its users test it.
void GameManager::SetUpLoadingPanel() {
    if (auto* inScene = engine::Object::FindFirstOfType<InitLoadingPanel>()) {
        loadingPanel = inScene;
        return;
    }
    engine::Canvas* canvas = UIManager::GetCanvas(kLoadingPanelLayer);
    if (canvas == nullptr) engine::Log::Error("GameManager: the UI root has no canvas for the boot bar");
    engine::Object* parent = canvas != nullptr ? &canvas->object() : nullptr;
    engine::Object* bar = BuiltInTemplates::Instantiate(kInitLoadingPanelPath, parent);
    if (bar != nullptr) loadingPanel = bar->GetComponent<InitLoadingPanel>();
}

void GameManager::OnBeforeFirstFrame() {
    if (UIManager::IsInit()) {
        UIInitCallback();
    } else {
        const engine::Handle<GameManager> self(this);
        // The callback already waiting is moved into the new one and runs first, so the manager
        // joins the chain instead of displacing an earlier listener.
        UIManager::initCallback = [previous = std::move(UIManager::initCallback), self] {
            if (previous) previous();
            if (self) self->UIInitCallback();
        };
    }
    engine::Log::Info("游戏管理器初始化加载完成...");
}

// ---- the UI root is ready ------------------------------------------------------------------------------

void GameManager::UIInitCallback() {
    Init();
    CreateGuideCanvas();           // the tutorial mask's canvas, kept for the whole run
    CreateAppStoreReviewObject();  // the rating prompt, asked for by the end screen
    engine::Log::Info("GameManager初始化...");
    GameSettingsTool::AudioEnabled(DataManager::_gameData.isAudible);
    GameSettingsTool::VibrateEnabled(DataManager::_gameData.isVibrate);
    ConnectDialogueLanguage();  // the dialogue language follows the device language from here on
    Localization::LocalizationManager::Init();
    UIManager::PreloadPanel(PanelName::RewardsPanel);
    UIManager::PreloadPanel(PanelName::PlotPromptPanel);
    UIManager::PreloadPanel(PanelName::ShopPanel);
    // On a start outside the start scene the bar goes at once; SdkCallback tests the same flag and
    // then starts no preload.
    if (!GamePreload::isMainScene && loadingPanel) loadingPanel->Hide();
}

void GameManager::Init() {
    UIManager::Open(PanelName::FavorabilityPanel);
    Progress(10, 5, true);
    StartRoutine(WaitUserAuthority());
}

engine::Routine GameManager::WaitUserAuthority() {
    co_await engine::WaitSeconds{0.5f};
    InitAllSdk();
}

// ---- SDKs ----------------------------------------------------------------------------------------------

void GameManager::InitAllSdk() {
    if (!StartUpServices::initAds) {
        engine::Log::Warning("GameManager: no ads facade is installed; start-up waits for its report");
        return;
    }
    const engine::Handle<GameManager> self(this);
    StartUpServices::initAds(isDebug, [self] {
        if (self) self->AdsReady();
    });
}

// Gives each live wrapper the same callback, which does nothing once the manager is gone. With an
// empty list no wrapper would ever report, so a single report with an empty name is made here to
// get the preload started.
void GameManager::AdsReady() {
    const engine::Handle<GameManager> self(this);
    const SdkBase::Callback report = [self](const std::string& name) {
        if (self) self->SdkCallback(name);
    };
    for (const engine::Handle<SdkBase>& sdk : sdks) {
        if (sdk) sdk->Init(report);
    }
    if (sdks.empty()) SdkCallback("");
}

// Maps the reports onto the stretch of the bar from 10 to 30. With 4 wrappers the second report
// gives 10 + 20 / 4 * 2 = 20 and the fourth gives 30. An empty list is raised to n = 1, which
// avoids a division by zero and makes its one report give 30.
float GameManager::SdkProgress(int k, std::size_t n) {
    return 10.0f + 20.0f / static_cast<float>(std::max<std::size_t>(n, 1)) * static_cast<float>(k);
}

void GameManager::SdkCallback(const std::string& name) {
    engine::Log::Info("初始化完成：" + name);
    // Reports are counted, not names, so the target ends at 30 only if each wrapper reports
    // exactly once.
    ++sdkInitCount;
    // A report that comes once "Episode" is loading (an SDK whose check finished late on its worker
    // thread) must not pull the target back to the SDK stage: the bar would only creep from there, at
    // 0.05 % a second, and the start-up could not finish.
    if (!isPastSdkStage) Progress(SdkProgress(sdkInitCount, sdks.size()), 5, true);
    // The first report starts the preload, however many wrappers there are; later ones only raise the bar.
    if (GamePreload::isMainScene) PreloadAssetAsync();
}

// ---- the first screen ----------------------------------------------------------------------------------

void GameManager::ClothChangingData(const SceneDataNode& node) {
    NotSaveData& run = DataManager::_dontSaveData;
    run.isRequirement = node.sceneData.isStartClothChanging;
    // For an episode that does not start in the closet the earlier requirement stays in the
    // record, so readers have to test isRequirement first.
    if (!run.isRequirement) return;
    if (node.sceneData.requirement) {
        run.requirement = node.sceneData.requirement;
    } else {
        run.isRequirement = false;
    }
}

void GameManager::PreloadAssetAsync() {
    if (isPreloadAssetAsync) return;
    // Set before the episode is looked up, so the reports that follow do not repeat a lookup that
    // failed.
    isPreloadAssetAsync = true;
    const SceneDataNode* node = SceneLoading::GetEpisodeDepend();
    if (node == nullptr) {
        engine::Log::Error("GameManager: the current drama has no episode to load; start-up stops here");
        return;
    }
    ClothChangingData(*node);
    const std::string& drama = DataManager::_playerData.dramaName;
    const engine::Handle<GameManager> self(this);
    // Either preload ends by loading "Episode"; the bar's target then depends on which preload it was.
    auto loadEpisode = [self](float target) {
        if (!self) return;
        if (StartUpServices::keepSceneController) StartUpServices::keepSceneController();
        self->StartRoutine(self->LoadingSceneAsync(kEpisodeScene));
        Progress(target, 5, true);
    };
    // ClothChangingData has just set this flag from the node. A closet start sends the bar to 45
    // when its preload ends, an episode start to 38.
    if (DataManager::_dontSaveData.isRequirement) {
        if (StartUpServices::preloadMainMenu) StartUpServices::preloadMainMenu(drama, [loadEpisode] { loadEpisode(45); });
        return;
    }
    if (!StartUpServices::preloadAssetAsync) return;
    StartUpServices::preloadAssetAsync(
        drama, node->sceneData, [loadEpisode] { loadEpisode(38); },
        [](float) {
            Progress(45, 5, true);
            DataManager::_playerData.isFirstStartUp = false;
        });
}

// The name is taken by value because the routine outlives the call that starts it, and a reference
// could dangle after the first co_await.
engine::Routine GameManager::LoadingSceneAsync(std::string sceneName) {
    engine::SceneManager& scenes = engine::Runtime::Current().scenes();
    if (!scenes.IsRegistered(sceneName)) {
        engine::Log::Error("GameManager: the scene \"" + sceneName + "\" is not part of this build");
        co_return;
    }
    asyncOperation = scenes.LoadSceneAsync(sceneName);
    // Set only once the load has been requested, so a scene that is not registered leaves the
    // bar's target to the SDK reports.
    isPastSdkStage = true;
    Progress(60, 5, true);
    co_await engine::WaitFor(asyncOperation);
    Progress(70, 5, true);
    const engine::Handle<GameManager> self(this);
    asyncOperation->OnCompleted([self] {
        if (self) self->OnSceneLoaded();
    });
}

void GameManager::OnSceneLoaded() {
    // With false the bar halts at about 80 instead of creeping on, until the instantiated screen
    // sends it to 100.
    Progress(80, 5, false);
    InstantiateAsset();
    if (StartUpServices::moveSceneController) StartUpServices::moveSceneController();
}

void GameManager::InstantiateAsset() {
    if (!StartUpServices::instantiate) return;
    const engine::Handle<GameManager> self(this);
    StartUpServices::instantiate([self] {
        // The bar moves on even if the manager is gone; only the developer panel depends on the
        // handle.
        Progress(100, 20, true);
        if (self && self->isDebug) UIManager::Open(PanelName::DebugPanel);
    });
}

// ---- developer picker ----------------------------------------------------------------------------------

std::vector<std::string> GameManager::SelectDramaName() {
    const auto catalogue = engine::Resources::Load<DramaObjectArrayData>("Datas/Drama Object Data");
    std::vector<std::string> names;
    names.reserve(catalogue.deamaObjectArray.size());
    for (const DramaObjectItem& item : catalogue.deamaObjectArray) names.push_back(item.dramaName);
    return names;
}

void GameManager::RemapReferences(const engine::CloneMap& map) {
    ga_RemoteConfigs = map.Remap(ga_RemoteConfigs);
    loadingPanel = map.Remap(loadingPanel);
    for (engine::Handle<SdkBase>& sdk : sdks) sdk = map.Remap(sdk);
}

}  // namespace orvo
