#include "app/GameSession.h"

#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/ProductAnalytics.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/PrefStore.h"
#include "game/core/data/DataManager.h"
#include "game/core/boot/GameManager.h"
#include "game/core/boot/GamePreload.h"
#include "game/core/boot/GameSetup.h"
#include "game/core/boot/StartScene.h"
#include "game/core/boot/StartUpServices.h"
#include "game/dressup/MainMenuController.h"
#include "game/story/EpisodeController.h"

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

namespace orvo::app {
namespace {

constexpr std::string_view kNoAdsNote =
    "This build has no ads service: the start-up stops at the SDK stage and the boot bar only creeps on.";

std::uint64_t SeedOf(const Options& options) {
    if (options.seed != 0) return options.seed;
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

GameSession::GameSession(const Options& options) {
    const std::filesystem::path dataDir(options.dataDir);
    // Before anything in the folder is opened: a second copy of the game stops here, touching nothing.
    try {
        folderLock_ = engine::DataFolderLock::Acquire(dataDir);
    } catch (const engine::StorageError& e) {
        throw StartError(e.what());
    }
    try {
        engine::Log::ToFile((dataDir / "orvo.log").string());
    } catch (const engine::LogFileError& e) {
        throw StartError(std::string("the data folder ") + options.dataDir + " cannot be used: " + e.what());
    }
    engine::Log::Info("orvo: starting with data folder " + options.dataDir + " and content " + options.contentDir);

    runtime_.SetRandom(std::make_unique<engine::Random>(SeedOf(options)));
    SetUpDevice(options);
    SetUpAnalytics(options);
    OpenSavedGame(options);
    LoadGameData(options);
    LoadStartScene();
}

GameSession::~GameSession() {
    // The analytics service outlives this session's main-thread queue.
    engine::ProductAnalytics& analytics = engine::ProductAnalytics::Instance();
    analytics.SetMainThreadPoster(nullptr);
    analytics.CloseSink();
    // The saved game is closed while the folder is still this run's.
    engine::Prefs::Reset();
}

void GameSession::SetUpDevice(const Options& options) {
    engine::AdMediation::SetFillAll(options.fill);
    engine::Device& device = engine::Device::Instance();
    if (options.language) device.SetLanguage(*options.language);
    if (options.offline) device.SetReachability(engine::NetworkReachability::NotReachable);
}

void GameSession::SetUpAnalytics(const Options& options) {
    engine::ProductAnalytics& analytics = engine::ProductAnalytics::Instance();
    analytics.SetSinkFile(std::filesystem::path(options.dataDir) / "analytics.jsonl");
    analytics.SetMainThreadPoster(
        [this](std::function<void()> work) { runtime_.mainThread().Post(std::move(work)); });
    analytics.SetRemoteValues(options.remote);
    remotePending_ = !options.offline;
}

void GameSession::OpenSavedGame(const Options& options) {
    try {
        engine::Prefs::Install(engine::PrefStore::Open(std::filesystem::path(options.dataDir) / "prefs.db"));
    } catch (const engine::StorageError& e) {
        throw StartError(std::string("the saved game cannot be opened: ") + e.what());
    }
}

void GameSession::LoadGameData(const Options& options) {
    engine::Resources::SetRoot(options.contentDir);
    try {
        GamePreload::PreloadSingletonGroup();
    } catch (const engine::ContentError& e) {
        throw StartError("the game data in " + options.contentDir + " cannot be used: " + e.what());
    }
}

void GameSession::LoadStartScene() {
    try {
        GameSetup::Install(runtime_.scenes(), catalogue_, GameSetupOptions{});
    } catch (const engine::ContentError& e) {
        throw StartError(std::string("the game data cannot be used: ") + e.what());
    }
    runtime_.scenes().LoadScene(StartScene::kName);
    manager_ = engine::Object::FindFirstOfType<GameManager>();
}

void GameSession::Tick(float deltaSeconds) {
    runtime_.Tick(deltaSeconds);
    elapsed_ += deltaSeconds;
    if (remotePending_ && elapsed_ >= kRemoteDelaySeconds) {
        remotePending_ = false;
        engine::ProductAnalytics::Instance().DeliverRemoteConfig();
    }
}

std::optional<float> GameSession::BootBarValue() const {
    if (!manager_ || !manager_->loadingPanel || !manager_->loadingPanel->loadingSlider) return std::nullopt;
    return manager_->loadingPanel->loadingSlider->value();
}

bool GameSession::FirstScreenTookOver() const {
    return engine::Object::FindFirstOfType<EpisodeController>() != nullptr ||
           engine::Object::FindFirstOfType<MainMenuController>() != nullptr;
}

std::string GameSession::DamageReport() const {
    std::string report;
    for (const RecordDamage& damage : DataManager::Damage()) report += damage.Describe() + "\n";
    return report;
}

bool GameSession::FinishSaving() {
    if (!DataManager::Saving().unsaved) return true;
    const bool saved = DataManager::RetryUnsaved();
    engine::Log::Info(saved ? "orvo: the checkpoint that could not be saved is saved at exit"
                            : "orvo: the checkpoint that could not be saved is still not saved at exit");
    return saved;
}

std::string GameSession::SaveFailure() const {
    const SaveStatus& saving = DataManager::Saving();
    if (saving.failed == 0 || !saving.last) return {};
    return fmt::format("{} of {} saves could not be written ({}){}", saving.failed, saving.saves,
                       engine::Describe(saving.last->fault),
                       saving.unsaved ? "; the last checkpoint is not saved" : "; the last checkpoint was saved in the end");
}

std::string_view GameSession::StartUpNote() const {
    if (!manager_) return {};
    if (!manager_->loadingPanel) return {};
    if (!StartUpServices::initAds && manager_->sdkInitCount == 0) return kNoAdsNote;
    return {};
}

}  // namespace orvo::app
