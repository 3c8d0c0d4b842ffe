/*
 * Brings one run of the game up in a fixed order, advances it frame by frame and answers the
 * front-ends' questions about it. The constructor takes the folder lock before it touches the log,
 * the analytics files or the saved game, then turns failures of these and of the game data into a
 * StartError. Much of what it sets up lives in shared services outside the session, so the
 * destructor has to detach and close it there. In between, Tick moves the runtime and the
 * session's own clock together, and the queries read the game's state afresh on each call.
 */
#include "app/GameSession.h"

#include "game/core/ManagementTool.h"
#include "engine/files/DataFolder.h"

#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/i18n/Localizer.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/AdSimulationSettings.h"
#include "engine/sdk/Attribution.h"
#include "engine/sdk/EventAnalytics.h"
#include "engine/sdk/ProductAnalytics.h"
#include "engine/sdk/RevenueTracker.h"
#include "engine/sdk/SecondAdNetwork.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/PrefStore.h"
#include "game/boot/GameManager.h"
#include "game/boot/GamePreload.h"
#include "game/boot/GameSetup.h"
#include "game/boot/StartScene.h"
#include "game/core/RunStop.h"
#include "game/core/boot/StartUpServices.h"
#include "game/core/data/DataManager.h"
#include "game/dressup/MainMenuController.h"
#include "game/story/EpisodeController.h"

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

namespace orvo::app {
namespace {

// The fallback for the translation key used in StartUpNote. It is a literal, so a view of it stays
// valid after the function returns.
constexpr std::string_view kNoAdsNote =
    "This build has no ads service: the start-up stops at the SDK stage and the boot bar only creeps on.";

// A seed of 0 means that none was chosen: the clock's tick count is used, and the run cannot be
// repeated from its options.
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
    // Opened only under the lock, so that a refused second copy never writes into the running
    // game's log.
    try {
        engine::Log::ToFile((dataDir / "orvo.log").string());
        ManagementTool::persistentDataPath = dataDir;
    } catch (const engine::LogFileError& e) {
        throw StartError(std::string("the data folder ") + options.dataDir + " cannot be used: " + e.what());
    }
    engine::Log::Info("orvo: starting with data folder " + options.dataDir + " and content " + options.contentDir);

