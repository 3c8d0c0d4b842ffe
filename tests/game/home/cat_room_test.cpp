// The cat room with the bundled cat: the forced first bowl, nest and shelf, the tutorial steps of the
// function bar, and the item list's payments by currency, each press paying once.
#include "../core/ui/PanelFixture.h"

#include "engine/assets/Resources.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/storage/PrefStore.h"
#include "game/core/TimeManagerTool.h"
#include "game/core/data/DataManager.h"
#include "game/economy/CurrencyPanel.h"
#include "game/economy/templates/EconomyTemplates.h"
#include "game/home/cat/KeepCatPanel.h"
#include "game/home/cat/KeepCat_Cat.h"
#include "game/home/templates/KeepCatPanelTemplate.h"
#include "game/home/templates/KeepCatTemplate.h"

namespace orvo::testing {
namespace {

using namespace KeepCat;

// Plays the cat room as a player would, by clicking its buttons and letting frames pass, and
// checks the wallet, the saved choices, the open panels and the cat's state. The constructor
// replaces the process-wide services and creates the cat; a test then prepares the player data,
// calls Visit to open the room, and works through the room, buy and bar pointers that Visit fills.
// Much of the state is static, so the destructor has to put it back for the next test.
class CatRoomTest : public PanelTest {
protected:
    CatRoomTest() {
        engine::Resources::SetRoot(ORVO_SOURCE_DIR "/content");
        // Installed before the player data is reset, so that saving and loading in a test stay in
        // memory.
        engine::Prefs::Install(engine::PrefStore::OpenInMemory());
        DataManager::Reset();
        TimeManagerTool::Reset();
        CurrencyPanel::ResetDelegates();
        RewardPanel::Reset();
        engine::WallClock::Install(std::make_unique<engine::FakeWallClock>());
        DataManager::_adData.isNoRewardedAd = true;  // a video pays at once
        // The hook captures this fixture, so the destructor clears it before the object is gone.
        KeepCatHooks::EndPet = [this] { ++endPets; };
        RegisterEconomyTemplates(catalogue);
        RegisterCatRoomTemplates(catalogue);
        UIManager::Init();
        // Opened here because quitting the room is expected to close the wallet too.
        UIManager::Open(PanelName::CurrencyPanel);
        engine::Object::Create("Camera Brain").AddComponent<engine::CameraBrain>();
        cat = engine::Object::Instantiate(BuildKeepCatTemplate()).GetComponent<KeepCat_Cat>();
        engine::Input::Main().forwardToEventSystem = false;
        // Only an adopted cat opens the room when it plays, and Visit depends on that.
        Cat().isAdoptCat = true;
        Cat().isOnceMore = true;
    }
    ~CatRoomTest() override {
        KeepCatHooks::EndPet = nullptr;
        RewardPanel::Reset();
        CurrencyPanel::ResetDelegates();
        TimeManagerTool::Reset();
        engine::WallClock::Reset();
        // The data is reset while the in-memory store is still installed; the store goes last.
        DataManager::Reset();
        engine::Prefs::Reset();
    }

