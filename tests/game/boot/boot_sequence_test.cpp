// The start-up sequence from the start scene to the hand-off: the wait before the ads, the SDK reports
// on the boot bar, the preload of the first screen, the load of "Episode" and the finish.
#include "tests/game/boot/BootFixture.h"

#include <ostream>

namespace orvo::testing {
namespace {

using engine::LogLevel;

// Walks the start-up one held continuation at a time. Start loads the start scene, and ToSdkStage
// passes the half-second wait and releases the ads facade, which starts the SDK wrappers. The
// first wrapper report begins a preload, whose completion loads "Episode"; two frames later the
// new screen is instantiated. Finally EpisodePlay and LoadingEpisodeEnd let the full bar finish.
// Each stage writes a target and speed to the bar, and most tests check those values, not the
// slider. A drama has to be installed before Start for a preload to follow.
TEST_F(BootTest, TheChoiceMenuAsksTheRemoteSwitchWithoutDroppingEarlierListeners) {
    InstallDrama();
    DialogueAction::payChoiceValue.Add([] { return true; });
    Start(2);
    EXPECT_EQ(DialogueAction::payChoiceValue.ListenerCount(), 2u);
    EXPECT_EQ(DialogueAction::payChoiceValue.Invoke(), false) << "the last listener, the reader's, answers";
    // The remote switch (or the developer panel) turns gem-cost choices off; the next question sees it.
    DataManager::_dontSaveData.payChoiceValue = true;
    EXPECT_EQ(DialogueAction::payChoiceValue.Invoke(), true);
}

TEST_F(BootTest, CreationSetsUpTheBarAndTheFirstFrameLogsInOrder) {
    InstallDrama();
    Start(2);
    // The manager has to outlive the change to "Episode", because its routine continues in the new
    // scene.
    EXPECT_TRUE(manager->object().isKept());
    EXPECT_TRUE(UIManager::IsInit());
    EXPECT_EQ(panel->object().parent(), &UIManager::GetCanvas(4)->object()) << "the bar lives on layer 4";
    EXPECT_TRUE(engine::Device::Instance().NeverSleep());
    EXPECT_EQ(DialogueAction::payChoiceValue.Invoke(), false) << "the remote configuration reader answers the hub";
    // Creation sets a slow first target of 5 at speed 1, and the first frame replaces it with 10
    // at speed 5.
    EXPECT_FLOAT_EQ(panel->toValue, 5);
    EXPECT_FLOAT_EQ(panel->sliderSpeed, 1);
    EXPECT_EQ(panel->loadingText->text(), "0%");

    Ticks(1);
    EXPECT_FLOAT_EQ(panel->toValue, 10);
    EXPECT_FLOAT_EQ(panel->sliderSpeed, 5);
    const auto lines = log.Lines();
    // Gives the index of the first log line with exactly this text, or -1 if there is none.
    auto at = [&](const std::string& text) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text == text) return static_cast<int>(i);
        return -1;
    };
    // Without this check a missing first line would give -1 and pass the order comparison below. A
    // missing second line fails that comparison by itself.
    ASSERT_GE(at("GameManager初始化..."), 0);
    EXPECT_LT(at("GameManager初始化..."), at("游戏管理器初始化加载完成..."));

    Ticks(2);  // the panel loads complete in later frames
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::FavorabilityPanel));
    // These panels are loaded ahead of use: they exist in the UI manager but stay closed until
    // something opens them.
    for (PanelName pooled : {PanelName::RewardsPanel, PanelName::PlotPromptPanel, PanelName::ShopPanel}) {
        EXPECT_NE(UIManager::GetPanel(pooled), nullptr) << PanelNameText(pooled);
        EXPECT_FALSE(UIManager::PanelIsOpen(pooled)) << PanelNameText(pooled);
    }
}

TEST_F(BootTest, AdsStartAfterHalfASecondOfGameTimeWithTheDebugSwitch) {
    InstallDrama();
    Start(2, /*isDebug=*/true);
    Ticks(1);  // the first frame starts the wait
    runtime.time().SetTimeScale(0);
    Seconds(2);
    EXPECT_EQ(services.adsInits, 0) << "the wait is game time";
    runtime.time().SetTimeScale(1);
    // 0.46 s is 23 steps, just short of the half second; the next three bring the wait to 0.52 s.
    // The margin on both sides keeps the test independent of the exact frame on which the wait
    // ends.
    Seconds(0.46f);
    EXPECT_EQ(services.adsInits, 0);
    Seconds(0.06f);
    EXPECT_EQ(services.adsInits, 1);
    EXPECT_TRUE(services.adsDebug);
    EXPECT_EQ(sdks[0]->initCalls, 0) << "the wrappers wait for the ads facade";
    // Releasing the held continuation starts every wrapper within the call, with no frame in
    // between.
    services.adsReady();
    EXPECT_EQ(sdks[0]->initCalls, 1);
    EXPECT_EQ(sdks[1]->initCalls, 1);
}

