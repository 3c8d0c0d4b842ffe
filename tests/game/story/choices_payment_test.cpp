// Paying for choices: the exact price, the out-of-gems offers in their rotation, video choices on a
// scripted ad network, and the design-event texts.
#include "ChoicesFixture.h"

#include "game/story/EpisodeController.h"

#include <string>
#include <vector>

namespace orvo::testing {
namespace {

using Calls = std::vector<std::string>;

// Makes the controller before the test body, so the hub's handlers are in place when a menu opens.
// Tests that need an episode add one themselves with MakeEpisode.
class ChoicePaymentTest : public ChoicesTest {
protected:
    ChoicePaymentTest() { MakeController(); }

    // Which offer a tap opened: "popup", "shop LuckSpin", "shop RVGem" or "none"; both are closed again.
    std::string OfferAfterTap(const std::string& choice) {
        // The panels' show counts only grow, so the offer is found by comparing them before and
        // after the tap; openings from earlier taps do not count.
        const int popups = Counts(PanelName::NeedGemsPanel).show;
        const int shops = Counts(PanelName::ShopPanel).show;
        Tap(choice);
        Frames(2);
        std::string offer = "none";
        if (Counts(PanelName::NeedGemsPanel).show > popups) offer = "popup";
        // Checked after the popup, so the shop would win if both had opened. "shop elsewhere"
        // makes an unexpected position visible in a failed comparison.
        if (Counts(PanelName::ShopPanel).show > shops) {
            offer = DataManager::_dontSaveData.shopPosition == ShopPosition::LuckSpin ? "shop LuckSpin"
                    : DataManager::_dontSaveData.shopPosition == ShopPosition::RVGem  ? "shop RVGem"
                                                                                      : "shop elsewhere";
        }
        UIManager::Close(PanelName::NeedGemsPanel);
        UIManager::Close(PanelName::ShopPanel);
        Frames(2);
        return offer;
    }
    // The presence of an EpisodeController is what brings the offer rotation into play; without
    // one a shortfall goes straight to the shop.
    static EpisodeController& MakeEpisode() { return engine::Object::Create("Ep01").AddComponent<EpisodeController>(); }
};

TEST_F(ChoicePaymentTest, TheExactPriceIsPaidAndTheChoiceTakenBeforeTheSpendAndTheStars) {
    // Exactly the price of 5, so the purse ends at 0, while the stars go from 3 to 5 with the
    // reward of 2.
    DataManager::_playerData.gemCount = 5;
    DataManager::_playerData.starCount = 3;
    OpenMenu("Choices");
    // Drops the show events of the opened menu, which leaves the tap's own events for the exact
    // comparison below.
    engine::ProductAnalytics::Instance().ClearRecords();
    Tap("Pay");
    EXPECT_EQ(Line(), "Pay");
    EXPECT_FALSE(MenuUp());
    EXPECT_EQ(DataManager::_playerData.gemCount, 0);
    EXPECT_EQ(DataManager::_playerData.starCount, 5);
    // The choice is reported as clicked before its gems are reported as consumed, and the currency
    // events follow. The last number of a dialogue event is the entry id (3); that of a currency
    // event is the amount (5 gems, 2 stars).
    EXPECT_EQ(DesignIds(), (Calls{"DialogueClick:Tessaron:Ep01:GemButton:3", "DialogueConsumeGem:Tessaron:Ep01:GemButton:3",
                                  "CurrencySink:Gem:Dialogue:Episode001:5", "CurrencySource:Star:Dialogue:Episode001:2"}));
}

TEST_F(ChoicePaymentTest, AGemChoiceTheDialogueRefusesChargesNothing) {
    DataManager::_playerData.gemCount = 5;
    OpenMenu("Choices");
    engine::DialogueSystem::Shared().Pause();  // the game is frozen behind a popup
    // The gems would be enough here, so the refusal comes from the paused dialogue alone. The
    // charge may follow only once the choice is really taken; charging on the tap would lose 5
    // gems and leave the menu open.
    Tap("Pay");
    EXPECT_TRUE(MenuUp());
    EXPECT_EQ(DataManager::_playerData.gemCount, 5);
    EXPECT_EQ(DataManager::_playerData.starCount, 0);
    engine::DialogueSystem::Shared().Unpause();
    // The same button must still work after a refusal, and pay once.
    Tap("Pay");
    EXPECT_EQ(Line(), "Pay");
    EXPECT_EQ(DataManager::_playerData.gemCount, 0);
    EXPECT_EQ(DataManager::_playerData.starCount, 2);
}

TEST_F(ChoicePaymentTest, ShortfallsAlternateThePopupAndTheShopUntilThreePopupsThenOnlyTheShop) {
    MakeEpisode();
    // One gem short of the price of 5.
    DataManager::_playerData.gemCount = 4;
    OpenMenu("Choices");
    Calls offers;
    std::vector<int> counts;
    for (int tap = 0; tap < 7; ++tap) {
        offers.push_back(OfferAfterTap("Pay"));
        counts.push_back(DataManager::_playerData.showShopTypeCount);
    }
    // The count rises with each popup and stays put on a shop step: 1, 1, 2, 2, 3, 3. Once it has
    // reached 3 the popup step is skipped, so taps six and seven both open the shop. The shop's
    // position alternates by itself, LuckSpin then RVGem, across all four shop visits.
    EXPECT_EQ(offers, (Calls{"popup", "shop LuckSpin", "popup", "shop RVGem", "popup", "shop LuckSpin", "shop RVGem"}));
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 2, 2, 3, 3, 3}));
    // Nothing was taken or paid: the menu still waits.
    EXPECT_TRUE(MenuUp());
    EXPECT_EQ(Line(), "Pick");
    EXPECT_EQ(DataManager::_playerData.gemCount, 4);
    EXPECT_EQ(DataManager::_playerData.starCount, 0);
}

