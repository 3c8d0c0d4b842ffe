// The story selection and the unlock gate in the assembled game: the gate at episode 9 under the remote
// switch, unlocked for good with gems or passed once by a video, and the story selection reached from
// the hub, where the carousel makes another drama current and the hub's play button starts it.
#include "tests/app/AssembledGame.h"

#include "app/robot/StoryRobot.h"
#include "engine/core/Time.h"
#include "engine/sdk/ProductAnalytics.h"
#include "engine/storage/PrefStore.h"
#include "game/core/GameSettingsTool.h"
#include "game/story/DramaSchedule.h"
#include "game/story/EpUnlockPanel.h"
#include "game/story/EpisodeController.h"
#include "game/story/selection/CustomHorizontalScrollView.h"
#include "game/story/selection/EpisodesPanel.h"
#include "game/story/selection/ScrollViewItem.h"

#include <algorithm>

namespace orvo::app::testing {
namespace {

// Takes the assembled game to the unlock gate of episode 9 and through the story selection, mostly
// with the robot finger doing the tapping. PlayToTheGate and RobotAnswersTheGate bring a test past
// the gate, and RestartTheEpisode then shows whether the unlock lasts or covered one playing only.
// The selection tests start from a fresh Boot and need no gate. Results are read from the live
// player data, the scene's current EpisodeController and the saved record.
class AssembledStoryTest : public AssembledGameTest {
protected:
    // Set in the constructor so the switch is in the options before any test calls Boot.
    AssembledStoryTest() { options.remote["EpUnlock"] = "EpUnlockOn"; }

    static EpUnlockPanel* Gate() {
        // Asks whether the panel is open first, so null means "no gate on the screen" even if a
        // closed panel can still be fetched.
        return UIManager::PanelIsOpen(PanelName::EpUnlockPanel)
                   ? dynamic_cast<EpUnlockPanel*>(UIManager::GetPanel(PanelName::EpUnlockPanel))
                   : nullptr;
    }
    // Searches the scene on each call, so after a reload it gives the new episode's controller.
    // Don't keep the pointer across a restart.
    static const EpisodeController* Episode() { return engine::Object::FindFirstOfType<EpisodeController>(); }
    // Dereferences the record without a check, so it may be called only once the player data holds
    // a Tessaron entry.
    static const DramaSchedule& Tessaron() { return *DataManager::_playerData.GetDramaSchedul("Tessaron"); }

    // Plays the first eight episodes with the robot, up to the start of Ep09 and its gate.
    void PlayToTheGate() {
        Boot();
        AutoplaySettings settings;
        settings.episodes = 8;
        // The empty last argument means that no progress lines are wanted.
        const AutoplaySummary summary = RunAutoplaySession(*session, settings, {});
        ASSERT_TRUE(summary.finished) << summary.failure;
        EXPECT_EQ(summary.gateGemUnlocks + summary.gateVideoPasses, 0) << "no gate before episode 9";
        // The robot's session ends after eight episodes, but the game runs on into the ninth,
        // where the gate opens by itself.
        ASSERT_TRUE(RunUntil([] { return Gate() != nullptr; }, 60)) << Screen();
        ASSERT_EQ(Episode()->epNumber, 9);
    }
    // The robot answers the gate until it has gone.
    void RobotAnswersTheGate(RobotFinger& robot) {
        // Steps the robot on every pass, because an answer can take several taps and a whole video
        // before the gate closes.
        ASSERT_TRUE(RunUntil(
            [&] {
                robot.Step(Events());
                return Gate() == nullptr;
            },
            60))
            << Screen();
    }
    void RestartTheEpisode() {
        OpenPauseMenu();
        ASSERT_TRUE(Tap(PauseMenu()->restartButton.Get())) << Screen();
        // The loading panel must be seen to open before its closing is awaited. The old episode is
        // still in the scene just after the tap, so the second wait alone would pass at once.
        ASSERT_TRUE(RunUntil([] { return UIManager::PanelIsOpen(PanelName::LoadingPanel); }, 10)) << Screen();
        ASSERT_TRUE(RunUntil([] { return !UIManager::PanelIsOpen(PanelName::LoadingPanel) && Episode() != nullptr; }, 60))
            << Screen();
        Run(1.0f);  // past the gate's 0.2 s
    }
};

TEST_F(AssembledStoryTest, AtEpisodeNineTwentyGemsUnlockTheEpisodeForGoodBehindAPause) {
    PlayToTheGate();
    EXPECT_EQ(engine::Time::Main().timeScale(), 0.0f) << "the episode waits behind the gate";
    EXPECT_NE(Screen().find("Unlock for good"), std::string::npos) << Screen();
    // Set once the gate is up, so gems earned on the way don't matter: 25 less the price of 20
    // leaves the 5 checked below.
    DataManager::_playerData.gemCount = 25;
    RobotFinger robot(ChoicePolicy::First, 1);
    RobotAnswersTheGate(robot);
    EXPECT_EQ(robot.story.gateGemUnlocks, 1);
    EXPECT_EQ(DataManager::_playerData.gemCount, 5);
    // Kept as a copy because the restart replaces the controller, and the event check at the end
    // still needs the name.
    const std::string key = Episode()->GetEpAllName();
    EXPECT_TRUE(Tessaron().IsUnliockDrama(key));
    EXPECT_NE(engine::Prefs::Store().GetString("PlayerData", "").find(key), std::string::npos) << "saved";
    EXPECT_EQ(engine::Time::Main().timeScale(), 1.0f);

    RestartTheEpisode();
    EXPECT_EQ(Gate(), nullptr) << "unlocked for good";
    const std::vector<std::string> events = engine::ProductAnalytics::Instance().DesignEventIds();
    EXPECT_NE(std::find(events.begin(), events.end(), "EpUnlock:Complete:" + key + ":Unlocked"), events.end());
}

TEST_F(AssembledStoryTest, ShortOfGemsAVideoPassesOnlyThisPlaying) {
    PlayToTheGate();
    // With no gems the robot has to take the gate's video.
    DataManager::_playerData.gemCount = 0;
    RobotFinger robot(ChoicePolicy::First, 1);
    RobotAnswersTheGate(robot);
    EXPECT_EQ(robot.story.gateVideoPasses, 1);
    EXPECT_EQ(robot.videoTaps(), 1);
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::ShopPanel)) << "the robot never sent itself to the shop";
    // A video pass leaves no entry among the unlocked episodes, which is why the gate returns
    // after the restart.
    EXPECT_TRUE(Tessaron().unliockDramas.empty());

