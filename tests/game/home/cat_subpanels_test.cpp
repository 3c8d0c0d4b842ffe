// The cat room's slide-up sub-panels, its category slots and the drag hint, on the room's own template.
#include "../core/ui/PanelFixture.h"

#include "engine/storage/PrefStore.h"
#include "game/core/data/DataManager.h"
#include "game/core/templates/TemplateKit.h"
#include "game/home/cat/FollowMouse.h"
#include "game/home/cat/KeepCatPanel.h"
#include "game/home/templates/KeepCatPanelTemplate.h"

namespace orvo::testing {
namespace {

using namespace KeepCat;

// Exercises the room's sub-panels directly, with no cat and no visit, on a panel built from the
// real template. Each test fills or opens a sub-panel itself, lets frames of 0.02 s pass where
// something slides or fades, and then checks positions, visible markers or button choices. The
// constructor calls Init on the room, so its sub-panels are ready to use.
class CatSubPanelsTest : public PanelTest {
protected:
    CatSubPanelsTest() {
        engine::Prefs::Install(engine::PrefStore::OpenInMemory());
        DataManager::Reset();
        engine::Object& root = engine::Object::Create("Root");
        // The room is instantiated under this canvas, so its rectangles have one to be laid out
        // in.
        templates::AddCanvas(root, engine::RenderMode::ScreenSpaceOverlay);
        room = engine::Object::Instantiate(BuildKeepCatPanelTemplate(), &root).GetComponent<KeepCatPanel>();
        room->Init();
    }
    ~CatSubPanelsTest() override {
        RewardPanel::Reset();
        DataManager::Reset();
        engine::Prefs::Reset();
    }
    KeepCatPanel* room = nullptr;
};

// Both rounds use the same list, so the second also shows that a closed panel can be opened again.
// The setting must be changed before Open, because it decides how high the areas stop.
TEST_F(CatSubPanelsTest, OpenLiftsBothAreasUnlessInterstitialsAreOffAndCloseTakesThemBackDown) {
    for (const bool noInterstitials : {false, true}) {
        DataManager::_adData.isNoInterstitialAd = noInterstitials;
        KeepCatClassifyPanel& list = *room->keepCatClassifyPanel;
        list.Show();
        const float lift = noInterstitials ? 0.0f : KeepCatUIBase::kLift;
        // Show puts the areas at their start points below the target, 400 for the buttons and 800
        // for the entries. The lift plays no part yet, so these offsets hold in both rounds.
        EXPECT_FLOAT_EQ(list.buttonClickPanel->anchoredPosition3D().y, list.buttonClickToPosition.y - 400.0f);
        EXPECT_FLOAT_EQ(list.showItemPanel->anchoredPosition3D().y, list.showItemToPosition.y - 800.0f);
        list.Open();
        Frames(20);  // 0.4 s: the entries are in, the buttons (0.2 s later) not yet
        EXPECT_FLOAT_EQ(list.showItemPanel->anchoredPosition3D().y, list.showItemToPosition.y + lift);
        // The entries have arrived, but the panel counts as open only when the later buttons have
        // too. The ten frames below bring the total to 0.6 s.
        EXPECT_FALSE(list.IsOpen());
        Frames(10);
        EXPECT_FLOAT_EQ(list.buttonClickPanel->anchoredPosition3D().y, list.buttonClickToPosition.y + lift);
        EXPECT_TRUE(list.IsOpen());
        // A close without a callback is allowed. The buttons go back to their origin position,
        // with no lift left over.
        list.Close(nullptr);
        Frames(30);
        EXPECT_FLOAT_EQ(list.buttonClickPanel->anchoredPosition3D().y, list.buttonClickOriginPosition.y);
        EXPECT_FALSE(list.IsOpen());
    }
}

TEST_F(CatSubPanelsTest, AnEmptySlotShowsThePlusMarkerAndAReusedEntryKeepsItsIconUnderIt) {
    KeepCatClassifyPanel& list = *room->keepCatClassifyPanel;
    list.SetItemsData({ClassifyData(KeepCatType::Bowl, "bowl2"), ClassifyData(KeepCatType::CatNest, "")}, nullptr, nullptr);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0]->iconSprite->sprite, "bowl2");
    EXPECT_FALSE(list.items[0]->plusImageObject->activeSelf());
    EXPECT_TRUE(list.items[1]->plusImageObject->activeSelf());
    // Kept so that the refill below can be compared by address, which tells a reused entry from a
    // new one that looks the same.
    KeepCatClassifyItem* reused = list.items[0].Get();
    std::vector<KeepCatType> picked;
    list.SetItemsData({ClassifyData(KeepCatType::Hat, "")}, [&picked](const ClassifyData& slot) { picked.push_back(slot.keepCatType); },
                      nullptr);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].Get(), reused) << "entries are pooled";
    EXPECT_TRUE(reused->plusImageObject->activeSelf());
    EXPECT_EQ(reused->iconSprite->sprite, "bowl2") << "the old icon stays under the marker";
    // The click reports Hat, not the Bowl this entry showed at first, so a reused entry also takes
    // over the new slot and callback.
    reused->selectButton->Click();
    EXPECT_EQ(picked, std::vector<KeepCatType>{KeepCatType::Hat});
}

