// A whole start-up of the bundled game, headless on a fixed step: the screen shows the boot bar rising
// with a tip, the start-up honestly stops at the SDK stage, remote values arrive only while online, and a
// saved game or game data that cannot be used stops the start with a message that says which.
#include "app/GameSession.h"
#include "app/TextScreen.h"
#include "tests/app/TestGame.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/dialogue/DialogueSystem.h"
#include "engine/sdk/AdMediation.h"
#include "game/economy/ads/AdsSdk.h"
#include "engine/i18n/Localizer.h"
#include "engine/sdk/ProductAnalytics.h"
#include "engine/storage/Json.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/DataManager.h"
#include "game/boot/GameSetup.h"
#include "game/boot/GamePreload.h"
#include "game/core/GameSettingsTool.h"
#include "game/core/scene/LoadingCallback.h"
#include "game/core/boot/StartUpServices.h"
#include "game/core/templates/BuiltInTemplates.h"
#include "game/core/ui/UIManager.h"
#include "game/story/DialogueAction.h"
#include "game/story/SceneLoading.h"
#include "game/story/dialogue/DialogueButtonGuide.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace orvo::app {
namespace {

constexpr float kStep = 0.02f;

// The process-wide state a run leaves behind, cleared before and after each test.
void FreshProcess() { GameSetup::ResetForNewRun(); }

class GameSessionTest : public ::testing::Test {
protected:
    GameSessionTest() {
        FreshProcess();
        dataDir = testing::FreshTestDataDir("game_session_test");
        options = testing::BundledGameOptions(dataDir, 7);
    }
    ~GameSessionTest() override { FreshProcess(); }

    static void Run(GameSession& session, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) session.Tick(kStep);
    }
    // The boot bar's label as the screen shows it: the first "<number>%" line.
    static int ShownPercent(const std::string& screen) {
        std::smatch match;
        if (!std::regex_search(screen, match, std::regex("\n    ([0-9]+)%\n"))) return -1;
        return std::stoi(match[1]);
    }

    std::filesystem::path dataDir;
    Options options;
};

TEST_F(GameSessionTest, TheScreenShowsTheBootBarRisingWithATipUntilTheFirstScreenTakesOver) {
    GameSession session(options);
    TextScreen screen;
    Run(session, 0.5f);
    screen.Update(engine::EventSystem::Main());
    const std::string early = screen.Render();
    Run(session, 2.5f);
    screen.Update(engine::EventSystem::Main());
    const std::string later = screen.Render();

    EXPECT_NE(early.find("  InitLoadingPanel\n"), std::string::npos) << early;
    const int before = ShownPercent(early);
    const int after = ShownPercent(later);
    EXPECT_GE(before, 1) << early;
    EXPECT_GT(after, before) << later;
    EXPECT_EQ(later.find("LoveTalk"), std::string::npos) << "the tip shows a translated text, not its key";
    bool anyTip = false;
    for (int i = 1; i <= 10; ++i) {
        anyTip = anyTip || later.find(engine::Localizer::Shared().Translate("LoveTalk" + std::to_string(i))) !=
                               std::string::npos;
    }
    EXPECT_TRUE(anyTip) << later;
    EXPECT_TRUE(session.BootBarValue()) << "the bar still covers the start-up";

    Run(session, 30.0f);  // the SDKs report, the first episode preloads, "Episode" loads, the bar finishes
    screen.Update(engine::EventSystem::Main());
    const std::string handedOver = screen.Render();
    EXPECT_TRUE(session.FirstScreenTookOver());
    EXPECT_FALSE(session.BootBarValue()) << "the bar is gone once the first screen has taken over";
    EXPECT_EQ(handedOver.find("InitLoadingPanel"), std::string::npos) << handedOver;
    EXPECT_TRUE(session.StartUpNote().empty()) << "nothing stops the start-up";
    EXPECT_NE(handedOver.find("Dialogue Canvas"), std::string::npos) << "the first episode's lines show\n" << handedOver;
    EXPECT_TRUE(std::filesystem::exists(dataDir / "prefs.db"));
    EXPECT_TRUE(std::filesystem::exists(dataDir / "orvo.log"));
}

