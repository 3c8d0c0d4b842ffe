// The furnishing panel on a ticked clock: the first visit, the three layers' slides and back, previews,
// paying and refusing by stars, locked slots, the next room's unlock, the room reward by gems and by
// video (each with a kill after it), and the furnishing tutorial's steps.
#include "HouseFixture.h"

#include "engine/sdk/ProductAnalytics.h"

#include <fmt/format.h>

#include <vector>

namespace orvo::testing {
namespace {

// A null handle counts as not shown. The question goes to the whole hierarchy, so an object that
// is switched on under a hidden parent is not shown either, unlike with the activeSelf checks used
// elsewhere.
bool Shown(const engine::Handle<engine::Object>& object) { return object && object->activeInHierarchy(); }

class HousePanelTest : public HouseTest {
protected:
    // Past the first visit's cut-scene, the room list up.
    void EnterPastTheIntro() {
        // The wait covers the first cut-scene and the room list's opening: the first test finds
        // the list still closed after 1.5 seconds and open after 2.7. A failed ASSERT_TRUE leaves
        // only this helper, not the test that called it.
        Enter();
        Settle(2.7f);
        ASSERT_TRUE(Rooms().isOpen());
    }
    // Works for objects slots such as door1 only, since the cast result is used without a check. A
    // variant name the slot does not have also gives false, so a misspelt name would satisfy an
    // EXPECT_FALSE.
    bool ObjectShown(RoomType room, const std::string& key, const std::string& variant) {
        auto* active = dynamic_cast<DecoratHouseRoomItemActive*>(Slot(room, key));
        for (const RoomItemDataActive& item : active->roomItems) {
            if (item.sprite == variant) return item.itemObject->activeSelf();
        }
        return false;
    }
};

TEST_F(HousePanelTest, TheFirstVisitPlaysTheFirstRoomsCutSceneBeforeTheRoomListAndLaterVisitsDoNot) {
    DataManager::_playerData.starCount = 5;
    // The marks below are checked before any time passes: entering sets them when the cut-scene is
    // requested, not when it ends.
    Enter();
    EXPECT_TRUE(DataManager::_playerData.isDecoratStart);
    EXPECT_TRUE(Record(RoomType::infrastructure).isExternal);
    EXPECT_TRUE(Record(RoomType::infrastructure).isUnlock);
    EXPECT_NE(SavedPlayer().find("\"isDecoratStart\":true"), std::string::npos) << "saved by the cut-scene request";
    Settle(1.5f);
    EXPECT_FALSE(Rooms().isOpen()) << "the room list waits for the cut-scene";
    Settle(1.2f);
    EXPECT_TRUE(Rooms().isOpen());
    EXPECT_FALSE(RoomEntry(RoomType::infrastructure)->isLock);
    EXPECT_TRUE(RoomEntry(RoomType::bedroom)->isLock);

    Rooms().QuitButton();
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::DecoRoomPanel));
    // Leaving must also drop the look at a room, or a camera would keep its raised priority after
    // the panel has closed.
    for (const auto& camera : house->lookCameras) EXPECT_EQ(camera->priority(), DecoratHousePrefab::kIdlePriority);

    // The second visit waits only for the panel to open; a cut-scene played again would keep the
    // room list closed for longer.
    controller->Play();
    Frames(2);
    Settle();
    EXPECT_TRUE(Rooms().isOpen()) << "no cut-scene the second time";
}

TEST_F(HousePanelTest, TheAdOverlaysOpenWithTheHouseOnlyPastTutorialStepFiveAndCloseWithIt) {
    // Both overlays are read as one pair, so each comparison also fails when just one of them is
    // open.
    const auto overlaysOpen = [] {
        return std::pair{UIManager::PanelIsOpen(PanelName::ADBubblePanel), UIManager::PanelIsOpen(PanelName::AdCountDownPanel)};
    };
    // Steps 5 and 6 are the two sides of the limit: at 5 the overlays stay closed, at 6 they open
    // with the house.
    DataManager::_playerData.DecoGuide = 5;
    EnterPastTheIntro();
    EXPECT_EQ(overlaysOpen(), std::pair(false, false)) << "the tutorial still runs";
    Rooms().QuitButton();

    DataManager::_playerData.DecoGuide = 6;
    controller->Play();
    Settle();
    EXPECT_EQ(overlaysOpen(), std::pair(true, true));
    Rooms().QuitButton();
    EXPECT_EQ(overlaysOpen(), std::pair(false, false)) << "they leave with the house";
}