TEST_F(BootTest, WithoutAnAdsFacadeTheStartUpWaitsAtTheSdkStage) {
    InstallDrama();
    // The fixture's constructor has installed a fake, so it is removed here, before the start-up
    // gets to ask for it.
    StartUpServices::initAds = nullptr;
    Start(2);
    // Five seconds is ten times the wait. The target staying at 10 shows that the sequence halts
    // at this stage and does not skip ahead to the wrappers.
    Seconds(5);
    EXPECT_EQ(sdks[0]->initCalls, 0);
    EXPECT_FLOAT_EQ(panel->toValue, 10);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no ads facade"));
}

struct SdkCase {
    int wrappers;
    std::vector<float> targets;  // after report 1, 2, ...
};

// Names the case by its wrapper count in GoogleTest's output.
void PrintTo(const SdkCase& c, std::ostream* os) { *os << c.wrappers << " wrappers"; }

class SdkReports : public BootTest, public ::testing::WithParamInterface<SdkCase> {};

// Each report raises the target to 10 + 20 ÷ n × k; the first starts the preload, whatever n.
TEST_P(SdkReports, RaiseTheTargetAndPreloadOnTheFirstReport) {
    const SdkCase& c = GetParam();
    InstallDrama();
    Start(c.wrappers);
    ToSdkStage();
    // With no wrappers the report happens inside ToSdkStage and the loop below does not run, so
    // the target is checked here.
    if (c.wrappers == 0) {
        // An empty list reports once with an empty name.
        EXPECT_FLOAT_EQ(panel->toValue, c.targets[0]);
        EXPECT_TRUE(log.Contains("初始化完成："));
    }
    for (int k = 0; k < c.wrappers; ++k) {
        sdks[k]->Report();
        EXPECT_NEAR(panel->toValue, c.targets[k], 1e-4) << "after report " << k + 1;
        EXPECT_FLOAT_EQ(panel->sliderSpeed, 5);
        EXPECT_FLOAT_EQ(panel->minSpeed, InitLoadingPanel::kCreepSpeed);
        // Checked after each report, so a second preload started by a later wrapper would show up
        // at once.
        EXPECT_EQ(services.episodePreloads, 1) << "after report " << k + 1;
    }
    // An empty list still counts one report, hence the lower bound of 1.
    EXPECT_EQ(manager->sdkInitCount, std::max(c.wrappers, 1));
    EXPECT_EQ(services.preloadedDrama, "Tessaron");
    EXPECT_EQ(services.preloadedEpisode, "Ep01");
}

// With three wrappers each report adds 20 ÷ 3 = 6.6667, giving 16.6667, 23.3333 and 30; with four
// it adds 5. Whatever the count, the last report ends at 30, and an empty list gets there in one.
INSTANTIATE_TEST_SUITE_P(Boot, SdkReports,
                         ::testing::Values(SdkCase{0, {30}}, SdkCase{1, {30}}, SdkCase{2, {20, 30}},
                                           SdkCase{3, {16.6667f, 23.3333f, 30}}, SdkCase{4, {15, 20, 25, 30}}));

TEST_F(BootTest, ReportsAreLoggedByNameAndADoubleReportPreloadsOnce) {
    InstallDrama();
    Start(3);
    ToSdkStage();
    sdks[0]->Report();
    sdks[0]->Report();
    sdks[1]->Report();
    sdks[2]->Report();
    // The counter holds reports, not distinct wrappers: Sdk1 twice plus the other two makes 4. The
    // preload must therefore not depend on the count matching the number of wrappers.
    EXPECT_EQ(manager->sdkInitCount, 4);
    EXPECT_EQ(services.episodePreloads, 1);
    EXPECT_EQ(log.Count("初始化完成：Sdk1"), 2u);
    EXPECT_EQ(log.Count("初始化完成：Sdk3"), 1u);
}