    // Returns a reference into the live player data, so tests use it both to prepare a save and to
    // read what the room wrote. It is not the scene object, which is the member cat.
    static KeepCatData& Cat() { return DataManager::_playerData.keepCatData; }
    // The hub's visit: the cat plays and, adopted, opens the room.
    void Visit() {
        cat->Init();
        cat->Play();
        Frames(5);
        // Fetched again on each visit, because a test may close the room and come back. The
        // assertion ends Visit before a missing panel is dereferenced.
        room = dynamic_cast<KeepCatPanel*>(UIManager::GetPanel(PanelName::KeepCatPanel));
        ASSERT_NE(room, nullptr);
        buy = room->keepCatBuyPanel.Get();
        bar = room->keepCatFunctionPanel.Get();
    }
    // Fills the three slots that a fresh room forces the player to choose. Called before Visit, it
    // lets the cat come in without the buy panel opening first.
    void Furnish() {
        Cat().bowl = "bowl1";
        Cat().catNest = "nest1";
        Cat().shelf = "shelf1";
    }
    std::string Selected() const { return buy->selectData ? buy->selectData->sprite : "(none)"; }
    // An unset handle counts as not shown. Only the button's own active flag is read, so a button
    // can count as shown while a parent is hidden.
    static bool Shown(const engine::Handle<engine::Button>& button) { return button && button->object().activeSelf(); }
    // Joins the ids in list order, so comparing the text checks the order as well as the content.
    std::string ListIds() const {
        std::string ids;
        for (const auto& item : buy->items) ids += (ids.empty() ? "" : ",") + item->data.sprite;
        return ids;
    }
    // Taps the entry of the open item list whose id is `id`.
    void Pick(const std::string& id) {
        for (const auto& item : buy->items) {
            // Leaves the loop right after the click, so it does not go on through the items once
            // the click's handlers have run.
            if (item->data.sprite == id) return item->selectButton->Click();
        }
        FAIL() << id << " is not in the list " << ListIds();
    }
    // Truncates and adds one frame, so the time asked for has fully passed: 0.5 s gives 26 frames
    // of 0.02 s.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / 0.02f) + 1); }

    KeepCat_Cat* cat = nullptr;
    KeepCatPanel* room = nullptr;
    KeepCatBuyPanel* buy = nullptr;
    KeepCatFunctionPanel* bar = nullptr;
    int endPets = 0;
};

// Committing one forced list opens the next, in the order bowl, nest, shelf. Only the bowl is
// picked by a tap; the nest and shelf are saved with the first item, which the list has already
// selected.
TEST_F(CatRoomTest, AFreshRoomMakesThePlayerPickABowlANestAndAShelfBeforeTheCatComesIn) {
    Visit();
    EXPECT_EQ(ListIds(), "bowl1,bowl2");
    EXPECT_EQ(Selected(), "bowl1") << "the first bowl is previewed";
    EXPECT_EQ(KeepCat_Cat::ActiveName(cat->catBowlObject), "bowl1");
    EXPECT_FALSE(Shown(buy->backButton)) << "the forced list cannot be left";
    EXPECT_FALSE(bar->IsOpen());
    Pick("bowl2");
    EXPECT_EQ(KeepCat_Cat::ActiveName(cat->catBowlObject), "bowl2");
    EXPECT_TRUE(Shown(buy->gemButton));
    // Exactly the price of bowl2, so the purchase must succeed with nothing to spare and leave 0.
    DataManager::_playerData.gemCount = 10;
    buy->gemButton->Click();
    EXPECT_EQ(Cat().bowl, "bowl2");
    EXPECT_EQ(DataManager::_playerData.gemCount, 0);
    Seconds(0.5f);
    EXPECT_EQ(ListIds(), "nest1,nest2");
    buy->saveButton->Click();
    Seconds(0.5f);
    EXPECT_EQ(ListIds(), "shelf1,shelf2");
    buy->saveButton->Click();
    EXPECT_EQ(Cat().shelf, "shelf1");
    EXPECT_FALSE(bar->IsOpen()) << "the bar waits for the cat";
    Seconds(4.0f);
    EXPECT_TRUE(bar->IsOpen()) << "the graph brought the cat in";
    EXPECT_FLOAT_EQ(room->rewardPanel->panelGroup->alpha(), 1.0f);
    // Reads a separate copy back from the saved data, which shows that the choices were stored and
    // not just changed in memory.
    const PlayerData saved = DataManager::FromJson<PlayerData>();
    EXPECT_EQ(saved.keepCatData.bowl, "bowl2");
    EXPECT_EQ(saved.keepCatData.catNest, "nest1");
    EXPECT_EQ(saved.keepCatData.shelf, "shelf1");
}

TEST_F(CatRoomTest, AFurnishedRoomGoesStraightToTheCatAndTheTutorialMovesFromFeedToInteract) {
    Furnish();
    // Starts the tutorial at the step that waits for the feed button. Each of the two presses
    // below moves it on by one, 2 to 3 to 4.
    DataManager::_playerData.KeepCatGuide = 2;
    Visit();
    EXPECT_FALSE(buy->IsOpen());
    Seconds(4.0f);
    ASSERT_TRUE(bar->IsOpen());
    bar->feedButton->Click();
    EXPECT_EQ(DataManager::_playerData.KeepCatGuide, 3);
    Seconds(1.0f);
    EXPECT_EQ(ListIds(), "fishbone,catfood1,catfood2,Salami,salmon");
    EXPECT_EQ(Selected(), "(none)") << "a food list selects nothing";
    // With nothing selected there is no price to pay, so all four buttons stay hidden until a food
    // is tapped.
    for (const auto* button : {&buy->saveButton, &buy->cashButton, &buy->gemButton, &buy->adButton}) {
        EXPECT_FALSE(Shown(*button));
    }
    buy->backButton->Click();
    Seconds(1.0f);
    ASSERT_TRUE(bar->IsOpen());
    bar->interactButton->Click();
    EXPECT_EQ(DataManager::_playerData.KeepCatGuide, 4);
    EXPECT_TRUE(DataManager::_playerData.isKeepCatMoodGuide) << "the room's tutorial is over";
    Seconds(1.0f);
    EXPECT_EQ(Selected(), "icon_hand") << "the interactions select their first item";
    EXPECT_TRUE(Shown(buy->saveButton));
    EXPECT_TRUE(buy->startButtonText->activeSelf()) << "a free interaction reads start";
    Pick("icon_ball");
    // The press starts the panel sliding out, and the ball's immediate end slides it in again, so
    // two movements compete for the same panel.
    buy->saveButton->Click();
    EXPECT_FALSE(buy->HasCommitted()) << "an interaction other than the hand ends at once: the list opens again";
    Seconds(1.0f);
    EXPECT_TRUE(buy->IsOpen());
    EXPECT_FLOAT_EQ(buy->buttonClickPanel->anchoredPosition3D().y,
                    buy->buttonClickToPosition.y + KeepCatUIBase::kLift) << "the slide-in wins over the slide-out";
}

TEST_F(CatRoomTest, FoodIsPaidByItsCurrencyOncePerPressAndAShortWalletOpensTheShopInstead) {
    Furnish();
    Visit();
    Seconds(4.0f);
    bar->feedButton->Click();
    Seconds(1.0f);
    // One short of the price of 20, the closest case that must still be refused.
    DataManager::_playerData.cashCount = 19;
    Pick("catfood1");
    ASSERT_TRUE(Shown(buy->cashButton));
    EXPECT_EQ(buy->cashPriceText->text(), "20");
    buy->cashButton->Click();
    Frames(3);
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::ShopPanel));
    EXPECT_EQ(DataManager::_playerData.cashCount, 19);
    EXPECT_FALSE((cat->catState() == CatState::Feed)) << "nothing is committed when short";
    UIManager::Close(PanelName::ShopPanel);
    Frames(30);