TEST_F(HousePanelTest, LayersSlideInTurnAndBackPutsTheSavedVariantBackOverAPreview) {
    EnterPastTheIntro();
    Tap(RoomEntry(RoomType::infrastructure));
    EXPECT_FALSE(Rooms().isOpen());
    // Five frames are far less than the slide needs, so the tap lands while the layer is still
    // moving and must not open the variant list.
    Frames(5);
    Tap(SlotEntry("door1"));  // still sliding: ignored
    EXPECT_FALSE(Variants().isOpen());
    Settle(1.2f);
    ASSERT_TRUE(Slots().isOpen());
    EXPECT_EQ(Slots().items.size(), 3u);
    // None of the room's three slots has a value yet. The colour tag inside the text is part of
    // the string, so the comparison also fixes where the second colour begins.
    EXPECT_EQ(panel->rewardSliderText->text(), "0<#b3bedb>/3");
    EXPECT_TRUE(panel->rewardGroup->object().activeSelf());

    Tap(SlotEntry("door1"));
    Settle(1.2f);
    ASSERT_TRUE(Variants().isOpen());
    EXPECT_EQ(Variants().items.size(), 3u);
    ASSERT_NE(Variants().selectData, nullptr);
    EXPECT_EQ(Variants().selectData->sprite, "door_oak") << "no saved value: the basic variant";
    EXPECT_EQ(Slot(RoomType::infrastructure, "door1")->lookCamera->priority(), DecoratHousePrefab::kLookPriority);

    Tap(VariantEntry("door_blue"));
    EXPECT_TRUE(ObjectShown(RoomType::infrastructure, "door1", "door_blue")) << "previewed on the house";
    EXPECT_EQ(Variants().starCountText->text(), "2");
    // Nothing was saved for door1, so back has to return to the basic variant, and it must do so
    // at once, before the slide to the slot list has ended.
    Variants().BackButton();
    EXPECT_TRUE(ObjectShown(RoomType::infrastructure, "door1", "door_oak"));
    EXPECT_FALSE(ObjectShown(RoomType::infrastructure, "door1", "door_blue"));
    Settle(1.2f);
    EXPECT_TRUE(Slots().isOpen());
    // The entries are checked after the slide, when the layer that was left must have given all of
    // them back.
    EXPECT_TRUE(Variants().items.empty()) << "entries back in their pool";

    Slots().BackButton();
    Settle(1.2f);
    EXPECT_TRUE(Rooms().isOpen());
    EXPECT_TRUE(Slots().items.empty());
}

TEST_F(HousePanelTest, APurchaseIsChargedOnceAndSavedWithItsSlotEvenWhenTappedTwice) {
    DataManager::_playerData.starCount = 5;
    EnterPastTheIntro();
    Pick(RoomType::infrastructure, "door1", "door_blue");
    Variants().StarButton();
    // The second call comes with no frame in between, before the layer could have closed. The
    // variant costs 2, so 5 stars must become 3; a double charge would leave 1.
    Variants().StarButton();
    EXPECT_EQ(DataManager::_playerData.starCount, 3);
    EXPECT_EQ(Record(RoomType::infrastructure).GetDecoValue("door1"), "door_blue");
    // Reloaded is read before any time passes, so both the stars and the slot's value must be
    // saved inside the confirming call. Saving only one of them would lose either the payment or
    // the purchase.
    const PlayerData killed = Reloaded();
    EXPECT_EQ(killed.starCount, 3) << "what a kill right after the purchase keeps";
    ASSERT_EQ(killed.decoratHouseDatas.size(), 3u);
    EXPECT_EQ(killed.decoratHouseDatas[0].GetDecoValue("door1"), "door_blue");
    Settle();
    EXPECT_TRUE(Slots().isOpen());
    EXPECT_TRUE(SlotEntry("door1")->isShow);
    EXPECT_EQ(SlotEntry("door1")->iconImage->sprite, "door_blue");

    // Confirming the variant that is already saved charges it again: nothing is owned.
    Buy(RoomType::infrastructure, "door1", "door_blue");
    // The second purchase of the same variant takes another 2 stars, from 3 to 1.
    EXPECT_EQ(DataManager::_playerData.starCount, 1);
}

