// The developer tools in the assembled game (`orvo play --developer`): the panel after start-up, the
// episode jump, the fold toggle, and the automated choice tester with the end screen's reaction to it.
#include "tests/app/AssembledGame.h"

#include "game/boot/dev/AutomatedTesting.h"
#include "game/boot/dev/DebugPanel.h"
#include "game/boot/dev/DebugSceneItem.h"
#include "game/story/DramaSchedule.h"
#include "game/story/SceneDataGraph.h"
#include "game/story/SceneLoading.h"

namespace orvo::app::testing {
namespace {

// Plays the game with its developer tools switched on and works them by tapping controls found by
// name, then compares player data, panel texts and the current episode. The debug panel lies over
// the game, so a test that needs the story's own controls folds it away first. The automated
// tester is a global switch, not part of the panel, and is therefore turned off after each test.
class AssembledDeveloperTest : public AssembledGameTest {
protected:
    // Set in the constructor because the option has to be in place before Boot() starts the game.
    AssembledDeveloperTest() { options.developer = true; }
    // The flag is static, so a tester left running would answer the menus of whichever test came
    // next.
    ~AssembledDeveloperTest() override { AutomatedTesting::SetIsTesting(false); }

    DebugPanel* Panel() { return dynamic_cast<DebugPanel*>(UIManager::GetPanel(PanelName::DebugPanel)); }

    DebugSceneItem* Entry(const std::string& episode) {
        // The list is a pool: a slot may be empty or hold an entry that is not on show, so the
        // name counts only for an entry active on screen.
        for (const auto& item : Panel()->showSceneItemPool) {
            if (item && item->sceneName == episode && item->object().activeInHierarchy()) return item.Get();
        }
        return nullptr;
    }

    // Empty while no scene is current, which lets a polling condition call it at any moment.
    static std::string CurrentEpisode() {
        const SceneDataNode* node = SceneLoading::GetCurrentlyScene();
        return node == nullptr ? "" : node->sceneData.episode;
    }
};

TEST_F(AssembledDeveloperTest, ThePanelOpensAfterStartUpAndJumpsToTheEpisodeTapped) {
    Boot();
    ASSERT_TRUE(RunUntil([this] { return EpisodeLinesShow(); }, 30));
    ASSERT_TRUE(UIManager::PanelIsOpen(PanelName::DebugPanel)) << Screen();
    DebugPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(DataManager::_adData.isNoBannerAd) << "opening the panel turns every ad format on";
    EXPECT_EQ(panel->dramaDropdown->options().size(), DataManager::_allConfig.dramaObjectArray.deamaObjectArray.size());
    EXPECT_NE(Screen().find("得加钱"), std::string::npos) << "the terminal draws the panel";

    // Read before the jump, as the check at the end is on the difference: a jump adds one to the
    // level, whichever episode was tapped.
    const int level = DataManager::_playerData.GetDramaSchedul()->dramaLevel;
    DebugSceneItem* third = Entry("Ep03");
    ASSERT_NE(third, nullptr) << Screen();
    ASSERT_TRUE(Tap(third->object().GetComponent<engine::Button>())) << Screen();
    // Seeing the loading screen first matters: the old episode's lines are still showing right
    // after the tap, and the next wait could be satisfied by them.
    ASSERT_TRUE(RunUntil([] { return UIManager::PanelIsOpen(PanelName::LoadingPanel); }, 2));
    ASSERT_TRUE(RunUntil([this] { return EpisodeLinesShow(); }, 60)) << Screen();
    EXPECT_EQ(CurrentEpisode(), "Ep03");
    EXPECT_EQ(DataManager::_playerData.GetDramaSchedul()->dramaLevel, level + 1);
}

TEST_F(AssembledDeveloperTest, CommandsGrantCurrenciesAndFlipTheSwitchesAndTheirTexts) {
    Boot();
    ASSERT_TRUE(RunUntil([this] { return EpisodeLinesShow(); }, 30));
    DebugPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    const PlayerData& player = DataManager::_playerData;
    // Copies, unlike the reference above, which follows the live data; the grants are checked as
    // differences from these.
    const int stars = player.starCount, cash = player.cashCount, gems = player.gemCount;
    ASSERT_TRUE(Tap(ReachableNamed("AddMoney")));
    Run(0.1f);
    EXPECT_EQ(player.starCount, stars + DebugPanel::kStars);
    EXPECT_EQ(player.cashCount, cash + DebugPanel::kCash);
    EXPECT_EQ(player.gemCount, gems + DebugPanel::kGems);

    ASSERT_TRUE(Tap(ReachableNamed("BannerAd")));
    Run(0.1f);
    // Opening the panel left banner ads on, so a single tap turns them off, and the button's text
    // has to follow.
    EXPECT_TRUE(DataManager::_adData.isNoBannerAd);
    EXPECT_EQ(panel->bannerText->text(), "横幅-关");
    ASSERT_TRUE(Tap(ReachableNamed("UnlockHome")));
    EXPECT_TRUE(player.isUnlockDeco && player.isUnlockCat && player.isUnlockCloset);

    // The fold toggle hides the body, and the game beneath takes taps again.
    ASSERT_TRUE(Tap(ReachableNamed("DebugToggle")));
    Run(0.1f);
    // No longer reachable means the body is really out of the way, not merely drawn differently.
    EXPECT_EQ(ReachableNamed("AddMoney"), nullptr);
    EXPECT_NE(ReachableNamed("Continue"), nullptr) << Screen();
}

TEST_F(AssembledDeveloperTest, TheTesterTakesEveryMenuAndTheEndScreenMovesOnByItself) {
    Boot();
    ASSERT_TRUE(RunUntil([this] { return EpisodeLinesShow(); }, 30));
    // Forced to false so that the check after the tap can only pass if starting the tester sets
    // it.
    DataManager::_dontSaveData.payChoiceValue = false;
    ASSERT_TRUE(Tap(ReachableNamed("AutomatedTestingPlay")));
    Run(0.1f);
    EXPECT_TRUE(AutomatedTesting::IsTesting());
    EXPECT_TRUE(DataManager::_dontSaveData.payChoiceValue) << "the tester plays every choice plain";
    EXPECT_EQ(Panel()->buttonPlayText->text(), "Stop");
    // Folds the panel so that the taps on Continue below reach the story.
    ASSERT_TRUE(Tap(ReachableNamed("DebugToggle")));

    // Only lines are tapped on: the tester takes the menus, and the end screen continues by itself.
    const std::string first = CurrentEpisode();
    int menus = 0;
    bool wasMenu = false;
    const bool movedOn = RunUntil(
        [&] {
            const bool menu = Dialogue().IsShowingResponses();
            // Counts a menu when it appears, not at each poll: no, yes, yes, no, yes gives two.
            if (menu && !wasMenu) ++menus;
            wasMenu = menu;
            // Left alone while a menu is open, so that the answer can only come from the tester.
            if (!menu) Tap(ReachableNamed("Continue"));
            // The new name alone could be seen while the episode is still loading, so its lines
            // must show as well.
            return CurrentEpisode() != first && EpisodeLinesShow();
        },
        1500);
    ASSERT_TRUE(movedOn) << Screen();
    // Without this, an episode that showed no menu would pass and prove nothing about the tester.
    EXPECT_GT(menus, 0);
}

}  // namespace
}  // namespace orvo::app::testing