TEST_F(ChoicePaymentTest, AfterThePopupsOfferWasTakenTheRotationRestartsAndItsStepOpensTheShop) {
    MakeEpisode();
    DataManager::_playerData.gemCount = 4;
    OpenMenu("Choices");
    EXPECT_EQ(OfferAfterTap("Pay"), "popup");
    DataManager::_playerData.isNeedGems = true;  // what the popup does when its offer is paid
    // Reads the flag set above, so the order of these two lines matters. The next tap takes the
    // popup's step again and raises the count from 1 to 2, although it is the shop that opens; the
    // shop step after it leaves the 2 alone.
    DialogueActionController::NeedGemsBuy();
    EXPECT_EQ(OfferAfterTap("Pay"), "shop LuckSpin");  // the need-gems step, now the shop
    EXPECT_EQ(DataManager::_playerData.showShopTypeCount, 2);
    EXPECT_EQ(OfferAfterTap("Pay"), "shop RVGem");  // the shop step
    EXPECT_EQ(DataManager::_playerData.showShopTypeCount, 2);
}

TEST_F(ChoicePaymentTest, AShortfallOutsideAnEpisodeOpensTheRewardedGemsShopWithoutTouchingTheRotation) {
    DataManager::_playerData.gemCount = 4;
    OpenMenu("Choices");
    EXPECT_EQ(OfferAfterTap("Pay"), "shop RVGem");
    EXPECT_EQ(OfferAfterTap("Pay"), "shop RVGem");
    // Both values are still at their start, so a first shortfall inside an episode would begin the
    // rotation with the popup.
    EXPECT_EQ(DataManager::_playerData.showShopTypeCount, 0);
    EXPECT_EQ(DialogueActionController::showShopType, DialogueActionController::ShowShopType::NeedGems);
}

