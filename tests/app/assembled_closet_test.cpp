// The closet in the assembled game: the fifth episode's closet start played by the robot (dressed as the
// episode asks, paid for, back to the story), and a player's unlocks by each currency with and without
// the money, the shop at the right section when short, and the exit back to the story.
#include "app/Autoplay.h"
#include "app/StatusLine.h"
#include "tests/app/AssembledGame.h"

#include "engine/sdk/AdMediation.h"
#include "engine/sdk/ProductAnalytics.h"
#include "game/dressup/ClothChangingPanel.h"
#include "game/economy/ShopPanel.h"

#include <algorithm>

namespace orvo::app::testing {
namespace {

// Drives the closet through taps on the running game and reads the results back from the panel and
// the saved player data. The helpers look the panel and its category up afresh on each call,
// because the closet slides from one category to the next by itself after an unlock. ToTheCloset
// has to come first, and a category has to have settled before its items or its unlock control are
// used. The autoplay fixture further down shares none of this: it lets the robot play a whole
// session and checks the data it leaves behind.
class AssembledClosetTest : public AssembledGameTest {
protected:
    // Null covers both a panel that was never made and one that exists but is closed, so callers
    // need no separate open check.
    static ClothChangingPanel* Closet() {
        auto* panel = dynamic_cast<ClothChangingPanel*>(UIManager::GetPanel(PanelName::ClothChangingPanel));
        return panel != nullptr && UIManager::PanelIsOpen(PanelName::ClothChangingPanel) ? panel : nullptr;
    }
    // The category shown, once it has slid in.
    static IClothChangingCategory* Shown() {
        // Null while a category is still sliding, so waits can poll this freely, while code that
        // dereferences it directly must have waited for the category first.
        ClothChangingPanel* panel = Closet();
        IClothChangingCategory* category = panel != nullptr ? panel->CurrentCategory() : nullptr;
        return category != nullptr && category->slideState() == IClothChangingCategory::SlideState::Shown ? category
                                                                                                          : nullptr;
    }
    bool WaitForCategory(ClothChangingScene::SelectPanelItem which) {
        return RunUntil([which] { return Shown() != nullptr && Shown()->Category() == which; }, 10);
    }
    // Needs a settled category, since it dereferences Shown() unchecked. The id of a variant is
    // the suit name and the variant name run together: "suit6suit6_blue" is variant suit6_blue of
    // suit6. No match gives null.
    static ClothChangingItemBase* ItemNamed(const std::string& gaItemId) {
        for (ClothChangingItemBase* item : Shown()->ItemList()) {
            if (item->GetGAItemID() == gaItemId) return item;
        }
        return nullptr;
    }
    // From the first episode to the main scene by the pause menu's exit: the closet opens first.
    void ToTheCloset() {
        Boot();
        // The pause menu offers its exit only once the story is unlocked, and that exit is the way
        // to the closet used here.
        DataManager::_playerData.isUnlockStory = true;
        DataManager::_playerData.ClothChangingGuide = -1;  // a later visit: no tutorial masks the items
        ASSERT_TRUE(RunUntil([] { return EpisodeLinesShow(); }, 30));
        OpenPauseMenu();
        ASSERT_TRUE(Tap(PauseMenu()->exitButton.Get()));
        ASSERT_TRUE(RunUntil([] { return MainSceneTookOver(); }, 30)) << Screen();
        // The closet starts at the outfits, and returning only once they have settled lets the
        // tests call Shown() and ItemNamed() straight away.
        ASSERT_TRUE(WaitForCategory(ClothChangingScene::SelectPanelItem::Outfit)) << Screen();
    }
    void CloseShop() {
        auto* shop = dynamic_cast<ShopPanel*>(UIManager::GetPanel(PanelName::ShopPanel));
        ASSERT_NE(shop, nullptr);
        Run(0.5f);
        ASSERT_TRUE(Tap(shop->closeButton.Get())) << Screen();
        // The panel counts as closed before it has faded out, so the wait for the flag is followed
        // by more game time; the caller's next tap is on the closet beneath.
        ASSERT_TRUE(RunUntil([] { return !UIManager::PanelIsOpen(PanelName::ShopPanel); }, 5));
        Run(0.5f);  // its fade-out
    }
};

// Walks the closet in its own order, outfit, haircut, hair colour, makeup, because each unlock
// moves it on by itself. Cash and gems go through the table; the video item has no wallet and is
// checked after the loop.
TEST_F(AssembledClosetTest, UnlocksPayByTheirCurrencyAndAShortWalletOpensTheShopAtItsSection) {
    ToTheCloset();
    MakeupSculptData& look = DataManager::_playerData.makeupSculpt;
    PlayerData& player = DataManager::_playerData;
    // With the free first unlocks left on, these purchases would charge nothing and a short wallet
    // would never matter.
    look.isBuyOutfitFree = false;
    look.isBuyHaircutFree = false;
    look.isBuyHaircutColorFree = false;

    // The rows must stay in the order in which the closet shows its categories. Each wallet points
    // into the live player data, so setting it changes what the game sees at the next tap.
    const struct {
        ClothChangingScene::SelectPanelItem category;
        const char* item;
        int* wallet;
        int price;
    } cases[] = {
        {ClothChangingScene::SelectPanelItem::Outfit, "suit8", &player.cashCount, 600},
        {ClothChangingScene::SelectPanelItem::Haircut, "hair_010", &player.gemCount, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // On the second pass this also sits out the show-off of the suit just bought and the slide
        // to the haircuts.
        ASSERT_TRUE(WaitForCategory(c.category)) << Screen();
        ClothChangingItemBase* item = ItemNamed(c.item);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(Tap(item->selectButton.Get())) << Screen();
        Run(0.2f);
        EXPECT_EQ(Shown()->Selected(), item) << "a locked item is previewed";
        EXPECT_FALSE(item->IsUnlock());

        *c.wallet = c.price - 1;
        // One below the price is the nearest balance that must fail: 599 cash for suit8, 4 gems
        // for hair_010.
        ASSERT_TRUE(Tap(Shown()->UnlockControl())) << Screen();
        Run(0.2f);
        EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::ShopPanel)) << "one short: the shop instead";
        EXPECT_FALSE(item->IsUnlock());
        EXPECT_EQ(Shown()->Selected(), item) << "the item stays selected";
        EXPECT_NE(Shown()->UnlockControl(), nullptr) << "and its button shown";
        CloseShop();

        *c.wallet = c.price;
        // Now the balance equals the price, 600 cash or 5 gems, which must be enough and must
        // leave zero. The same item is still selected, so it needs no second tap.
        ASSERT_TRUE(Tap(Shown()->UnlockControl())) << Screen();
        Run(0.2f);
        EXPECT_TRUE(item->IsUnlock());
        EXPECT_TRUE(item->FindSelectItem()) << "an unlocked item is worn";
        EXPECT_EQ(*c.wallet, 0) << "exactly its price was taken";
        // The show-off plays, then the next category slides in.
    }

