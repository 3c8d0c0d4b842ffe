// The house in the assembled game: entered from the hub's house button, its first cut-scene, a variant
// bought by taps through the screen, the stage line, the way back to the hub, and the saved look on the
// next entry into the main scene; and the robot furnishing it.
#include "tests/app/AssembledHub.h"

#include "app/StatusLine.h"
#include "engine/camera/CameraBrain.h"
#include "game/core/ui/GuideMask.h"
#include "game/home/DecoLayer_1.h"
#include "game/home/DecoLayer_2.h"
#include "game/home/DecoLayer_3.h"
#include "game/home/DecoRoomController.h"
#include "game/home/DecoRoomPanel.h"
#include "game/home/DecoratHousePrefab.h"
#include "game/story/SceneController.h"

namespace orvo::app::testing {
namespace {

// Enters the house from the hub and works through its three layers, from room to slot to variant,
// where the variant is previewed and paid for in stars. Each layer opens some time after the tap
// that leads to it, so every step waits for the layer before touching its entries. One test does
// this by hand and follows the purchase into the saved data and back to the house model; the other
// leaves the robot to spend a fixed number of stars.
class AssembledHouseTest : public AssembledHubGameTest {
protected:
    static DecoRoomPanel* House() { return dynamic_cast<DecoRoomPanel*>(UIManager::GetPanel(PanelName::DecoRoomPanel)); }

    // The hub with its tutorial mask put away.
    void EnterUnmaskedHub() {
        // A failed assertion inside EnterHub() returns only from there, so it is passed on here.
        // The tutorial mask would keep later taps from the hub's buttons.
        ASSERT_NO_FATAL_FAILURE(EnterHub());
        if (GuideMask* mask = GuideMask::Instance()) mask->CloseGuideMask();
    }
    // A null entry gives false, so an item that was not found fails the caller's assertion instead
    // of crashing.
    bool TapEntry(const engine::Component* entry) {
        return entry != nullptr && Tap(entry->object().GetComponent<engine::Button>());
    }
};

// Follows one door from preview to payment to reload, and checks on the way that leaving the house
// gives the hub its camera back.
TEST_F(AssembledHouseTest, TheHubsHouseButtonEntersTheHouseWhichPaysStarsSavesAndGoesBackToTheHub) {
    Boot();
    PlayerData& player = DataManager::_playerData;
    player.isUnlockDeco = true;
    player.starCount = 4;
    EnterUnmaskedHub();
    ASSERT_TRUE(Tap(HubPanel()->decoButton->object().GetComponent<engine::Button>())) << Screen();
    ASSERT_TRUE(RunUntil([] { return UIManager::PanelIsOpen(PanelName::DecoRoomPanel); }, 3)) << Screen();
    // The camera with the highest priority is the live one: the hub's drops to 10 while the house
    // is open and is back at 900 after quitting.
    EXPECT_EQ(Hub()->mainCamera->priority(), 10);
    DecoRoomPanel* house = House();
    // The first visit plays a cut-scene before the room list opens, hence a longer wait than for
    // the later layers.
    ASSERT_TRUE(RunUntil([house] { return house->decoLayer_1->isOpen(); }, 5)) << "after the first room's cut-scene";
    EXPECT_TRUE(player.isDecoratStart);
    engine::CameraBrain* brain = SceneController::I()->cinemachineBlend.Get();
    EXPECT_EQ(brain->defaultBlend.style, engine::CameraBlendStyle::Linear);
    EXPECT_EQ(brain->defaultBlend.time, DecoRoomController::kBlendSeconds);

    DecoLayer_1_Item* infrastructure = house->decoLayer_1->items.front().Get();
    ASSERT_TRUE(TapEntry(infrastructure)) << Screen();
    ASSERT_TRUE(RunUntil([house] { return house->decoLayer_2->isOpen(); }, 3)) << Screen();
    ASSERT_TRUE(TapEntry(house->decoLayer_2->items.front().Get())) << Screen();
    ASSERT_TRUE(RunUntil([house] { return house->decoLayer_3->isOpen(); }, 3)) << Screen();
    // Choosing a slot also moves the view: the live camera must now be the door's own.
    EXPECT_EQ(engine::Object::FindFirstOfType<engine::CameraBrain>()->ActiveVirtualCamera()->object().name(), "CM door1");
    DecoLayer_3_Item* blue = nullptr;
    // Found by its sprite rather than its position, so the order of the variants may change.
    for (const auto& item : house->decoLayer_3->items) {
        if (item->data->sprite == "door_blue") blue = item.Get();
    }
    ASSERT_TRUE(TapEntry(blue)) << Screen();
    Run(0.2f);
    StatusLine status;
    status.Update(0, {});
    // Nothing has been paid yet: the line already names the blue door because a selected variant
    // is previewed in the house.
    EXPECT_NE(status.stage().find("infrastructure: door1 door_blue, fence2 fence_white, facade facade_cream"),
              std::string::npos)
        << status.stage();
    ASSERT_TRUE(Tap(house->decoLayer_3->starButton.Get())) << Screen();
    Run(0.2f);
    // The blue door costs two stars: 4 - 2 = 2.
    EXPECT_EQ(player.starCount, 2);
    EXPECT_EQ(player.GetDecoratHouse(RoomType::infrastructure).GetDecoValue("door1"), "door_blue");
    // Paying leads back to the slot list by itself; from there the way out is one layer at a time,
    // slots, rooms, hub.
    ASSERT_TRUE(RunUntil([house] { return house->decoLayer_2->isOpen(); }, 3)) << Screen();
    ASSERT_TRUE(Tap(house->decoLayer_2->backButto.Get())) << Screen();
    ASSERT_TRUE(RunUntil([house] { return house->decoLayer_1->isOpen(); }, 3)) << Screen();
    ASSERT_TRUE(Tap(house->decoLayer_1->quitButto.Get())) << Screen();
    ASSERT_TRUE(RunUntil([] { return HubShown(); }, 3)) << Screen();
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::DecoRoomPanel));
    EXPECT_EQ(Hub()->mainCamera->priority(), 900);