    // Enough for two meals, so an empty wallet cannot be what stops the second tap: a double
    // charge would leave 10 instead of 30.
    DataManager::_playerData.cashCount = 50;
    buy->cashButton->Click();
    buy->cashButton->Click();  // a double tap
    EXPECT_EQ(DataManager::_playerData.cashCount, 30) << "one press, one charge";
    EXPECT_TRUE((cat->catState() == CatState::Feed));
    // Long enough for the whole meal, after which the graph leaves Feed and the list returns.
    Seconds(20.0f);
    EXPECT_FALSE((cat->catState() == CatState::Feed));
    EXPECT_TRUE(buy->IsOpen()) << "the food list comes back after the meal";
    EXPECT_GT(room->rewardPanel->bubbleItems.size(), 0u) << "the meal gave EXP bubbles";

    Pick("Salami");
    ASSERT_TRUE(Shown(buy->adButton));
    buy->adButton->Click();  // the video pays at once
    EXPECT_TRUE((cat->catState() == CatState::Feed));
    // The balance is still the 30 left by the earlier meal, so an item paid by video takes no
    // cash.
    EXPECT_EQ(DataManager::_playerData.cashCount, 30);
}

// Walks through both category lists in one visit. The same classify panel serves decor and dress,
// so its items must be read again after each opening.
TEST_F(CatRoomTest, TheSavedBowlIsSelectedWhenTheDecorListOpensAndIsChargedAgainWhenCommitted) {
    Furnish();
    Cat().bowl = "bowl2";
    Visit();
    Seconds(4.0f);
    bar->propButton->Click();
    Seconds(1.0f);
    KeepCatClassifyPanel* classify = room->keepCatClassifyPanel.Get();
    ASSERT_TRUE(classify->IsOpen());
    ASSERT_EQ(classify->items.size(), 3u);
    EXPECT_EQ(classify->items[0]->data.sprite, "bowl2");
    EXPECT_EQ(cat->catState(), CatState::Decoration);
    classify->items[0]->selectButton->Click();
    Seconds(1.0f);
    EXPECT_EQ(Selected(), "bowl2");
    EXPECT_TRUE(Shown(buy->backButton));
    // bowl2 costs 10 and is already the saved bowl, yet committing it takes the gems from 25 to
    // 15.
    DataManager::_playerData.gemCount = 25;
    buy->gemButton->Click();
    EXPECT_EQ(DataManager::_playerData.gemCount, 15) << "the shop keeps no ownership";
    Seconds(1.0f);
    EXPECT_TRUE(classify->IsOpen()) << "back on the category list";
    EXPECT_EQ(cat->catState(), CatState::Idle);

    bar = room->keepCatFunctionPanel.Get();
    classify->backButton->Click();
    Seconds(1.0f);
    ASSERT_TRUE(bar->IsOpen());
    bar->dressButton->Click();
    Seconds(1.0f);
    EXPECT_FALSE(classify->items[0]->plusImageObject->activeSelf() == false) << "no choker worn: the plus marker";
    classify->items[2]->selectButton->Click();
    Seconds(1.0f);
    EXPECT_EQ(Selected(), "(none)") << "a dress list previews nothing until a tap";
    Pick("hat1");
    EXPECT_EQ(KeepCat_Cat::ActiveName(cat->hatObject), "hat1");
    // Nothing was committed, so the preview of hat1 gives way to the saved hat, which is empty.
    buy->backButton->Click();
    Seconds(1.0f);
    EXPECT_EQ(KeepCat_Cat::ActiveName(cat->hatObject), "") << "backing out puts the saved look back";
    EXPECT_EQ(Cat().hat, "");
}