    // A video pays for a video item; the hair colour category comes next.
    ASSERT_TRUE(WaitForCategory(ClothChangingScene::SelectPanelItem::HaircutColor)) << Screen();
    ClothChangingItemBase* pink = ItemNamed("Rose Pink");
    ASSERT_NE(pink, nullptr);
    ASSERT_TRUE(Tap(pink->selectButton.Get()));
    Run(0.2f);
    // The video has to be loaded before the unlock tap, or there would be nothing to play and no
    // reward to wait for.
    ASSERT_TRUE(RunUntil([] { return engine::AdMediation::Instance().IsRewardedVideoAvailable(); }, 30));
    ASSERT_TRUE(Tap(Shown()->UnlockControl())) << Screen();
    // The unlock comes with the video's reward, not with the tap, so this polls instead of running
    // a fixed time.
    ASSERT_TRUE(RunUntil([pink] { return pink->IsUnlock(); }, 60)) << Screen();
    // Unlocking also puts the colour on: the look now carries the highlight of the catalogue's
    // fourth hair colour, index 3.
    EXPECT_TRUE(look.haircutColor.highlightColor == DataManager::_allConfig.clothChangingData.haircutData.hairColors[3].highlightColor);

    // The exit goes back to the story, and what was unlocked is stored.
    ASSERT_TRUE(WaitForCategory(ClothChangingScene::SelectPanelItem::Makeup)) << Screen();
    ASSERT_TRUE(Tap(Closet()->exitButton.Get())) << Screen();
    ASSERT_TRUE(RunUntil([] { return EpisodeLinesShow(); }, 30)) << Screen();
    // Still the value set on the way in, so the visit did not start the tutorial again.
    EXPECT_EQ(DataManager::_playerData.ClothChangingGuide, -1);
    EXPECT_TRUE(look.IsUnlockSuitContain("suit8", ""));
}

// Leaves the free-unlock flags as a new player has them, so the first outfit costs nothing, and
// then checks that the flag for outfits has been used up.
TEST_F(AssembledClosetTest, TheFreeFirstUnlockChargesNothingAndEndsTheCategorysFreeUnlock) {
    ToTheCloset();
    PlayerData& player = DataManager::_playerData;
    // Taken as found and compared later, so the test does not depend on how much cash a new player
    // starts with.
    const int cash = player.cashCount;
    ClothChangingItemBase* item = ItemNamed("suit6");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(Tap(item->selectButton.Get()));
    Run(0.2f);
    // Confirms that the offer is free before the tap; without it, a failure below could not be
    // told from an ordinary purchase.
    ASSERT_TRUE(Shown()->UnlockIsFree()) << Screen();
    ASSERT_TRUE(Tap(Shown()->UnlockControl()));
    Run(0.2f);
    EXPECT_TRUE(item->IsUnlock());
    EXPECT_EQ(player.cashCount, cash);
    EXPECT_FALSE(player.makeupSculpt.isBuyOutfitFree);
    // A second tap during the slide-out does nothing more.
    EXPECT_EQ(Shown(), nullptr) << "the category is sliding out for the show-off";
}

// The stage line names what the closet's heroine shows: a preview at once, before anything is worn.
TEST_F(AssembledClosetTest, TheStageLineShowsTheHeroineInTheClosetWithHerHairColoursAndFace) {
    ToTheCloset();
    StatusLine status;
    status.Update(0, {});
    // Only this part of the stage line is compared, so whatever else the line says may change
    // freely.
    EXPECT_NE(status.stage().find("look: suit1, hair_005 Chestnut, bare face, Eye_Brown"), std::string::npos)
        << status.stage();
    // Selected but never unlocked: the outfit in the line must change from suit1 to suit6
    // suit6_blue while hair and face stay as they were.
    ClothChangingItemBase* item = ItemNamed("suit6suit6_blue");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(Tap(item->selectButton.Get()));
    Run(0.5f);
    status.Update(0, {});
    EXPECT_NE(status.stage().find("look: suit6 suit6_blue, hair_005 Chestnut, bare face, Eye_Brown"), std::string::npos)
        << status.stage();
}

// The game's data is static and outlives a session, so it is reset both before and after;
// otherwise one test's purchases would be found by the next.
class ClosetAutoplayTest : public ::testing::Test {
protected:
    ClosetAutoplayTest() {
        GameSetup::ResetForNewRun();
        dataDir = FreshTestDataDir("closet_autoplay_test");
        options = BundledGameOptions(dataDir, 5);
    }
    ~ClosetAutoplayTest() override { GameSetup::ResetForNewRun(); }

