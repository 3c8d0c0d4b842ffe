// The loading screen's switch: reload, the 1.5 s minimum, the ready-then-play frame order, the closet
// detour, the scene controller carried across, failed loads and the checkpoint.
#include "tests/game/boot/scene/SceneFixture.h"

#include "engine/core/PlayerNotices.h"
#include "game/core/RunStop.h"

namespace orvo::testing {
namespace {

using engine::LogLevel;

const std::string kSkyBox = "Tessaron/ScenePrefabs/Sky Box.prefab";

class SceneSwitchTest : public SceneTest {
protected:
    void SetUp() override {
        RegisterEpisode("Ep01");
        RegisterEpisode("Ep02");
        RegisterAsset(SceneKey(kSkyBox), "Sky Box");
        SetUpSwitch();
    }
    // The live instance of the current screen's timeline asset.
    engine::Object* Screen() { return LoadAssetManager::I().timelinePrefabs.Get(); }
};

struct MinimumCase {
    int loadFrames;       // frames from the preload's start until its loads complete
    int instantiateAfter; // frames from the preload's start until the screen is instantiated
};

class MinimumWait : public SceneSwitchTest, public ::testing::WithParamInterface<MinimumCase> {};

TEST_P(MinimumWait, TheScreenComesAtOneAndAHalfSecondsOrInTheFrameAfterThePreload) {
    const MinimumCase c = GetParam();
    InstallDrama({Episode("Ep01", {kSkyBox})});
    catalogue.SetLatency(TimelineKey("Ep01"), c.loadFrames);
    catalogue.SetLatency(SceneKey(kSkyBox), c.loadFrames);
    OpenLoading();
    const std::uint64_t start = TickToPreload();
    while (Screen() == nullptr && Frame() < start + 200) Tick();
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(Frame() - start, static_cast<std::uint64_t>(c.instantiateAfter));
    EXPECT_EQ(CreationRecorder::created, (std::vector<std::string>{"Sky Box", "Ep01"}));
}

// 16 frames a second: 1.5 s is 24 frames.
INSTANTIATE_TEST_SUITE_P(Preloads, MinimumWait,
                         ::testing::Values(MinimumCase{6, 24},    // done at 0.375 s: waits for 1.5 s
                                           MinimumCase{23, 24},   // done just before 1.5 s
                                           MinimumCase{24, 25},   // done in the 1.5 s frame, after the count
                                           MinimumCase{48, 49})); // done at 3 s: the next frame

TEST_F(SceneSwitchTest, TheNewScreenStartsOneFrameAfterItReportsReady) {
    InstallDrama({Episode("Ep01")});
    OpenLoading();
    TickToPreload();
    while (Screen() == nullptr && Frame() < 200) Tick();
    ASSERT_NE(Screen(), nullptr);
    auto* director = Screen()->child(0).GetComponent<engine::PlayableDirector>();
    ASSERT_NE(director, nullptr);
    EXPECT_TRUE(panel->isLoadingEpisodeEnd) << "ready comes inside Instantiate, after this frame's check";
    EXPECT_EQ(director->state(), engine::PlayState::Stopped) << "ready, but not started in the same frame";
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::LoadingPanel));
    Tick();
    EXPECT_EQ(director->state(), engine::PlayState::Playing);
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::LoadingPanel)) << "the new screen closes the loading screen";
    EXPECT_EQ(panel->loadingCount, 0);
}

TEST_F(SceneSwitchTest, TheSceneControllerIsCarriedAcrossTheReloadAndMovedBack) {
    InstallDrama({Episode("Ep01")});
    Tick();  // its first frame keeps it
    const engine::Handle<SceneController> controller(SceneController::I());
    ASSERT_TRUE(controller.Alive());
    OpenLoading();
    TickToPreload();
    ASSERT_TRUE(controller.Alive()) << "the reload must not destroy it";
    EXPECT_EQ(SceneController::I(), controller.Get());
    EXPECT_FALSE(controller->object().isKept()) << "moved back into the new scene";
    EXPECT_EQ(&controller->object().root(), runtime.scenes().activeScene().roots().front());
    EXPECT_EQ(engine::Object::FindAllOfType<SceneController>().size(), 1u) << "the reload made no second one";
    ASSERT_TRUE(TickToClose());

    OpenLoading();  // a second switch carries it again
    TickToPreload();
    EXPECT_TRUE(controller.Alive());
    EXPECT_EQ(engine::Object::FindAllOfType<SceneController>().size(), 1u);
}