    RestartTheEpisode();
    EXPECT_NE(Gate(), nullptr) << "the gate comes again";
}

TEST_F(AssembledStoryTest, TheStorySelectionFromTheHubMakesVelkaneCurrentAndThePlayButtonStartsIt) {
    Boot();
    DataManager::_playerData.isUnlockStory = true;  // as from the first drama's sixth episode on
    RobotFinger robot(ChoicePolicy::First, 1);
    robot.story.drama = "Velkane";
    bool sawSelection = false;
    std::string firstCentred;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Looks before the robot steps, and only at the first sight of the panel, so the
            // centred cover is the one it opened on and not one the robot dragged in.
            if (auto* panel = dynamic_cast<EpisodesPanel*>(UIManager::GetPanel(PanelName::EpisodesPanel));
                panel != nullptr && UIManager::PanelIsOpen(PanelName::EpisodesPanel) && !sawSelection) {
                sawSelection = true;
                const ScrollViewItem* centred = panel->view->CentredItem();
                firstCentred = centred != nullptr ? centred->epName : "(none)";
            }
            robot.Step(Events());
            // Lets the game move on between robot steps, in addition to the time RunUntil itself
            // passes.
            Run(0.2f);
            const EpisodeController* episode = Episode();
            // Waits for the drama the running episode reports, not the saved choice, and for its
            // lines, so the play button must really have started it.
            return episode != nullptr && episode->dramaName_GA == "Velkane" && EpisodeLinesShow();
        },
        300))
        << Screen();
    EXPECT_TRUE(sawSelection) << "picked in the story selection";
    EXPECT_EQ(firstCentred, "Tessaron") << "the selection opened on the current drama";
    EXPECT_EQ(Episode()->epName, "Ep01");
    EXPECT_EQ(DataManager::_playerData.dramaName, "Velkane");
    EXPECT_FALSE(DataManager::_playerData.isEpisodesPanel);
    // Matches the record's raw text, so it relies on JSON written without a space after the colon.
    EXPECT_NE(engine::Prefs::Store().GetString("PlayerData", "").find("\"dramaName\":\"Velkane\""), std::string::npos);
    EXPECT_NE(DataManager::_playerData.GetDramaSchedul("Tessaron"), nullptr) << "the first drama's progress is kept";
}

TEST_F(AssembledStoryTest, TheArrowKeysDragTheOpenStorySelection) {
    Boot();
    UIManager::Open(PanelName::EpisodesPanel);
    Run(0.5f);
    auto* panel = dynamic_cast<EpisodesPanel*>(UIManager::GetPanel(PanelName::EpisodesPanel));
    ASSERT_NE(panel, nullptr);
    // -1 drags towards the cover on the right and 1 back again. The result says whether there was
    // a selection to drag.
    ASSERT_TRUE(DragStorySelection(Events(), -1));
    // Gives the carousel time to settle before the centred cover is read.
    Run(0.5f);
    ASSERT_NE(panel->view->CentredItem(), nullptr);
    EXPECT_EQ(panel->view->CentredItem()->epName, "Velkane") << "the cover on the right came in";
    EXPECT_EQ(DataManager::_playerData.dramaName, "Tessaron") << "a drag selects nothing";
    ASSERT_TRUE(DragStorySelection(Events(), 1));
    Run(0.5f);
    EXPECT_EQ(panel->view->CentredItem()->epName, "Tessaron");
    UIManager::Close(PanelName::EpisodesPanel);
    Run(0.2f);
    EXPECT_FALSE(DragStorySelection(Events(), 1)) << "nothing to drag without the selection";
}

}  // namespace
}  // namespace orvo::app::testing