TEST_F(CatRoomTest, TheAdOverlaysOpenWithTheRoomOnlyOnceTheMoodTutorialIsDoneAndCloseWithIt) {
    // Returns both overlays as a pair, so each check covers the two of them at the same moment.
    const auto overlaysOpen = [] {
        return std::pair{UIManager::PanelIsOpen(PanelName::ADBubblePanel), UIManager::PanelIsOpen(PanelName::AdCountDownPanel)};
    };
    Furnish();
    Visit();
    EXPECT_EQ(overlaysOpen(), std::pair(false, false)) << "the tutorial still runs";
    UIManager::Close(PanelName::KeepCatPanel);

    // Changed while the room is closed, so the second visit is the first to open with the tutorial
    // done.
    DataManager::_playerData.isKeepCatMoodGuide = true;
    Visit();
    EXPECT_EQ(overlaysOpen(), std::pair(true, true));
    UIManager::Close(PanelName::KeepCatPanel);
    EXPECT_EQ(overlaysOpen(), std::pair(false, false)) << "they leave with the room";
}

TEST_F(CatRoomTest, QuittingClosesTheRoomWithTheWalletAndReturnsToTheHubLater) {
    Furnish();
    Visit();
    Seconds(4.0f);
    // No frame passes between this click and the checks below, so the panels close and the cat's
    // state changes within the click itself. Only the return to the hub waits.
    bar->quitButton->Click();
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::KeepCatPanel));
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::CurrencyPanel));
    EXPECT_EQ(cat->catState(), CatState::Leave);
    EXPECT_EQ(endPets, 0);
    Seconds(2.6f);
    // An exact count shows that the hook ran once and not repeatedly.
    EXPECT_EQ(endPets, 1);
}

}  // namespace
}  // namespace orvo::testing