TEST_F(SceneSwitchTest, TheReloadWaitsOneSecondAndClearsThePreviousScreen) {
    InstallDrama({Episode("Ep01")});
    OpenLoading();
    ASSERT_TRUE(TickToClose());
    const engine::Handle<engine::Object> old(Screen());
    ASSERT_TRUE(old.Alive());
    OpenLoading();
    Tick();
    EXPECT_FALSE(old.Alive()) << "Collect destroys the previous screen at once";
    EXPECT_EQ(panel->loadingCount, 1);
    // The load completes in the next frame; then 1 s of game time, frozen while the game is.
    runtime.time().SetTimeScale(0);
    Tick(40);
    EXPECT_FALSE(panel->isCountDown);
    runtime.time().SetTimeScale(1);
    const std::uint64_t resumed = Frame();
    const std::uint64_t start = TickToPreload();
    EXPECT_GE(start - resumed, 16u);
    EXPECT_LE(start - resumed, 17u);
}

TEST_F(SceneSwitchTest, AFailedDependentLoadDoesNotHangTheSwitch) {
    InstallDrama({Episode("Ep01", {kSkyBox})});
    catalogue.SetFailure(SceneKey(kSkyBox), true);
    OpenLoading();
    ASSERT_TRUE(TickToClose()) << "the loading screen waited for good";
    EXPECT_TRUE(log.Contains(LogLevel::Error, SceneKey(kSkyBox) + "为空！"));
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(Screen()->name(), "Ep01");
}

// Every episode file was read at start-up, so a load that fails now would fail again on every try: the
// switch neither hangs silently nor sends the player round through the main scene, it names the file
// and the fault to the player and ends the run.
TEST_F(SceneSwitchTest, AnEpisodeThatCannotBeBuiltEndsTheRunNamingWhy) {
    InstallDrama({Episode("Ep01")});
    catalogue.SetFailure(TimelineKey("Ep01"), true);
    OpenLoading();
    for (int i = 0; i < 800 && !RunStop::Requested(); ++i) Tick();
    ASSERT_TRUE(RunStop::Requested()) << "the loading screen waited for good";
    EXPECT_NE(RunStop::Reason().find("Ep01"), std::string::npos) << RunStop::Reason();
    EXPECT_NE(RunStop::Reason().find("failure set by the test controls"), std::string::npos) << RunStop::Reason();
    ASSERT_EQ(engine::PlayerNotices::Current().size(), 1u);
    const engine::PlayerNotice& notice = engine::PlayerNotices::Current().front();
    EXPECT_EQ(notice.key, LoadingPanel::kContentNoticeKey);
    EXPECT_EQ(notice.level, engine::NoticeLevel::Error);
    EXPECT_NE(notice.text.find("failure set by the test controls"), std::string::npos) << notice.text;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be loaded"));

    Tick(100);
    EXPECT_EQ(Screen(), nullptr) << "no main scene to send the player round";
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::LoadingPanel));
    EXPECT_EQ(DataManager::_dontSaveData.loadingScene, LoadingScene::Story);
    RunStop::Reset();
}

TEST_F(SceneSwitchTest, AClosetStartGoesToTheMainSceneFirstAndThenToTheEpisode) {
    InstallDrama({Episode("Ep01", {}, /*closet=*/true)});
    NotSaveData& run = DataManager::_dontSaveData;
    run.loadingScene = LoadingScene::Story;
    OpenLoading();
    ASSERT_TRUE(TickToClose());
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(Screen()->name(), "MainMenuController");
    EXPECT_TRUE(run.isRequirement);
    EXPECT_EQ(run.loadingScene, LoadingScene::Story) << "the main scene points the next switch at the story";
    EXPECT_TRUE(DataManager::_playerData.isUnlockCloset);

    OpenLoading();  // the closet's exit
    ASSERT_TRUE(TickToClose());
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(Screen()->name(), "Ep01") << "no second turn to the closet";
    EXPECT_FALSE(run.isRequirement);
}

TEST_F(SceneSwitchTest, AnExitToTheMainSceneIgnoresWhatTheEpisodeRequires) {
    InstallDrama({Episode("Ep01")});
    DataManager::_dontSaveData.loadingScene = LoadingScene::MainMenu;
    OpenLoading();
    ASSERT_TRUE(TickToClose());
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(Screen()->name(), "MainMenuController");
}

TEST_F(SceneSwitchTest, TheGameIsSavedAsThePreloadStarts) {
    InstallDrama({Episode("Ep01")});
    DataManager::_dontSaveData.isTutorialStop = false;
    DataManager::_playerData.starCount = 77;
    int stops = 0;
    LoadingPanel::stopConversation = [&] { ++stops; };
    OpenLoading();
    EXPECT_FALSE(engine::Prefs::Store().HasKey("PlayerData"));
    TickToPreload();
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(DataManager::_dontSaveData.isTutorialStop);
    const auto stored = engine::Prefs::Store().GetString("PlayerData");
    ASSERT_TRUE(stored.has_value());
    EXPECT_NE(stored->find("\"starCount\":77"), std::string::npos);
}

}  // namespace
}  // namespace orvo::testing