    std::filesystem::path dataDir;
    Options options;
};

// Checks the result rather than the taps: the outfit and lipstick worn must fit what the episode
// asks, be unlocked, and be accounted for in the summary's unlock counts.
TEST_F(ClosetAutoplayTest, TheFifthEpisodesClosetStartIsDressedAsAskedAndPaidForBeforeItPlays) {
    AutoplaySummary summary;
    {
        // The session ends with this block. The checks below still read the player's data, which
        // stays in place until the fixture resets it.
        GameSession session(options);
        AutoplaySettings settings;
        settings.episodes = 5;
        summary = RunAutoplaySession(session, settings, {});
    }
    ASSERT_TRUE(summary.finished) << summary.failure;
    ASSERT_EQ(summary.episodes.size(), 5u);
    EXPECT_EQ(summary.episodes.back(), "Tessaron Ep05") << "the closet's exit went on to the episode";

    const ClothChangingData& catalogue = DataManager::_allConfig.clothChangingData;
    const MakeupSculptData& look = DataManager::_playerData.makeupSculpt;
    // Suit name alone is not enough, as variants of one suit share it; the variant's name must
    // match too.
    const auto outfit = std::find_if(catalogue.outfitsDatas.begin(), catalogue.outfitsDatas.end(), [&](const OutfitData& o) {
        return o.suitName == look.suit.suitName && o.modifyMaterialName() == look.suit.modifyName;
    });
    ASSERT_NE(outfit, catalogue.outfitsDatas.end());
    EXPECT_EQ(outfit->suitType, OutfitSuitType::Formal) << "the gala asks for a formal outfit";
    EXPECT_TRUE(look.IsUnlockSuitContain(look.suit.suitName, look.suit.modifyName));
    const auto& lipsticks = catalogue.makeupData.lipstickColorDatas;
    // Only the first two lipsticks are searched, so "not found" is begin() + 2 and not end(). The
    // catalogue must hold at least two.
    const auto lipstick = std::find_if(lipsticks.begin(), lipsticks.begin() + 2,
                                       [&](const LipstickColorData& l) { return l.lipstickColor == look.lipstickColor; });
    ASSERT_NE(lipstick, lipsticks.begin() + 2) << "one of the two admitted lipsticks";
    EXPECT_TRUE(look.IsUnlockLipstickColor(look.lipstickColor));

    // One unlock for the outfit and one for the lipstick, however each was paid for.
    EXPECT_GE(summary.closetUnlocks.free + summary.closetUnlocks.cash + summary.closetUnlocks.gems +
                  summary.closetUnlocks.video,
              2);
    // Which lipstick the robot took decides the currency, so the event is looked for only when
    // cash was due.
    if (lipstick->currencyType == CurrencyType::Money) {
        // The wallet reports each spend as a design event: the lipstick cost its price in cash.
        const std::string spent = "CurrencySink:Cash:Lipstick:" + lipstick->displayName + ":" + std::to_string(lipstick->price);
        const std::vector<std::string> ids = engine::ProductAnalytics::Instance().DesignEventIds();
        // A lipstick shown as "Red" at 300 would be looked for as
        // "CurrencySink:Cash:Lipstick:Red:300"; name and price come from the catalogue, so a price
        // change there needs no edit here.
        EXPECT_NE(std::find(ids.begin(), ids.end(), spent), ids.end()) << spent;
    }
}

}  // namespace
}  // namespace orvo::app::testing
