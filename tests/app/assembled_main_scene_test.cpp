// The main scene in the assembled game: the way there and back, and what the pause menu offers after.
#include "tests/app/AssembledGame.h"

namespace orvo::app::testing {
namespace {

class AssembledMainSceneTest : public AssembledGameTest {
protected:
    bool Shown(const engine::Handle<engine::Button>& button) {
        return button && button->object().activeInHierarchy();
    }
};

TEST_F(AssembledMainSceneTest, BackFromTheMainSceneThePauseMenuOffersRestartAndExitAgain) {
    Boot();
    DataManager::_playerData.isUnlockStory = true;
    ASSERT_TRUE(RunUntil([this] { return EpisodeLinesShow(); }, 30));
    OpenPauseMenu();
    EXPECT_TRUE(Shown(PauseMenu()->restartButton));
    ASSERT_TRUE(Tap(PauseMenu()->exitButton.Get()));
    ASSERT_TRUE(RunUntil([this] { return MainSceneTookOver(); }, 30)) << Screen();

    OpenPauseMenu();
    EXPECT_FALSE(Shown(PauseMenu()->restartButton)) << "the main scene has no episode to restart";
    EXPECT_FALSE(Shown(PauseMenu()->exitButton));
    ASSERT_TRUE(Tap(PauseMenu()->coutinueButton.Get()));
    Run(0.5f);

    ASSERT_TRUE(Tap(ReachableNamed("Play"))) << Screen();
    ASSERT_TRUE(RunUntil([this] { return EpisodeLinesShow(); }, 30)) << Screen();
    OpenPauseMenu();
    EXPECT_TRUE(Shown(PauseMenu()->restartButton)) << Screen();
    EXPECT_TRUE(Shown(PauseMenu()->exitButton));

    // And restart works from there: the episode starts again.
    ASSERT_TRUE(Tap(PauseMenu()->restartButton.Get()));
    ASSERT_TRUE(RunUntil([] { return UIManager::PanelIsOpen(PanelName::LoadingPanel); }, 2));
    ASSERT_TRUE(RunUntil([this] { return EpisodeLinesShow(); }, 30)) << Screen();
    EXPECT_EQ(Dialogue().CurrentEntry()->id, 1) << "from its first line";
}

}  // namespace
}  // namespace orvo::app::testing