// The choice of button depends on currency and price: a video item gets the ad button even with a
// price of 50, a price of 0 gives save in either currency, and other prices give the button of
// their currency.
TEST_F(CatSubPanelsTest, TheFreeItemReadsSaveOrStartAndEachCurrencyShowsItsOwnButton) {
    KeepCatBuyPanel& buy = *room->keepCatBuyPanel;
    struct Case {
        KeepCatItemData item;
        PayButton button;
    };
    const Case cases[] = {
        {{"a", CurrencyType::RV, 50}, PayButton::Ad},
        {{"b", CurrencyType::Money, 0}, PayButton::Save},
        {{"c", CurrencyType::Gem, 0}, PayButton::Save},
        {{"d", CurrencyType::Gem, 7}, PayButton::Gem},
        {{"e", CurrencyType::Money, 20}, PayButton::Cash},
    };
    for (const Case& c : cases) EXPECT_EQ(KeepCatBuyPanel::ButtonFor(c.item), c.button) << c.item.sprite;
    // The same free-item button carries two texts, and the Interaction type selects the start text
    // over the save text.
    buy.SetItemsData({{"icon_hand", CurrencyType::Money, 0}}, true, KeepCatType::Interaction, nullptr, nullptr, nullptr,
                     "", false);
    EXPECT_TRUE(buy.startButtonText->activeSelf());
    EXPECT_FALSE(buy.saveButtonText->activeSelf());
    EXPECT_FALSE(buy.backButton->object().activeSelf()) << "no back callback, no back button";
    // The id joins sprite and type, so one sprite used under two types still gives two different
    // ids.
    EXPECT_EQ(KeepCatBuyPanel::ItemId({"catfood1", CurrencyType::Money, 20}, KeepCatType::Feeding), "catfood1_Feeding");
}

// Follows the component from the idle hint through press, drag and release. The pointer handlers
// are called directly, so no event system takes part.
TEST_F(CatSubPanelsTest, TheHintHandLoopsUntilTheFirstTouchAndTheImageFollowsTheFingerThenFades) {
    engine::Object& root = engine::Object::Create("Area");
    templates::AddCanvas(root, engine::RenderMode::ScreenSpaceOverlay);
    engine::Image& image = templates::MakeImage(root, "Img", {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f});
    engine::Image& hand = templates::MakeImage(root, "Hand", {0.5f, 0.5f}, {0.0f, 0.0f}, {80.0f, 80.0f});
    auto& follow = root.AddComponent<FollowMouse>();
    follow.canvas = root.GetComponent<engine::RectTransform>();
    follow.imgRect = image.object().GetComponent<engine::RectTransform>();
    follow.canvasGroup = &image.object().AddComponent<engine::CanvasGroup>();
    follow.touchHandObject = hand.object().GetComponent<engine::RectTransform>();
    follow.touchHandGroup = &hand.object().AddComponent<engine::CanvasGroup>();
    Frames(2);
    EXPECT_FLOAT_EQ(follow.canvasGroup->alpha(), 0.0f);
    Frames(50);  // 1 s into the first cycle: the hand is on its way
    EXPECT_TRUE(hand.object().activeSelf());
    EXPECT_GT(follow.touchHandObject->anchoredPosition3D().x, -160.0f);
    // About 4 s have now passed in all, so a hint that ran only once would have ended.
    Frames(150);  // into the second cycle
    EXPECT_TRUE(follow.IsHinting());

    engine::PointerEventData down;
    down.position = {540.0f, 960.0f};
    follow.OnPointerDown(down);
    EXPECT_FALSE(hand.object().activeSelf());
    EXPECT_FALSE(follow.IsHinting());
    engine::PointerEventData drag = down;
    // Right of and above the press, so the image must have moved by a positive amount on both
    // axes.
    drag.position = {640.0f, 1000.0f};
    follow.OnDrag(drag);
    const engine::Vec2 moved = follow.imgRect->anchoredPosition();
    EXPECT_GT(moved.x, 0.0f);
    EXPECT_GT(moved.y, 0.0f);
    // 0.6 s is enough for the fade-in to finish; after the release, 26 frames or 0.52 s are enough
    // for the fade-out.
    Frames(30);
    EXPECT_FLOAT_EQ(follow.canvasGroup->alpha(), 1.0f);
    follow.OnEndDrag(drag);
    follow.OnPointerUp(drag);
    Frames(26);
    EXPECT_FLOAT_EQ(follow.canvasGroup->alpha(), 0.0f);
    // 6 s is longer than a full cycle of the hint, so a hand that was merely waiting to restart
    // would be visible by now.
    Frames(300);
    EXPECT_FALSE(hand.object().activeSelf()) << "the hint never comes back";
}

}  // namespace
}  // namespace orvo::testing