TEST_F(BootTest, EpisodePreloadMovesTheBarThenLoadsEpisodeAndInstantiates) {
    InstallDrama();
    Start(2);
    ToSdkStage();
    sdks[0]->Report();
    ASSERT_TRUE(services.preloadDone);
    // The target is 45 after each progress call, so repeating the call for further assets does not
    // add up.
    for (int asset = 0; asset < 3; ++asset) {
        services.preloadProgress(0);
        EXPECT_FLOAT_EQ(panel->toValue, 45);
    }
    EXPECT_FALSE(DataManager::_playerData.isFirstStartUp);
    // Until "Episode" starts to load, a later report still writes its own target, here 10 + 20 =
    // 30, over the 45. The slider does not move back for it.
    sdks[1]->Report();
    EXPECT_FLOAT_EQ(panel->toValue, 30);

    services.preloadDone();
    // The scene controller is kept before the scene changes and moved once the new scene is
    // active, so the two counters are checked on either side of the load.
    EXPECT_EQ(services.keeps, 1);
    ASSERT_NE(manager->asyncOperation, nullptr) << "the load of Episode started";
    // The load's first step sets 60; the preload's own completion then sets 38, as the table has it.
    EXPECT_FLOAT_EQ(panel->toValue, 38);
    // Activation and instantiation take separate frames: the first makes "Episode" active, and
    // only the second lets the waiting routine go on.
    Ticks(1);  // the scene activates
    EXPECT_EQ(runtime.scenes().activeScene().name(), "Episode");
    EXPECT_TRUE(manager.Alive()) << "the game manager is kept";
    EXPECT_TRUE(panel.Alive()) << "the boot bar is kept with the UI root";
    EXPECT_EQ(services.instantiations, 0);
    Ticks(1);  // the routine sees the load done
    EXPECT_FLOAT_EQ(panel->minSpeed, 0) << "the completion handler's 80 has no creep";
    EXPECT_FLOAT_EQ(panel->toValue, 80);
    EXPECT_EQ(services.instantiations, 1);
    EXPECT_EQ(services.moves, 1);
    services.instantiateDone();
    EXPECT_FLOAT_EQ(panel->toValue, 100);
    EXPECT_FLOAT_EQ(panel->sliderSpeed, 20);
}

// Covers a wrapper that reports after the screen is ready. Its usual target would be 30 at speed
// 5; written over the 100, that would keep the bar from ever filling, and so from finishing.
TEST_F(BootTest, AReportArrivingOnceEpisodeLoadsDoesNotPullTheBarBack) {
    InstallDrama();
    Start(2);
    ToSdkStage();
    sdks[0]->Report();
    ASSERT_TRUE(services.preloadDone);
    services.preloadDone();
    Ticks(2);  // "Episode" loads; the screen is instantiated
    services.instantiateDone();
    ASSERT_FLOAT_EQ(panel->toValue, 100);

    sdks[1]->Report();  // its check finished late, on its worker thread
    // The late report is still counted; only its effect on the bar is dropped.
    EXPECT_EQ(manager->sdkInitCount, 2);
    EXPECT_FLOAT_EQ(panel->toValue, 100) << "the bar keeps heading for 100 and can finish";
    EXPECT_FLOAT_EQ(panel->sliderSpeed, 20);
}

TEST_F(BootTest, ClosetStartPreloadsTheMainSceneAndTargets45) {
    InstallDrama(/*closetStart=*/true);
    Start(2);
    ToSdkStage();
    sdks[0]->Report();
    EXPECT_EQ(services.mainMenuPreloads, 1);
    EXPECT_EQ(services.episodePreloads, 0);
    EXPECT_TRUE(DataManager::_dontSaveData.isRequirement);
    EXPECT_TRUE(DataManager::_dontSaveData.requirement.has_value());
    // Both kinds of preload hand over their continuation in the same slot, so this releases the
    // main scene's.
    services.preloadDone();
    // The target left after this preload is 45, where an episode start leaves 38.
    EXPECT_FLOAT_EQ(panel->toValue, 45);
    EXPECT_NE(manager->asyncOperation, nullptr);
}