    engine::DataFolder::SetPersistentDataPath(dataDir);
    crossPromoteUrl_ = options.crossPromoteUrl;
    // Taken once and handed on: with no seed chosen, a second call would read a later clock and
    // give the ad networks a seed unrelated to the game's.
    const std::uint64_t seed = SeedOf(options);
    runtime_.SetRandom(std::make_unique<engine::Random>(seed));
    SetUpDevice(options);
    SetUpAnalytics(options);
    OpenSavedGame(options);
    // Must come before SetUpAdNetworks, which looks its settings up under the resource root set
    // here.
    LoadGameData(options);
    SetUpAdNetworks(options, seed);
    LoadStartScene(options);
}

// The lock outlasts this body: members are destroyed after it, in reverse order of declaration,
// and folderLock_ is declared first.
GameSession::~GameSession() {
    // The analytics service outlives this session's main-thread queue.
    engine::ProductAnalytics& analytics = engine::ProductAnalytics::Instance();
    // The poster captures this session and posts into its runtime, so it must not stay behind in
    // the service.
    analytics.SetMainThreadPoster(nullptr);
    analytics.CloseSink();
    for (engine::SdkCallLog* log : CallLogs()) log->CloseSink();
    // The saved game is closed while the folder is still this run's.
    engine::Prefs::Reset();
}

// The logs that SetUpAdNetworks gives a sink file, listed for the destructor to close. A service
// that gains a sink there belongs here too.
std::vector<engine::SdkCallLog*> GameSession::CallLogs() {
    return {&engine::AdMediation::Instance().Calls(), &engine::SecondAdNetwork::Instance().Calls(),
            &engine::Attribution::Instance().Calls(), &engine::EventAnalytics::Instance().Calls(),
            &engine::RevenueTracker::Instance().Calls()};
}

void GameSession::SetUpDevice(const Options& options) {
    engine::Device& device = engine::Device::Instance();
    // Without the option the device keeps the language it already has.
    if (options.language) device.SetLanguage(*options.language);
    if (options.offline) device.SetReachability(engine::NetworkReachability::NotReachable);
}

void GameSession::SetUpAnalytics(const Options& options) {
    engine::ProductAnalytics& analytics = engine::ProductAnalytics::Instance();
    analytics.SetSinkFile(std::filesystem::path(options.dataDir) / "analytics.jsonl");
    analytics.SetMainThreadPoster(
        [this](std::function<void()> work) { runtime_.mainThread().Post(std::move(work)); });
    analytics.SetRemoteValues(options.remote);
    // Offline, the values are still set above but this stays false, so Tick never delivers them.
    remotePending_ = !options.offline;
}

void GameSession::SetUpAdNetworks(const Options& options, std::uint64_t seed) {
    // The ad networks draw from a source of their own, so that their draws leave the game's untouched,
    // seeded from the run's seed so that a seeded run fills the same ads every time.
    engine::AdMediation::SetRandomSeed(seed ^ 0x9e3779b97f4a7c15ULL);
    engine::AdMediation::SetFillRate(options.fillRate);
    engine::AdSimulationSettings settings;
    // A missing entry and an unusable one both raise ContentError, hence two separate steps: not
    // listed keeps the default settings and goes on, while listed but failing to load ends the
    // start.
    bool listed = true;
    try {
        // Called only to see whether it throws; the result is not needed.
        engine::Resources::FileOf(engine::AdSimulationSettings::kResourcePath);
    } catch (const engine::ContentError&) {
        listed = false;
        engine::Log::Info("orvo: the game data lists no \"Sdk Simulation\"; the ad networks keep their default times");
    }
    if (listed) {
        try {
            settings = engine::Resources::Load<engine::AdSimulationSettings>(engine::AdSimulationSettings::kResourcePath);
        } catch (const engine::ContentError& e) {
            throw StartError("the game data in " + options.contentDir + " cannot be used: " + e.what());
        }
    }
    engine::AdMediation::Instance().Configure(settings);
    engine::SecondAdNetwork::Instance().Configure(settings);

    // What the ad networks were asked and raised, and what was reported of the revenue, as JSON lines
    // beside analytics.jsonl.
    const std::filesystem::path dataDir(options.dataDir);
    // Both ad networks write to one file and the three revenue services to another, so lines of
    // different services mix within a file.
    engine::AdMediation::Instance().Calls().SetSinkFile(dataDir / kAdsFile);
    engine::SecondAdNetwork::Instance().Calls().SetSinkFile(dataDir / kAdsFile);
    engine::Attribution::Instance().Calls().SetSinkFile(dataDir / kRevenueFile);
    engine::EventAnalytics::Instance().Calls().SetSinkFile(dataDir / kRevenueFile);
    engine::RevenueTracker::Instance().Calls().SetSinkFile(dataDir / kRevenueFile);
}

void GameSession::OpenSavedGame(const Options& options) {
    try {
        engine::Prefs::Install(engine::PrefStore::Open(std::filesystem::path(options.dataDir) / "prefs.db"));
    } catch (const engine::StorageError& e) {
        throw StartError(std::string("the saved game cannot be opened: ") + e.what());
    }
}

void GameSession::LoadGameData(const Options& options) {
    // Set before the preload, which reads the game data from this root.
    engine::Resources::SetRoot(options.contentDir);
    try {
        GamePreload::PreloadSingletonGroup();
    } catch (const engine::ContentError& e) {
        throw StartError("the game data in " + options.contentDir + " cannot be used: " + e.what());
    }
}

void GameSession::LoadStartScene(const Options& options) {
    try {
        GameSetupOptions setup;
        setup.isDebug = options.developer;
        setup.crossPromoteBaseURL = crossPromoteUrl_;
        GameSetup::Install(runtime_.scenes(), catalogue_, setup);
    } catch (const engine::ContentError& e) {
        throw StartError(std::string("the game data cannot be used: ") + e.what());
    }
    runtime_.scenes().LoadScene(StartScene::kName);
    // Can find nothing, so BootBarValue and StartUpNote test the handle before using it.
    manager_ = engine::Object::FindFirstOfType<GameManager>();
}

void GameSession::Tick(float deltaSeconds) {
    runtime_.Tick(deltaSeconds);
    elapsed_ += deltaSeconds;
    // Checked after the frame has run, so the values arrive behind the frame that reaches the
    // delay. With steps of 0.25 s, the sixth frame brings elapsed_ to 1.5 and delivers them.
    // Clearing the flag first makes it happen once.
    if (remotePending_ && elapsed_ >= kRemoteDelaySeconds) {
        remotePending_ = false;
        engine::ProductAnalytics::Instance().DeliverRemoteConfig();
    }
}

std::optional<float> GameSession::BootBarValue() const {
    // Each link is tested before the next is followed; any one missing means there is no bar to
    // report.
    if (!manager_ || !manager_->loadingPanel || !manager_->loadingPanel->loadingSlider) return std::nullopt;
    return manager_->loadingPanel->loadingSlider->value();
}

// Searches the scenes on every call and counts active controllers only. The second search runs
// only when the first finds nothing.
bool GameSession::FirstScreenTookOver() const {
    return engine::Object::FindFirstOfType<EpisodeController>() != nullptr ||
           engine::Object::FindFirstOfType<MainMenuController>() != nullptr;
}

std::string_view GameSession::StopReason() const { return RunStop::Reason(); }

std::string GameSession::DamageReport() const {
    std::string report;
    for (const RecordDamage& damage : DataManager::Damage()) report += damage.Describe() + "\n";
    return report;
}

// Makes a single attempt, and logs the outcome either way; with nothing unsaved it neither writes
// nor logs.
bool GameSession::FinishSaving() {
    if (!DataManager::Saving().unsaved) return true;
    const bool saved = DataManager::RetryUnsaved();
    engine::Log::Info(saved ? "orvo: the checkpoint that could not be saved is saved at exit"
                            : "orvo: the checkpoint that could not be saved is still not saved at exit");
    return saved;
}

// Reports failures even when a later save succeeded. With 2 failed of 40 and nothing unsaved, it
// reads "2 of 40 saves could not be written", the fault in brackets, then "; the last checkpoint
// was saved in the end". The ending depends on the unsaved flag, so ask after FinishSaving for the
// final word.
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
    // Both conditions are needed: once sdkInitCount leaves 0 the note disappears, even with
    // initAds off.
    if (!StartUpServices::initAds && manager_->sdkInitCount == 0) {
        return engine::Localizer::Shared().TranslateOr("Play/NoAdsService", kNoAdsNote);
    }
    return {};
}

}  // namespace orvo::app