TEST_F(HousePanelTest, TooFewStarsOpenTheShopAtItsStarsBuyNothingAndKeepAWayBack) {
    // One star less than door_blue costs, so the confirm must end in the shop and not in a
    // purchase.
    DataManager::_playerData.starCount = 1;
    DataManager::_playerData.DecoGuide = 4;
    EnterPastTheIntro();
    Pick(RoomType::infrastructure, "door1", "door_blue");
    Variants().StarButton();
    EXPECT_EQ(DataManager::_dontSaveData.shopPosition, ShopPosition::Stars);
    EXPECT_EQ(DataManager::_playerData.starCount, 1);
    EXPECT_FALSE(Record(RoomType::infrastructure).GetDecoValue("door1"));
    EXPECT_TRUE(Variants().isOpen());
    EXPECT_TRUE(ObjectShown(RoomType::infrastructure, "door1", "door_blue")) << "the preview stays until back";
    EXPECT_TRUE(Shown(Variants().backButton)) << "a player who cannot pay can still leave";
    EXPECT_EQ(DataManager::_playerData.DecoGuide, 4) << "the step waits for a purchase";

    // A free variant swaps the star button for the select button, but the confirm still runs
    // through StarButton. It charges nothing, saves the value and counts as the purchase that
    // moves the tutorial from 4 to 5.
    Tap(VariantEntry("door_plank"));
    EXPECT_TRUE(Shown(engine::Handle<engine::Object>(&Variants().selectButton->object())));
    EXPECT_FALSE(Variants().starButton->object().activeSelf());
    Variants().StarButton();
    EXPECT_EQ(DataManager::_playerData.starCount, 1) << "free";
    EXPECT_EQ(Record(RoomType::infrastructure).GetDecoValue("door1"), "door_plank");
    EXPECT_EQ(DataManager::_playerData.DecoGuide, 5);
}

TEST_F(HousePanelTest, InternalSlotsStayLockedUntilTheExternalOnesAreFurnishedThenTheirCutScenePlays) {
    DataManager::_playerData.starCount = 10;
    EnterPastTheIntro();
    Tap(RoomEntry(RoomType::infrastructure));
    Settle();
    EXPECT_TRUE(SlotEntry("facade")->isLock);
    EXPECT_FALSE(SlotEntry("door1")->isLock);
    Tap(SlotEntry("facade"));
    Settle();
    EXPECT_FALSE(Variants().isOpen()) << "a locked slot takes no tap";

    // The first of the two external slots. One is not enough: isInternal stays false and the slot
    // list comes straight back.
    Buy(RoomType::infrastructure, "door1", "door_oak");
    EXPECT_TRUE(Slots().isOpen());
    EXPECT_FALSE(Record(RoomType::infrastructure).isInternal);
    // The last external slot is tapped step by step, so that the checks after the confirm see the
    // cut-scene just as it starts: the mark is set and the scene is playing before any time
    // passes.
    Tap(SlotEntry("fence2"));
    Settle();
    Tap(VariantEntry("fence_stone"));
    Variants().StarButton();
    EXPECT_TRUE(Record(RoomType::infrastructure).isInternal);
    EXPECT_TRUE(controller->IsPlayingCutScene());
    // One second in, the box and the slot list are both away; after two more the cut-scene is
    // over, both are back and facade has lost its lock without the room being opened again.
    Settle(1.0f);
    EXPECT_FALSE(panel->rewardGroup->object().activeSelf()) << "the box fades out during the cut-scene";
    EXPECT_FALSE(Slots().isOpen());
    Settle(2.0f);
    EXPECT_TRUE(Slots().isOpen());
    EXPECT_TRUE(panel->rewardGroup->object().activeSelf()) << "and back in after it";
    EXPECT_FALSE(SlotEntry("facade")->isLock);
}

