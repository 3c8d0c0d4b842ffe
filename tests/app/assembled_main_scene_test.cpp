// The main scene in the assembled game: the way there and back, and what the pause menu offers after.
#include "tests/app/AssembledGame.h"

#include "game/dressup/ClothChangingController.h"
#include "game/dressup/ClothChangingPanel.h"

namespace orvo::app::testing {
namespace {

// Goes from a running episode to the main scene through the pause menu's exit, and checks what
// each side then offers or shows. The tests wait for the episode's lines before opening the pause
// menu, since a scene change takes simulated time. Changes to the saved look are made while the
// story is still up, so the main scene has to pick them up as it loads.
class AssembledMainSceneTest : public AssembledGameTest {
protected:
    // An empty handle counts as not shown, and so does a button whose parent is switched off,
    // because the whole hierarchy is asked.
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
    // The pause menu is dismissed first, and half a second passes, so that the closet's exit can
    // be tapped below.
    ASSERT_TRUE(Tap(PauseMenu()->coutinueButton.Get()));
    Run(0.5f);

    // Every entry into the main scene opens the closet first; its exit goes back to the story.
    ClothChangingPanel* closet = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The panel is looked up again on each poll because it may not exist yet; once the
            // wait succeeds, closet is not null.
            closet = dynamic_cast<ClothChangingPanel*>(UIManager::GetPanel(PanelName::ClothChangingPanel));
            return closet != nullptr && UIManager::PanelIsOpen(PanelName::ClothChangingPanel);
        },
        10))
        << Screen();
    ASSERT_TRUE(Tap(closet->exitButton.Get())) << Screen();
    ASSERT_TRUE(RunUntil([this] { return EpisodeLinesShow(); }, 30)) << Screen();
    OpenPauseMenu();
    EXPECT_TRUE(Shown(PauseMenu()->restartButton)) << Screen();
    EXPECT_TRUE(Shown(PauseMenu()->exitButton));

    // And restart works from there: the episode starts again.
    ASSERT_TRUE(Tap(PauseMenu()->restartButton.Get()));
    // Waiting for the loading panel first matters: the old episode's lines are still up when
    // restart is tapped, and the next wait could otherwise succeed on them.
    ASSERT_TRUE(RunUntil([] { return UIManager::PanelIsOpen(PanelName::LoadingPanel); }, 2));
    ASSERT_TRUE(RunUntil([this] { return EpisodeLinesShow(); }, 30)) << Screen();
    EXPECT_EQ(Dialogue().CurrentEntry()->id, 1) << "from its first line";
}

TEST_F(AssembledMainSceneTest, TheMainScenesHeroineWearsTheSavedLook) {
    Boot();
    DataManager::_playerData.isUnlockStory = true;
    ASSERT_TRUE(RunUntil([this] { return EpisodeLinesShow(); }, 30));
    MakeupSculptData& look = DataManager::_playerData.makeupSculpt;
    // Each choice is checked on the heroine below: suit2 brings the outfit "suit2" and the body
    // "body2", the hair and eye names come back as object and texture, and a makeup value of 1 as
    // _switch.
    look.SelectSuit("suit2", "");
    look.SelectHaircutName("hair_010");
    look.SelectEyeName("Eye_Blue");
    look.makeupValue = 1.0f;
    OpenPauseMenu();
    ASSERT_TRUE(Tap(PauseMenu()->exitButton.Get()));
    ASSERT_TRUE(RunUntil([this] { return MainSceneTookOver(); }, 30)) << Screen();

    ClothChangingController* heroine = nullptr;
    // The loads finish over several frames, so the wait needs both an empty queue and the right
    // outfit in view. The outfit's name guards against an empty queue seen before the saved suit
    // was asked for.
    ASSERT_TRUE(RunUntil(
        [&] {
            heroine = engine::Object::FindFirstOfType<ClothChangingController>();
            return heroine != nullptr && heroine->pendingLoads() == 0 && heroine->OutfitInView() != nullptr &&
                   heroine->OutfitInView()->object().name() == "suit2";
        },
        60))
        << Screen() << (heroine == nullptr ? std::string("no heroine")
                                           : "outfit " + heroine->outfitSMRKey + ", pending " +
                                                 std::to_string(heroine->pendingLoads()) + ", saved " +
                                                 DataManager::_playerData.makeupSculpt.suit.suitName);
    ASSERT_NE(heroine->BodyInView(), nullptr);
    EXPECT_EQ(heroine->BodyInView()->object().name(), "body2");
    ASSERT_NE(heroine->HaircutInView(), nullptr);
    EXPECT_EQ(heroine->HaircutInView()->object().name(), "hair_010");
    EXPECT_EQ(heroine->faceRenderer->material().GetFloat("_switch"), 1.0f);
    EXPECT_EQ(heroine->eyeRenderer->material().GetTexture("_MainTex"), engine::Texture::Named("Eye_Blue"));
}

}  // namespace
}  // namespace orvo::app::testing
