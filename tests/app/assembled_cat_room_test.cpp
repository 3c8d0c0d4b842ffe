// The cat room in the assembled game, played by the autoplay's cat robot: after the adoption it picks
// the first bowl, nest and shelf, feeds and strokes the cat, takes the EXP to the bar, claims the level
// reward and leaves for the hub, with everything in the saved record.
#include "tests/app/AssembledHub.h"

#include "app/ScreenButtons.h"
#include "app/robot/CatRobot.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/economy/ShopPanel.h"
#include "game/home/cat/KeepCatPanel.h"
#include "game/home/cat/KeepCat_Cat.h"

namespace orvo::app::testing {
namespace {

class AssembledCatRoomTest : public AssembledHubGameTest {
protected:

    // The hub with the cat unlocked.
    void EnterHub() {
        DataManager::_playerData.isUnlockCat = true;
        AssembledHubGameTest::EnterHub();
    }
    void Adopt() {
        engine::Button* pet = HubPanel()->petButton ? HubPanel()->petButton->object().GetComponent<engine::Button>() : nullptr;
        ASSERT_TRUE(Tap(pet)) << Screen();
        ASSERT_TRUE(ContinueToMenu(20)) << Screen();
        ASSERT_TRUE(Tap(ReachableButton([](const engine::Button& button) {
            auto* text = button.object().GetComponentInChildren<engine::Text>();
            return text != nullptr && text->text() == "Take the kitten in.";
        }))) << Screen();
        for (int i = 0; i < 20 && Dialogue().IsShowingSubtitle(); ++i) {
            Tap(ReachableNamed("Continue"));
            Run(0.3f);
        }
        ASSERT_TRUE(RunUntil([] { return UIManager::PanelIsOpen(PanelName::KeepCatPanel); }, 10)) << Screen();
    }
    // The robot's steps, five a second as in autoplay, until the hub is back.
    bool RobotVisit(float limitSeconds) {
        for (int i = 0; i < static_cast<int>(limitSeconds / 0.2f); ++i) {
            Run(0.2f);
            if (HubShown() && !UIManager::PanelIsOpen(PanelName::KeepCatPanel)) {
                screen.Collect(Events(), ScreenButtons::Leave::WalletAndPausePanels);
                StepCatRoom(Events(), screen, robot, random);  // the robot sees the room gone
                return true;
            }
            if (UIManager::PanelIsOpen(PanelName::ShopPanel)) {
                auto* shop = dynamic_cast<ShopPanel*>(UIManager::GetPanel(PanelName::ShopPanel));
                Tap(shop->closeButton.Get());
                continue;
            }
            screen.Collect(Events(), ScreenButtons::Leave::WalletAndPausePanels);
            StepCatRoom(Events(), screen, robot, random);
        }
        return false;
    }

    ScreenButtons screen;
    CatRobot robot;
    engine::Random random{7};
};

TEST_F(AssembledCatRoomTest, TheRobotFurnishesFeedsStrokesLevelsTheCatAndLeavesForTheHub) {
    Boot();
    EnterHub();
    DataManager::_playerData.keepCatData.rewardEXP1 = 26.0f;  // a few EXP from the next level
    const int gems = DataManager::_playerData.gemCount;
    Adopt();
    ASSERT_TRUE(RobotVisit(240)) << Screen();
    const KeepCatData& cat = DataManager::_playerData.keepCatData;
    EXPECT_EQ(cat.bowl, "bowl1");
    EXPECT_EQ(cat.catNest, "nest1");
    EXPECT_EQ(cat.shelf, "shelf1");
    EXPECT_EQ(robot.feeds, 1);
    EXPECT_EQ(robot.strokes, 1);
    EXPECT_EQ(robot.visits, 1);
    EXPECT_GE(robot.levels, 1);
    EXPECT_GE(cat.rewardLevel1, 2);
    EXPECT_GE(DataManager::_playerData.gemCount, gems + 10) << "the level reward was paid";
    EXPECT_GT(cat.moodEXP, 50.0f) << "stroking raised the mood";
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::CurrencyPanel)) << "the room's quit took the wallet along";
    const PlayerData saved = DataManager::FromJson<PlayerData>();
    EXPECT_TRUE(saved.keepCatData.isOnceMore);
    EXPECT_EQ(saved.keepCatData.rewardLevel1, cat.rewardLevel1);
    EXPECT_EQ(saved.keepCatData.shelf, "shelf1");
}

}  // namespace
}  // namespace orvo::app::testing

namespace orvo::app::testing {
namespace {

TEST_F(AssembledCatRoomTest, WithTheTutorialAtTheFeedStepTheRobotFollowsItsCirclesToTheEnd) {
    Boot();
    EnterHub();
    DataManager::_playerData.KeepCatGuide = 2;
    Adopt();
    const bool left = RobotVisit(60);
    auto* room = dynamic_cast<KeepCat::KeepCatPanel*>(UIManager::GetPanel(PanelName::KeepCatPanel));
    ASSERT_TRUE(left) << "fed " << robot.fed << " stroked " << robot.stroked << " guide "
                      << DataManager::_playerData.KeepCatGuide << " bar " << room->keepCatFunctionPanel->IsOpen()
                      << " list " << room->keepCatBuyPanel->IsOpen() << " committed "
                      << room->keepCatBuyPanel->HasCommitted() << " state "
                      << static_cast<int>(room->KeepCatScript()->catState()) << " interact "
                      << room->KeepCatScript()->isInteract;
    EXPECT_EQ(DataManager::_playerData.KeepCatGuide, 4);
    EXPECT_EQ(robot.feeds, 1);
    EXPECT_EQ(robot.strokes, 1);
}

}  // namespace
}  // namespace orvo::app::testing