TEST_F(HousePanelTest, ACompleteRoomUnlocksTheNextRoomAndPaysItsRewardOnceWithAKillAfterThePayment) {
    DataManager::_playerData.starCount = 10;
    EnterPastTheIntro();
    Buy(RoomType::infrastructure, "door1", "door_oak");
    Buy(RoomType::infrastructure, "fence2", "fence_white");
    Buy(RoomType::infrastructure, "facade", "facade_brick");
    // The three variants cost 4 stars together, which leaves 6 of the 10.
    EXPECT_EQ(DataManager::_playerData.starCount, 6);
    // Only the next room in house order is unlocked; kitchen has to wait until bedroom is
    // complete.
    EXPECT_TRUE(Record(RoomType::bedroom).isUnlock);
    EXPECT_FALSE(Record(RoomType::kitchen).isUnlock);
    EXPECT_TRUE(Reloaded().decoratHouseDatas[1].isUnlock) << "saved with the purchase";
    EXPECT_TRUE(panel->rewardClaimButton->object().activeSelf());
    EXPECT_TRUE(panel->IsRewardUnlock(RoomType::infrastructure));

    // Taken before the reward sheet opens, so the checks below compare against the amount before
    // any payment.
    const int gems = DataManager::_playerData.gemCount;
    panel->rewardClaimButton->Click();
    EXPECT_TRUE(panel->rewardPanel->activeSelf());
    EXPECT_TRUE(DataManager::_playerData.isDecoRoomRewardGuide);
    panel->rewardPanelCloseButton->Click();  // during the sheet's fade-in: ignored
    EXPECT_EQ(DataManager::_playerData.gemCount, gems);
    // Lets the sheet's fade-in finish; until then its buttons take no click, as the line before
    // has shown.
    Settle(0.4f);
    // Two closes and a video click in the same frame compete for one reward. The first close pays,
    // and the room's isGainRewards mark must turn the other two away.
    panel->rewardPanelCloseButton->Click();
    panel->rewardPanelCloseButton->Click();
    panel->rewardPanelADButton->Click();
    EXPECT_EQ(DataManager::_playerData.gemCount, gems + DecoRoomPanel::kRewardGems) << "once";
    EXPECT_TRUE(Record(RoomType::infrastructure).isGainRewards);
    const PlayerData killed = Reloaded();
    EXPECT_EQ(killed.gemCount, gems + DecoRoomPanel::kRewardGems);
    EXPECT_TRUE(killed.decoratHouseDatas[0].isGainRewards);
    // A video that pays after the gems were taken pays nothing.
    panel->ClaimReward(DecoRoomPanel::kVideoRewardGems);
    EXPECT_EQ(DataManager::_playerData.gemCount, gems + DecoRoomPanel::kRewardGems);

    Settle(3.2f);  // back to the room list through the newly unlocked room's cut-scene
    EXPECT_TRUE(Record(RoomType::bedroom).isExternal);
    EXPECT_TRUE(Rooms().isOpen());
    EXPECT_FALSE(RoomEntry(RoomType::bedroom)->isLock);
    EXPECT_FALSE(RoomEntry(RoomType::infrastructure)->redFlagImage->activeSelf());
    EXPECT_FALSE(panel->rewardPanel->activeSelf());
    Tap(RoomEntry(RoomType::infrastructure));
    Settle();
    EXPECT_FALSE(panel->rewardGroup->object().activeSelf()) << "a claimed room shows no box";
}

TEST_F(HousePanelTest, TheVideoPaysThirtyGemsAndAClaimFromTheVariantListPutsTheSavedVariantBack) {
    DataManager::_playerData.starCount = 10;
    EnterPastTheIntro();
    Buy(RoomType::infrastructure, "door1", "door_oak");
    Buy(RoomType::infrastructure, "fence2", "fence_white");
    Buy(RoomType::infrastructure, "facade", "facade_cream");
    // After the last purchase the slot list is open again, so door1 can be tapped directly. The
    // claim is then made from the variant list, one layer deeper than in the test before.
    Tap(SlotEntry("door1"));
    Settle();
    Tap(VariantEntry("door_blue"));  // a preview under way
    const int gems = DataManager::_playerData.gemCount;
    panel->rewardClaimButton->Click();
    Settle(0.4f);
    // The second click must not pay again: the total rises by the video amount exactly once, and
    // it is saved before any time passes.
    panel->rewardPanelADButton->Click();
    panel->rewardPanelADButton->Click();
    EXPECT_EQ(DataManager::_playerData.gemCount, gems + DecoRoomPanel::kVideoRewardGems);
    EXPECT_EQ(Reloaded().gemCount, gems + DecoRoomPanel::kVideoRewardGems);
    // The claim leaves the variant list without its back button, so it has to undo the door_blue
    // preview itself and show the bought door_oak.
    EXPECT_TRUE(ObjectShown(RoomType::infrastructure, "door1", "door_oak"));
    EXPECT_FALSE(ObjectShown(RoomType::infrastructure, "door1", "door_blue"));
    Settle(3.2f);
    EXPECT_TRUE(Rooms().isOpen());
    EXPECT_FALSE(Variants().isOpen());
}