    // Back to the story and into the main scene again: the house shows what was bought.
    ASSERT_TRUE(Tap(HubPanel()->playButton.Get())) << Screen();
    EnterUnmaskedHub();
    const DecoRoomController* controller = engine::Object::FindFirstOfType<DecoRoomController>(true);
    ASSERT_NE(controller, nullptr);
    // Asks the model what it displays, not the save, so this proves that the stored door was put
    // back on entering the scene.
    const IDecoratHouseRoomItem* door =
        controller->decoratHouse->GetDecoratHouseRoom(RoomType::infrastructure)->FindItem("door1");
    EXPECT_EQ(door->ShownVariant(), "door_blue");
}

// Three stars are just enough for four slots because the first is free: 0 + 1 + 1 + 1 = 3. The
// robot must also claim the finished room's reward and leave once nothing more can be bought.
TEST_F(AssembledHouseTest, TheRobotFurnishesWhatItsStarsPayForClaimsTheRoomAndQuits) {
    Boot();
    PlayerData& player = DataManager::_playerData;
    player.isUnlockDeco = true;
    player.starCount = 3;
    EnterUnmaskedHub();
    ASSERT_TRUE(Tap(HubPanel()->decoButton->object().GetComponent<engine::Button>())) << Screen();
    RobotFinger robot(ChoicePolicy::First, 1);
    const int gems = player.gemCount;
    ASSERT_TRUE(RunUntil(
        [&robot, this] {
            static int frame = 0;
            // The robot acts on every sixth frame only, which leaves the game five frames in
            // between to respond to a tap.
            if (++frame % 6 == 0) robot.Step(Events());
            return HubShown() && !UIManager::PanelIsOpen(PanelName::DecoRoomPanel);
        },
        120))
        << Screen();
    // Door, fence and facade fill the first room, which is the one completed; the bed is the
    // fourth slot and belongs to the bedroom.
    EXPECT_EQ(robot.house().slotsFurnished, 4);
    EXPECT_EQ(robot.house().roomsCompleted, 1);
    EXPECT_EQ(player.starCount, 0) << "the free door, then a star each for the fence, the facade and the bed";
    EXPECT_EQ(player.GetDecoratHouse(RoomType::infrastructure).GetDecoValue("door1"), "door_plank");
    EXPECT_EQ(player.GetDecoratHouse(RoomType::bedroom).GetDecoValue("bed1"), "bed_single");
    // One room claimed, so the reward is added exactly once.
    EXPECT_EQ(player.gemCount, gems + DecoRoomPanel::kRewardGems);
    // Finishing the first room is what opened the bedroom, where the last star was then spent.
    EXPECT_TRUE(player.GetDecoratHouse(RoomType::bedroom).isUnlock);
    EXPECT_TRUE(player.GetDecoratHouse(RoomType::bedroom).isExternal) << "its cut-scene played on the way back";
}

}  // namespace
}  // namespace orvo::app::testing