// The assembled game keeps a rewarded video loaded: the first request of a run plays, and so does one
// made the moment a video has closed. What the ad networks did and the revenue they reported is written
// beside analytics.jsonl.
TEST_F(GameSessionTest, TheFirstVideoRequestAndOneRightAfterAVideoPlayAndTheAdFilesAreWritten) {
    {
        GameSession session(options);
        Run(session, 30.0f);
        ASSERT_TRUE(session.FirstScreenTookOver());
        engine::AdMediation& sdk = engine::AdMediation::Instance();
        int paid = 0;
        for (int video = 0; video < 2; ++video) {
            SCOPED_TRACE(video);
            engine::LogCapture log;
            AdsSdk::AD().ShowRewardedAd("DialogueRV", [&paid] { ++paid; });
            EXPECT_FALSE(log.Contains("奖励广告还没准备好"));
            ASSERT_TRUE(sdk.CurrentShow()) << "the video did not start";
            while (sdk.CurrentShow()) Run(session, kStep);
            Run(session, kStep);
            EXPECT_EQ(paid, video + 1);
        }
    }
    const auto read = [this](const char* name) {
        std::ifstream in(dataDir / name);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string ads = read(GameSession::kAdsFile);
    const std::string revenue = read(GameSession::kRevenueFile);
    EXPECT_NE(ads.find("\"event\":\"rewardedVideo.rewarded\""), std::string::npos);
    EXPECT_NE(ads.find("\"event\":\"impression\""), std::string::npos);
    EXPECT_NE(revenue.find("\"call\":\"adRevenue\""), std::string::npos);
    EXPECT_NE(revenue.find("ad_impression"), std::string::npos);
}

TEST_F(GameSessionTest, RemoteValuesArriveShortlyAfterStartOnlyWhileOnline) {
    options.remote = {{"inter", "interOFF"}};
    {
        GameSession session(options);
        engine::ProductAnalytics& analytics = engine::ProductAnalytics::Instance();
        Run(session, 1.0f);
        EXPECT_FALSE(analytics.RemoteConfigsReady());
        Run(session, 1.0f);
        EXPECT_TRUE(analytics.RemoteConfigsReady());
        EXPECT_EQ(analytics.RemoteValue("inter", "interON"), "interOFF");
        EXPECT_TRUE(DataManager::_dontSaveData.interValue);
    }
    std::ifstream lines(dataDir / "analytics.jsonl");
    const std::string text((std::istreambuf_iterator<char>(lines)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"kind\":\"remoteConfigs\",\"values\":{\"inter\":\"interOFF\"}"), std::string::npos) << text;

    FreshProcess();
    options.offline = true;
    GameSession offline(options);
    Run(offline, 10.0f);
    EXPECT_FALSE(engine::ProductAnalytics::Instance().RemoteConfigsReady());
    EXPECT_EQ(engine::Device::Instance().Reachability(), engine::NetworkReachability::NotReachable);
    EXPECT_TRUE(engine::AdMediation::Instance().IsStarted());
    EXPECT_FALSE(engine::AdMediation::Instance().IsRewardedVideoAvailable()) << "an ad filled offline";
}

TEST_F(GameSessionTest, UnusableSavedGameOrGameDataStopsTheStartSayingWhich) {
    std::filesystem::create_directories(dataDir);
    {
        std::ofstream(dataDir / "prefs.db") << "this is not a database, and it is long enough to be read as one";
    }
    try {
        GameSession session(options);
        ADD_FAILURE() << "a damaged saved game was opened";
    } catch (const StartError& e) {
        EXPECT_NE(std::string(e.what()).find("the saved game cannot be opened"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("prefs.db"), std::string::npos) << e.what();
    }

    FreshProcess();
    std::filesystem::remove(dataDir / "prefs.db");
    const std::filesystem::path content = dataDir / "content";
    std::filesystem::copy(options.contentDir, content, std::filesystem::copy_options::recursive);
    { std::ofstream(content / "story" / "dramas.json") << "{ not json"; }
    options.contentDir = content.string();
    try {
        GameSession session(options);
        ADD_FAILURE() << "broken game data was used";
    } catch (const StartError& e) {
        EXPECT_NE(std::string(e.what()).find("the game data in"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("story/dramas.json"), std::string::npos) << e.what();
    }

    FreshProcess();
    std::filesystem::copy_file(std::string(ORVO_SOURCE_DIR) + "/content/story/dramas.json", content / "story" / "dramas.json",
                               std::filesystem::copy_options::overwrite_existing);
    { std::ofstream(content / "sdk-simulation.json") << R"({"loadSeconds": {"min": 5, "max": 2}})"; }
    try {
        GameSession session(options);
        ADD_FAILURE() << "broken ad network settings were used";
    } catch (const StartError& e) {
        EXPECT_NE(std::string(e.what()).find("sdk-simulation.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("loadSeconds"), std::string::npos) << e.what();
    }
}

// The story scene's three dialogue UIs each carry a choice guide on the same hub; the first episode
// shows lines in the chat-app UI before its first menu comes in the subtitle UI. A brand-new player's
// first menu still gets the quick pointer, over its first choice, from the UI that shows it.
TEST_F(GameSessionTest, ABrandNewPlayersFirstMenuGetsTheQuickPointerOverItsFirstChoice) {
    GameSession session(options);
    ASSERT_FALSE(DataManager::_playerData.isDialogueGuide) << "a brand-new player";
    engine::DialogueSystem& dialogue = engine::DialogueSystem::Shared();
    double sinceContinue = 0;
    for (int i = 0; i < static_cast<int>(120.0f / kStep) && !dialogue.IsShowingResponses(); ++i) {
        session.Tick(kStep);
        sinceContinue += kStep;
        if (dialogue.IsShowingSubtitle() && sinceContinue >= 0.5) {
            dialogue.Continue();
            sinceContinue = 0;
        }
    }
    ASSERT_TRUE(dialogue.IsShowingResponses()) << "the first episode reached no menu";
    Run(session, 0.3f);

    const DialogueButtonGuide* shown = nullptr;
    for (DialogueButtonGuide* guide : engine::Object::FindAllOfType<DialogueButtonGuide>()) {
        const bool menuUp = guide->buttonParent && guide->buttonParent->activeInHierarchy();
        EXPECT_EQ(guide->isShowButton, menuUp) << guide->object().name() << ": only the shown menu's guide waits";
        if (menuUp) shown = guide;
    }
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->guideItem && shown->guideItem->activeInHierarchy()) << "the quick first pointer";
    const engine::Object& first = shown->buttonParent->child(0);
    EXPECT_EQ(shown->guideItem->GetComponent<engine::RectTransform>()->position(),
              first.GetComponent<engine::RectTransform>()->position())
        << "over the first choice";
    EXPECT_TRUE(DataManager::_playerData.isDialogueGuide);
}

// Episodes are played long after the start, so the start reads every file the drama catalogue
// reaches: a damaged one stops the start naming itself, rather than leaving the boot bar at 100% later.
struct DamagedFile {
    const char* file;  // relative to the content folder
    const char* text;  // what it holds instead
};

class DamagedEpisodeContent : public GameSessionTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedEpisodeContent, StopsTheStartNamingTheFile) {
    const DamagedFile damaged = GetParam();
    const std::filesystem::path content = dataDir / "content";
    std::filesystem::create_directories(dataDir);
    std::filesystem::copy(options.contentDir, content, std::filesystem::copy_options::recursive);
    { std::ofstream(content / damaged.file) << damaged.text; }
    options.contentDir = content.string();
    try {
        GameSession session(options);
        ADD_FAILURE() << "the game started with a damaged " << damaged.file;
    } catch (const StartError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("the game data cannot be used"), std::string::npos) << message;
        EXPECT_NE(message.find(damaged.file), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedEpisodeContent,
    ::testing::Values(DamagedFile{"story/episodes/Tessaron/Ep07.json", "{\"name\": \"Ep07\", \"groups\": 3}"},
                      DamagedFile{"story/timelines/Tessaron/Ep06-B.json", "{ not json"},
                      DamagedFile{"dialogue/Velkane.json", "{\"actors\": [], \"conversations\": [{\"id\": 1}]}"},
                      DamagedFile{"story/scenes/Tessaron/Gala Hall.json", "{\"name\": \"\"}"}));

// A data folder whose log cannot be written used to abort the game (an escaping logging exception).
TEST_F(GameSessionTest, AFolderThatCannotBeWrittenStopsTheStartSayingSo) {
    std::filesystem::create_directories(dataDir / "orvo.log");
    try {
        GameSession session(options);
        ADD_FAILURE() << "started with a folder in place of the log file";
    } catch (const StartError& e) {
        EXPECT_NE(std::string(e.what()).find((dataDir / "orvo.log").string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("cannot be used"), std::string::npos) << e.what();
    }
    FreshProcess();
    std::filesystem::remove_all(dataDir);
    { std::ofstream(dataDir.parent_path() / "plain-file") << "not a folder"; }
    options.dataDir = (dataDir.parent_path() / "plain-file").string();
    try {
        GameSession session(options);
        ADD_FAILURE() << "started in a file";
    } catch (const StartError& e) {
        EXPECT_NE(std::string(e.what()).find("cannot be written"), std::string::npos) << e.what();
    }
    std::filesystem::remove(dataDir.parent_path() / "plain-file");
}

// The saved game as another version of the content or a damaged disk leaves it.
void StoreBefore(const std::filesystem::path& dataDir, const std::string& key, const std::string& text) {
    std::filesystem::create_directories(dataDir);
    engine::PrefStore::Open(dataDir / "prefs.db")->SetString(key, text);
}

// A current drama the content does not know used to hold the boot bar at 30% on every launch.
TEST_F(GameSessionTest, AnUnknownSavedDramaFallsBackToTheDefaultAndBoots) {
    PlayerData saved;
    saved.dramaName = "Renamed";
    saved.cashCount = 340;
    saved.CreateSceneData(std::nullopt, "Renamed", "");
    StoreBefore(dataDir, "PlayerData", engine::json::ToText(saved));
    GameSession session(options);
    Run(session, 40.0f);
    EXPECT_TRUE(session.FirstScreenTookOver());
    EXPECT_FALSE(session.BootBarValue());
    EXPECT_EQ(DataManager::_playerData.dramaName, "Tessaron");
    EXPECT_EQ(DataManager::_playerData.cashCount, 340);
    EXPECT_NE(DataManager::_playerData.GetDramaSchedul("Renamed"), nullptr) << "its progress is kept";
}

// The player learns before the game starts which record was damaged, what was reset and where the
// original is; the rest of the record plays on.
TEST_F(GameSessionTest, ADamagedRecordIsReportedBeforeTheGameStarts) {
    StoreBefore(dataDir, "PlayerData", R"({"starCount":"many","cashCount":340,"gemCount":-3})");
    GameSession session(options);
    const std::string report = session.DamageReport();
    EXPECT_NE(report.find("The saved record PlayerData was damaged: starCount, gemCount were reset"), std::string::npos)
        << report;
    EXPECT_NE(report.find("\"PlayerData.damaged\""), std::string::npos) << report;
    EXPECT_NE(report.find((dataDir / "prefs.db").string()), std::string::npos) << report;
    EXPECT_EQ(DataManager::_playerData.cashCount, 340);
    Run(session, 40.0f);
    EXPECT_TRUE(session.FirstScreenTookOver());
    EXPECT_TRUE(session.FinishSaving());
    EXPECT_EQ(session.SaveFailure(), "");
}

}  // namespace
}  // namespace orvo::app