// Each expected action moves DecoGuide on by one: room tap 3, slot tap 4, purchase 5, next empty
// slot 6, purchase 7, back from the slots 8, leaving the house 9. The order of the actions is the
// tutorial's own, so none of them can be moved.
TEST_F(HousePanelTest, TheTutorialWalksStepsTwoToNineThroughTheLayers) {
    DataManager::_playerData.starCount = 10;
    DataManager::_playerData.DecoGuide = 2;
    EnterPastTheIntro();
    Tap(RoomEntry(RoomType::infrastructure));
    EXPECT_EQ(DataManager::_playerData.DecoGuide, 3);
    Settle();
    EXPECT_FALSE(panel->isShowBackButton) << "step 3 hides the variant list's back button";
    Tap(SlotEntry("door1"));
    EXPECT_EQ(DataManager::_playerData.DecoGuide, 4);
    Settle();
    EXPECT_FALSE(Variants().backButton->activeSelf());
    // No variant is tapped first: the list opens with the basic variant selected, and confirming
    // that one is enough for the step.
    Variants().StarButton();
    EXPECT_EQ(DataManager::_playerData.DecoGuide, 5);
    Settle();
    Slots().decoButton->Click();  // the next empty slot
    EXPECT_EQ(DataManager::_playerData.DecoGuide, 6);
    Settle();
    // door1 now has a value, so the button passes over it and opens fence2.
    EXPECT_EQ(Variants().decoKey, "fence2");
    Variants().StarButton();
    EXPECT_EQ(DataManager::_playerData.DecoGuide, 7);
    Settle(3.2f);  // the last external slot: the internal cut-scene
    EXPECT_TRUE(panel->isShowBackButton);
    Slots().BackButton();
    EXPECT_EQ(DataManager::_playerData.DecoGuide, 8);
    Settle();
    Rooms().QuitButton();
    EXPECT_EQ(DataManager::_playerData.DecoGuide, 9);
    std::vector<std::string> steps;
    // Other events may lie between the tutorial's own, so only the ids that start with the prefix
    // are kept; rfind with position 0 matches at the very beginning only.
    for (const std::string& id : engine::ProductAnalytics::Instance().DesignEventIds()) {
        if (id.rfind("Tutorial:Deco:", 0) == 0) steps.push_back(id);
    }
    std::vector<std::string> expected;
    // Seven steps with two events each make 14 ids, from "Tutorial:Deco:02:Start" to
    // "Tutorial:Deco:08:Complete", and every start is followed by its own completion. Step 9 is
    // only the value reached at the end and sends no event.
    for (int step = 2; step <= 8; ++step) {
        expected.push_back(fmt::format("Tutorial:Deco:{:02}:Start", step));
        expected.push_back(fmt::format("Tutorial:Deco:{:02}:Complete", step));
    }
    EXPECT_EQ(steps, expected);
}

TEST(DecoLayers, ScrollToItemPinsTheFirstAndLastTwoEntries) {
    // In between, the position is the index divided by the count: entry 2 of 10 gives 0.2 and
    // entry 7 gives 0.7. The first two are pinned to 0 and the last two to 1, so entry 8 gives 1
    // and not 0.8.
    const float expected[10] = {0, 0, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 1, 1};
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(DecoLayerPanelBase::ScrollPosition(i, 10), expected[i], 1e-6f) << i;
    // A count of 0 must give 0 and must not reach the division.
    EXPECT_EQ(DecoLayerPanelBase::ScrollPosition(0, 0), 0.0f) << "an empty list";
}

TEST(DecoLayers, ThePurchaseIdIsTheRoomAndTheFirstDigitsOfTheSlot) {
    struct Case {
        RoomType room;
        const char* key;
        const char* id;
    };
    // Only the first run of digits counts: "shelf12b3" gives 12, neither 123 nor 3. A slot without
    // digits, such as "lamp", keeps the underscore with nothing after it.
    for (const Case& c : {Case{RoomType::livingRoom, "sofa2", "livingRoom_2"}, Case{RoomType::bedroom, "lamp", "bedroom_"},
                          Case{RoomType::kitchen, "shelf12b3", "kitchen_12"}}) {
        // The id depends on these two fields alone, so the layer needs neither a panel nor a house
        // to be built.
        DecoLayer_3 layer;
        layer.roomType = c.room;
        layer.decoKey = c.key;
        EXPECT_EQ(layer.GetItemID(), c.id);
    }
}

}  // namespace
}  // namespace orvo::testing