TEST_F(ChoicePaymentTest, APlaceWithATimelineGroupNamesItAfterTheEpisode) {
    // The group is appended to the place in dialogue events ("Ep03_B"). Currency events use the
    // drama level instead, padded to three digits: 12 becomes "Episode012".
    SetEpisode("Ep03", "B");
    DataManager::_playerData.GetDramaSchedul()->dramaLevel = 12;
    DataManager::_playerData.gemCount = 5;
    OpenMenu("Choices");
    engine::ProductAnalytics::Instance().ClearRecords();
    Tap("Pay");
    EXPECT_EQ(DesignIds(), (Calls{"DialogueClick:Tessaron:Ep03_B:GemButton:3", "DialogueConsumeGem:Tessaron:Ep03_B:GemButton:3",
                                  "CurrencySink:Gem:Dialogue:Episode012:5", "CurrencySource:Star:Dialogue:Episode012:2"}));
    engine::ProductAnalytics::Instance().ClearRecords();
    // One call gives two events; the newer form adds the episode, here without its group.
    DialogueAction::subtitleShow.Invoke("Tessaron Ep03", 7);
    EXPECT_EQ(DesignIds(), (Calls{"SubtitleShow:Tessaron:Tessaron Ep03:7", "SubtitleShowNew:Tessaron:Ep03:Tessaron Ep03:7"}));
}

TEST_F(ChoicePaymentTest, WithoutAControllerAPaidChoiceCannotBeTaken) {
    // Cuts off the controller that the fixture's constructor has made. The 5 gems would cover the
    // price, so nothing but the absent handler holds the choice back.
    DialogueAction::Reset();
    DataManager::_playerData.gemCount = 5;
    OpenMenu("Choices");
    Tap("Pay");
    EXPECT_TRUE(MenuUp());
    EXPECT_EQ(DataManager::_playerData.gemCount, 5);
}

TEST_F(ChoicePaymentTest, AVideoChoiceIsTakenAndPaysAStarWhenTheRewardArrives) {
    DataManager::_dontSaveData.rvChoice = false;
    // The ad is loaded and given two frames before the menu opens, so the tap finds a video ready
    // to play.
    ReadyAds();
    engine::AdMediation::Instance().LoadRewardedVideo();
    Frames(2, 0.1f);
    OpenMenu("Choices");
    engine::ProductAnalytics::Instance().ClearRecords();
    Tap("Watch");
    EXPECT_TRUE(MenuUp()) << "held while the video plays";
    Frames(60, 0.1f);
    EXPECT_EQ(Line(), "Watch");
    EXPECT_EQ(DataManager::_playerData.starCount, 1);
    const Calls ids = DesignIds();
    // Copies at most two ids, so a shorter list fails the comparison instead of reading past its
    // end. Events between these two and the last one are left unchecked.
    const Calls choiceIds(ids.begin(), ids.begin() + std::min<std::ptrdiff_t>(2, std::ptrdiff_t(ids.size())));
    EXPECT_EQ(choiceIds, (Calls{"DialogueClick:Tessaron:Ep01:RVButton:4", "DialogueRV:Tessaron:Ep01:RVButton:4"}));
    EXPECT_EQ(ids.back(), "CurrencySource:Star:Dialogue:Episode001:1");
}

TEST_F(ChoicePaymentTest, AVideoChoiceWithoutAFilledVideoStaysOpenAndPaysNothing) {
    DataManager::_dontSaveData.rvChoice = false;
    // Set before the network is made ready, so no video is ever filled for this test.
    engine::AdMediation::Instance().SetFill(engine::AdFormat::RewardedVideo, false);
    ReadyAds();
    OpenMenu("Choices");
    Tap("Watch");
    Frames(60, 0.1f);
    EXPECT_TRUE(MenuUp());
    EXPECT_EQ(Line(), "Pick");
    EXPECT_EQ(DataManager::_playerData.starCount, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "奖励广告还没准备好"), 1u);
}

TEST_F(ChoicePaymentTest, ARewardAfterTheMenuIsGoneTakesNothing) {
    DataManager::_dontSaveData.rvChoice = false;
    ReadyAds();
    engine::AdMediation::Instance().LoadRewardedVideo();
    Frames(2, 0.1f);
    OpenMenu("Choices");
    Tap("Watch");
    // No frames are run between the tap and the stop, so the reward is still outstanding when the
    // conversation ends.
    engine::DialogueSystem::Shared().StopConversation();
    Frames(60, 0.1f);  // the buttons are destroyed before the reward arrives
    EXPECT_FALSE(MenuUp());
    EXPECT_EQ(Line(), "");
    EXPECT_EQ(DataManager::_playerData.starCount, 0) << "no star for a choice not taken";
}

}  // namespace
}  // namespace orvo::testing