// A closet start needs both the flag and a requirement. With the flag alone the episode is
// preloaded and no requirement is recorded.
TEST_F(BootTest, ClosetStartWithoutRequirementIsAnEpisodeStart) {
    InstallDrama(/*closetStart=*/true, /*withRequirement=*/false);
    Start(1);
    ToSdkStage();
    sdks[0]->Report();
    EXPECT_FALSE(DataManager::_dontSaveData.isRequirement);
    EXPECT_EQ(services.mainMenuPreloads, 0);
    EXPECT_EQ(services.episodePreloads, 1);
}

TEST_F(BootTest, NoCurrentEpisodeStopsWithAnErrorInsteadOfCrashing) {
    Start(1);  // no catalogue: no current node
    ToSdkStage();
    sdks[0]->Report();
    // The sum covers both kinds of preload, so neither may start without a current node.
    EXPECT_EQ(services.episodePreloads + services.mainMenuPreloads, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no episode to load"));
}

// The whole hand-off: the bar waits at 100 for the new screen, then finishes in the next fixed step.
TEST_F(BootTest, BarWaitsAtHundredForTheScreenThenFinishesInTheNextStep) {
    InstallDrama();
    // A handheld with 3000 MB is below the 4096 MB limit, which is why quality level 1 is expected
    // after the finish.
    engine::Device::Instance().SetType(engine::DeviceType::Handheld);
    engine::Device::Instance().SetSystemMemorySize(3000);
    Start(1, /*isDebug=*/true);
    ToSdkStage();
    sdks[0]->Report();
    services.preloadDone();
    Ticks(2);
    ASSERT_TRUE(services.instantiateDone);
    services.instantiateDone();
    int plays = 0;
    // At speed 20 the whole bar takes 5 s, so in 10 s it is full and waiting. It must stay alive,
    // and the quality must stay untouched, until the screen reports ready.
    Seconds(10);  // far longer than the bar needs to reach 100
    EXPECT_FLOAT_EQ(Bar(), 100);
    EXPECT_TRUE(panel.Alive());
    EXPECT_EQ(panel->loadingText->text(), "100%");
    EXPECT_TRUE(engine::Device::Instance().QualityChanges().empty());

    // The new screen's controller: assigns its start operation, then reports ready.
    LoadingCallback::EpisodePlay = [&plays] { ++plays; };
    LoadingCallback::LoadingEpisodeEnd.Invoke();
    EXPECT_EQ(plays, 0) << "the bar finishes in its next fixed step";
    Ticks(1);
    EXPECT_EQ(plays, 1);
    EXPECT_FALSE(panel.Alive()) << "the bar is destroyed";
    EXPECT_EQ(LoadingCallback::LoadingEpisodeEnd.listenerCount(), 0u);
    EXPECT_FALSE(LoadingCallback::loadingProgress);
    // The banner is requested once, as part of the finish.
    EXPECT_EQ(services.banners, std::vector<std::string>{"Banner"});
    ASSERT_EQ(engine::Device::Instance().QualityChanges().size(), 1u);
    EXPECT_EQ(engine::Device::Instance().QualityLevel(), 1);
    EXPECT_TRUE(engine::Device::Instance().QualityChanges()[0].applyExpensiveChanges);
    // Panels finish loading in later frames, so they are not checked in the frame that destroys
    // the bar.
    Ticks(2);
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::NetworkDetectionPanel));
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::MessageBoxPanel));
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::DebugPanel)) << "developer mode opens the developer panel";
    // Further frames show that the start operation is not run again.
    Ticks(10);
    EXPECT_EQ(plays, 1);
}

TEST_F(BootTest, OutsideTheStartSceneTheBarIsDismissedAtOnce) {
    InstallDrama();
    // Both this flag and EpisodePlay are set before Start, because the first frame already
    // dismisses the bar and runs the operation.
    GamePreload::isMainScene = false;
    int plays = 0;
    LoadingCallback::EpisodePlay = [&plays] { ++plays; };
    Start(1);
    Ticks(1);
    EXPECT_EQ(plays, 1);
    EXPECT_FALSE(panel.Alive());
    EXPECT_FALSE(LoadingCallback::loadingProgress);
    // The ads wait and the wrappers still run in this mode; only the preload that normally follows
    // the first report is left out.
    ToSdkStage();
    sdks[0]->Report();
    EXPECT_EQ(services.episodePreloads, 0) << "no preload follows";
    // Dismissal skips the quality change that a normal finish makes.
    EXPECT_TRUE(engine::Device::Instance().QualityChanges().empty());
}

}  // namespace
}  // namespace orvo::testing
