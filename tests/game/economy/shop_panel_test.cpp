// The shop: its exchanges and daily caps through the wallet, the section it opens at, the buttons it
// ignores while fading in, the pause and the bottom ads, on a ticked clock and a fake calendar.
#include "tests/game/economy/EconomyPanelFixture.h"

#include "engine/core/WallClock.h"
#include "engine/device/Device.h"
#include "engine/sdk/ProductAnalytics.h"
#include "engine/storage/PrefStore.h"
#include "game/core/GameSettingsTool.h"
#include "game/core/TimeManagerTool.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/MessageBoxPanel.h"
#include "game/core/ui/UIMessage.h"
#include "game/economy/CurrencyPanel.h"
#include "game/economy/ShopPanel.h"
#include "game/economy/ads/AdsSdk.h"
#include "game/economy/templates/EconomyTemplates.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace orvo::testing {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using namespace std::chrono_literals;

DateTime Utc(int y, int mo, int d, int h) { return DateTime::FromCivil(y, mo, d, h, 0, 0, DateTimeKind::Utc); }

// Shared setup for the shop tests: a fake calendar, a loaded wallet and a preloaded shop panel.
// Much of the state it touches is static and outlives a test, so the constructor resets what an
// earlier test may have left and the destructor undoes its own hooks.
class ShopTest : public EconomyPanelTest {
protected:
    ShopTest() {
        // The second argument puts local time one hour ahead of UTC, so a local day begins at
        // 23:00 UTC. The daily caps follow the local date, and the calendar tests depend on this
        // offset.
        clock = &engine::WallClock::Install(std::make_unique<engine::FakeWallClock>(Utc(2026, 12, 27, 9), 1h));
        TimeManagerTool::Reset();
        engine::ProductAnalytics::Instance().Reset();
        // The wheel's hooks are static; one left over from another test would run here with
        // captures that no longer exist.
        ShopPanel::luckSpinButtonHandler = nullptr;
        ShopPanel::prepareLuckSpin = nullptr;
        DataManager::_adData.isNoRewardedAd = true;  // a video pays out at once
        // The listener captures this and is registered on a static event, so its id is kept and
        // the destructor removes it before the toasts vector goes away.
        toastListener = MessageBoxPanel::ShowMessageBox.AddListener([this](const std::string& term) {
            toasts.push_back(term);
        });
        UIManager::Init();
        UIManager::PreloadPanel(PanelName::ShopPanel);
        // The exchanges move currency through delegates that the wallet panel fills when it loads.
        // Without this the shop buttons would change nothing.
        UIManager::Open(PanelName::CurrencyPanel);
        Frames(1);
        // The cast gives null if the panel is missing or of another type.
        shop = dynamic_cast<ShopPanel*>(UIManager::GetPanel(PanelName::ShopPanel));
    }
    ~ShopTest() override {
        MessageBoxPanel::ShowMessageBox.RemoveListener(toastListener);
        ShopPanel::luckSpinButtonHandler = nullptr;
        TimeManagerTool::Reset();
        engine::WallClock::Reset();
    }

    // Opens the shop at `position` and lets the fade-in end.
    void OpenShop(ShopPosition position = ShopPosition::Top) {
        // The position has to be set before opening, because showing the shop reads it and puts it
        // back to Top.
        DataManager::_dontSaveData.shopPosition = position;
        UIManager::Open(PanelName::ShopPanel);
        Frames(20);  // 0.4 s
    }
    // Goes through the shop's own close handler, then runs 0.4 s of frames so that the fade-out
    // ends and the pause is lifted before the test goes on.
    void CloseShop() {
        shop->CloseButton();
        Frames(20);
    }
    // The fallback text lets a test compare saves as plain strings even when nothing has been
    // stored yet.
    static std::string SavedPlayer() { return engine::Prefs::Store().GetString("PlayerData", "<none>"); }
    // Keeps only the ids that start with "Achievement:". The wallet sends its own source and sink
    // events through the same service, and those would otherwise mix into the comparison.
    static std::vector<std::string> Achievements() {
        std::vector<std::string> found;
        for (const std::string& id : engine::ProductAnalytics::Instance().DesignEventIds()) {
            if (id.rfind("Achievement:", 0) == 0) found.push_back(id);
        }
        return found;
    }
    static bool Shown(const engine::Handle<engine::Button>& button) { return button->object().activeSelf(); }

    engine::FakeWallClock* clock = nullptr;
    ShopPanel* shop = nullptr;
    std::vector<std::string> toasts;
    engine::ListenerId toastListener{};
};

// ---- exchanges ------------------------------------------------------------------------------------------

struct Wallet {
    int stars, cash, gems;
};
// The counters run in two directions. buyGemToCash, buyGemToCashX3 and adToGemAll count up over a
// lifetime, while adToGem, adToStar and cashToStar hold what is left today and count down to zero.
struct Tallies {
    int buyGemToCash, buyGemToCashX3, adToGem, adToGemAll, adToStar, cashToStar;
};

// One press of one button with the full state on both sides. Listing each counter before and after
// also catches an exchange that touches a counter it does not own.
struct ExchangeCase {
    const char* name;
    void (ShopPanel::*button)();
    Wallet before;
    Tallies countsBefore;
    Wallet after;
    Tallies countsAfter;
    std::string toast;                      // "" when none
    std::vector<std::string> achievements;  // design events sent
};

TEST_F(ShopTest, EachExchangeGainsBeforeItSpendsCountsAndSavesOrIsRefusedWithItsToastChangingNothing) {
    // A player who has used nothing: ten gem videos, five star videos and one cash trade left
    // today, and no lifetime purchases.
    const Tallies fresh{0, 0, 10, 0, 5, 1};
    // The prices are tested on both sides of their limits, such as 9 and 10 gems. The daily
    // achievement number is the cap minus what is left: with 7 videos left, one more leaves 6, so
    // 10 - 6 sends 04. The total uses the lifetime counter, where 4 becomes 5 and sends 05.
    // BuyMoney sends an event for the first and third purchase but not for the second.
    const std::vector<ExchangeCase> cases = {
        {"9 gems cannot buy 300 cash", &ShopPanel::GemToCashButton, {0, 0, 9}, fresh, {0, 0, 9}, fresh,
         "Not enough gems", {}},
        {"exactly 10 gems buy 300 cash", &ShopPanel::GemToCashButton, {0, 0, 10}, fresh, {0, 300, 0},
         {1, 0, 10, 0, 5, 1}, "", {"Achievement:BuyMoney:01"}},
        {"the second exchange of a lifetime sends nothing", &ShopPanel::GemToCashButton, {0, 0, 10},
         {1, 0, 10, 0, 5, 1}, {0, 300, 0}, {2, 0, 10, 0, 5, 1}, "", {}},
        {"the third sends 03", &ShopPanel::GemToCashButton, {0, 0, 12}, {2, 0, 10, 0, 5, 1}, {0, 300, 2},
         {3, 0, 10, 0, 5, 1}, "", {"Achievement:BuyMoney:03"}},
        {"29 gems cannot buy 900 cash", &ShopPanel::GemToCashButtonX3, {0, 0, 29}, fresh, {0, 0, 29}, fresh,
         "Not enough gems", {}},
        {"30 gems buy 900 cash", &ShopPanel::GemToCashButtonX3, {0, 0, 30}, fresh, {0, 900, 0}, {0, 1, 10, 0, 5, 1},
         "", {"Achievement:BuyMoneyX3:01"}},
        {"a gem video pays 15", &ShopPanel::AdToGemButton, {0, 0, 0}, fresh, {0, 0, 15}, {0, 0, 9, 1, 5, 1}, "",
         {"Achievement:AddGemTotal:01", "Achievement:AddGemToday:01"}},
        {"the fifth video of a lifetime", &ShopPanel::AdToGemButton, {0, 0, 0}, {0, 0, 7, 4, 5, 1}, {0, 0, 15},
         {0, 0, 6, 5, 5, 1}, "", {"Achievement:AddGemTotal:05", "Achievement:AddGemToday:04"}},
        {"no gem video left today", &ShopPanel::AdToGemButton, {0, 0, 0}, {0, 0, 0, 10, 5, 1}, {0, 0, 0},
         {0, 0, 0, 10, 5, 1}, "Max Look AD Count", {}},
        {"a star video pays 10 stars", &ShopPanel::StarADButton, {0, 0, 0}, fresh, {10, 0, 0}, {0, 0, 10, 0, 4, 1},
         "", {}},
        {"no star video left today", &ShopPanel::StarADButton, {0, 0, 0}, {0, 0, 10, 0, 0, 1}, {0, 0, 0},
         {0, 0, 10, 0, 0, 1}, "Max Look AD Count", {}},
        {"500 cash buy 5 stars once a day", &ShopPanel::CashToStarButton, {0, 500, 0}, fresh, {5, 0, 0},
         {0, 0, 10, 0, 5, 0}, "", {}},
        {"the cash trade is used up today", &ShopPanel::CashToStarButton, {0, 500, 0}, {0, 0, 10, 0, 5, 0},
         {0, 500, 0}, {0, 0, 10, 0, 5, 0}, "Max Purchase Count", {}},
        {"499 cash cannot buy stars", &ShopPanel::CashToStarButton, {0, 499, 0}, fresh, {0, 499, 0}, fresh,
         "Not enough cash", {}},
        {"20 gems buy 10 stars, no daily limit", &ShopPanel::GemToStarButton, {0, 0, 40}, {0, 0, 10, 0, 5, 0},
         {10, 0, 20}, {0, 0, 10, 0, 5, 0}, "", {}},
        {"19 gems cannot buy stars", &ShopPanel::GemToStarButton, {0, 0, 19}, fresh, {0, 0, 19}, fresh,
         "Not enough gems", {}},
    };
    ASSERT_NE(shop, nullptr);
    OpenShop();
    for (const ExchangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A reference into the static player data, so the values read after the press are the live
        // ones.
        PlayerData& player = DataManager::_playerData;
        player.starCount = c.before.stars;
        player.cashCount = c.before.cash;
        player.gemCount = c.before.gems;
        player.buyGemToCashCount = c.countsBefore.buyGemToCash;
        player.buyGemToCashCountX3 = c.countsBefore.buyGemToCashX3;
        player.adToGemCount = c.countsBefore.adToGem;
        player.adToGemAllCount = c.countsBefore.adToGemAll;
        player.adToStarCount = c.countsBefore.adToStar;
        player.cashToStarCount = c.countsBefore.cashToStar;
        // Saving the prepared state first makes it the baseline. Otherwise the stored text would
        // still hold the previous case, and a refused exchange that did save could not be told
        // apart from the setup.
        DataManager::SaveData();
        const std::string saved = SavedPlayer();
        toasts.clear();
        // Opening the shop and the earlier cases may have sent events, so the log is emptied just
        // before the press.
        engine::ProductAnalytics::Instance().Reset();

        ShopPanel& panel = *shop;
        // Calls the handler directly instead of clicking the button, so the case does not depend
        // on which variant of the button is showing.
        std::invoke(c.button, panel);

        EXPECT_EQ(player.starCount, c.after.stars);
        EXPECT_EQ(player.cashCount, c.after.cash);
        EXPECT_EQ(player.gemCount, c.after.gems);
        EXPECT_EQ(player.buyGemToCashCount, c.countsAfter.buyGemToCash);
        EXPECT_EQ(player.buyGemToCashCountX3, c.countsAfter.buyGemToCashX3);
        EXPECT_EQ(player.adToGemCount, c.countsAfter.adToGem);
        EXPECT_EQ(player.adToGemAllCount, c.countsAfter.adToGemAll);
        EXPECT_EQ(player.adToStarCount, c.countsAfter.adToStar);
        EXPECT_EQ(player.cashToStarCount, c.countsAfter.cashToStar);
        EXPECT_EQ(Achievements(), c.achievements);
        if (c.toast.empty()) {
            EXPECT_TRUE(toasts.empty());
            // Comparing the whole stored record works even where no counter moves: 20 gems for 10
            // stars still changes both balances.
            EXPECT_NE(SavedPlayer(), saved) << "an exchange saves at once";
        } else {
            EXPECT_EQ(toasts, std::vector<std::string>{c.toast});
            EXPECT_EQ(SavedPlayer(), saved) << "a refused exchange saves nothing";
        }
    }
}

TEST_F(ShopTest, AnExchangeTheWalletCannotMakeIsNotReportedAsDone) {
    OpenShop();
    // Emptying the delegates after the shop has opened leaves its buttons working but with nothing
    // behind them to move currency.
    CurrencyPanel::ResetDelegates();  // no wallet loaded
    PlayerData& player = DataManager::_playerData;
    // Ten gems would be enough for the exchange, so a price check cannot be what stops it.
    player.gemCount = 10;
    DataManager::SaveData();
    const std::string saved = SavedPlayer();
    shop->GemToCashButton();
    shop->AdToGemButton();
    EXPECT_EQ(player.gemCount, 10);
    EXPECT_EQ(player.buyGemToCashCount, 0) << "no exchange counted";
    EXPECT_EQ(player.adToGemCount, 10) << "no video counted";
    EXPECT_TRUE(Achievements().empty());
    // A count or a save without the currency having moved would cost the player a video or record
    // a purchase that never happened.
    EXPECT_EQ(SavedPlayer(), saved);
}

TEST_F(ShopTest, GemVideosUsedUpSwapTheButtonAndShowZeroOfTen) {
    OpenShop();
    // Ten videos at 15 gems each give the 150 expected below and take the day's counter from 10 to
    // 0.
    for (int i = 0; i < 10; ++i) shop->AdToGemButton();
    EXPECT_EQ(DataManager::_playerData.gemCount, 150);
    EXPECT_EQ(DataManager::_playerData.adToGemCount, 0);
    EXPECT_FALSE(Shown(shop->adToGemButton));
    EXPECT_TRUE(Shown(shop->noAdToGemButton));
    EXPECT_EQ(shop->adToGemCountText->text(), "(0/10)");
    shop->noAdToGemButton->Click();  // the used-up variant answers with its toast
    EXPECT_EQ(toasts, std::vector<std::string>{"Max Look AD Count"});
    // The total stays at 150, so the used-up button only shows its message and pays nothing.
    EXPECT_EQ(DataManager::_playerData.gemCount, 150);
}

// ---- daily caps on the calendar -----------------------------------------------------------------------

TEST_F(ShopTest, DailyCapsRefillOnALaterDayOnlyNeverWhenTheClockIsSetBack) {
    // One visit to the shop at a given moment. The four counts are those expected right after
    // opening, before the step spends anything.
    struct Step {
        const char* name;
        DateTime utc;                 // the clock (local is UTC+1)
        bool spend;                   // use every offer up before the next step
        int adToGem, adToStar, cashToStar, luckSpin;  // the counts the shop shows on opening
    };
    PlayerData& player = DataManager::_playerData;
    // The uneven values make a refill visible: a first visit that wrongly refilled would show 10,
    // 5, 1 and 8 instead.
    player.adToGemCount = 3;  // saved counts from an earlier run
    player.adToStarCount = 2;
    player.cashToStarCount = 0;
    player.luckSpinAdCount = 4;
    // With local time at UTC+1, 23:00 UTC on the 27th is already midnight on the 28th, so the
    // third step refills although the UTC date has not changed. Going back to the 26th and then
    // forward to the 28th gives nothing, because the 28th has had its refill; only the 29th is
    // later than the last day used. The spin count stays at 4 and later 8 because no step spends
    // it.
    const std::vector<Step> steps = {
        {"the first visit ever keeps the saved counts", Utc(2026, 12, 27, 9), true, 3, 2, 0, 4},
        {"later the same day nothing refills", Utc(2026, 12, 27, 21), false, 0, 0, 0, 4},
        {"the next local day refills every cap", Utc(2026, 12, 27, 23), true, 10, 5, 1, 8},
        {"the clock set back a day refills nothing", Utc(2026, 12, 26, 12), false, 0, 0, 0, 8},
        {"back on the day already used: nothing", Utc(2026, 12, 28, 12), false, 0, 0, 0, 8},
        {"the day after refills", Utc(2026, 12, 29, 8), false, 10, 5, 1, 8},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        clock->SetUtcNow(step.utc);
        OpenShop();
        EXPECT_EQ(player.adToGemCount, step.adToGem);
        EXPECT_EQ(player.adToStarCount, step.adToStar);
        EXPECT_EQ(player.cashToStarCount, step.cashToStar);
        EXPECT_EQ(player.luckSpinAdCount, step.luckSpin);
        // The labels are checked next to the counters, since a refill that happened after the
        // texts were written would leave them showing the old numbers.
        EXPECT_EQ(shop->adToGemCountText->text(), "(" + std::to_string(step.adToGem) + "/10)");
        EXPECT_EQ(shop->starADStarDayCountText->text(), "(" + std::to_string(step.adToStar) + "/5)");
        EXPECT_EQ(shop->cashToStar_DayCountText->text(), "(" + std::to_string(step.cashToStar) + "/1)");
        EXPECT_EQ(shop->luckSpinAdCountText->text(), std::to_string(step.luckSpin) + "/8");
        if (step.spend) {
            // Plenty of cash, so the trade at 500 is stopped by its daily cap and not by the
            // balance.
            player.cashCount = 100000;
            // Twelve rounds exceed the largest cap of ten, so each of the three offers ends at
            // zero and the extra presses are refused.
            for (int i = 0; i < 12; ++i) {
                shop->AdToGemButton();
                shop->StarADButton();
                shop->CashToStarButton();
            }
        }
        CloseShop();
    }
}

TEST_F(ShopTest, AButtonOnANewDayRefillsItsCapWithoutReopening) {
    OpenShop();
    DataManager::_playerData.cashCount = 1000;
    shop->CashToStarButton();
    // The second press is refused by the cap and not by the price: 500 cash are still left after
    // the first.
    shop->CashToStarButton();
    EXPECT_EQ(DataManager::_playerData.starCount, 5) << "once a day";
    clock->Advance(24h);
    shop->CashToStarButton();  // the shop stayed open over midnight
    EXPECT_EQ(DataManager::_playerData.starCount, 10);
    // The refill put the count back to 1 and the same press used it, which leaves 0.
    EXPECT_EQ(DataManager::_playerData.cashToStarCount, 0);
}

// ---- the section it opens at ---------------------------------------------------------------------------

TEST_F(ShopTest, TheCallersPositionPicksTheSectionByTheCountsLeftToday) {
    // A request for the section, the offers still left today, and the index of the content child
    // expected to be shown.
    struct Case {
        ShopPosition position;
        bool gemVideosLeft, spinsLeft;
        int child;
    };
    // LuckSpin goes to the wheel at 7 while spins are left, falls back to the top while gem videos
    // are left, and otherwise goes to the gems at 3. RVGem asks in the other order: the top while
    // videos are left, then the wheel, then the gems.
    const std::vector<Case> cases = {
        {ShopPosition::Top, true, true, 0},       {ShopPosition::Daoly, false, false, 0},
        {ShopPosition::Gems, true, true, 3},      {ShopPosition::Stars, false, false, 5},
        {ShopPosition::LuckSpin, true, true, 7},  {ShopPosition::LuckSpin, true, false, 0},
        {ShopPosition::LuckSpin, false, false, 3}, {ShopPosition::RVGem, true, true, 0},
        {ShopPosition::RVGem, false, true, 7},    {ShopPosition::RVGem, false, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        EXPECT_EQ(ShopPanel::SectionChild(c.position, c.gemVideosLeft, c.spinsLeft), c.child);
    }
}

TEST_F(ShopTest, OpeningScrollsToTheChosenSectionAfterItsDelayAndConsumesThePosition) {
    struct Case {
        ShopPosition position;
        int adToGem, luckSpin;
        int child;
    };
    const std::vector<Case> cases = {
        {ShopPosition::Top, 10, 8, 0},
        {ShopPosition::RVGem, 0, 0, 3},
        {ShopPosition::Stars, 10, 8, 5},
        {ShopPosition::LuckSpin, 10, 8, 7},
    };
    // Starts above the largest normalised position, 1, since targets shrink as the sections lie
    // further down.
    float previous = 2.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.child);
        // The counts are set before opening because they take part in choosing the section: RVGem
        // with neither videos nor spins left falls back to child 3.
        DataManager::_playerData.adToGemCount = c.adToGem;
        DataManager::_playerData.luckSpinAdCount = c.luckSpin;
        DataManager::_dontSaveData.shopPosition = c.position;
        UIManager::Open(PanelName::ShopPanel);
        EXPECT_EQ(DataManager::_dontSaveData.shopPosition, ShopPosition::Top) << "each Show consumes it";
        // The expected position comes from the panel's own layout, so the test survives changes in
        // section heights. The order check below guards against a target that is the same for
        // every section.
        const float target = shop->ScrollTarget(c.child, true, 35.0f);
        EXPECT_NEAR(shop->scrollRect->verticalNormalizedPosition(), 1.0f, 1e-5f) << "it starts at the top";
        Frames(15);  // 0.3 s: still within the 0.35 s delay
        EXPECT_NEAR(shop->scrollRect->verticalNormalizedPosition(), 1.0f, 1e-5f);
        // Four seconds, enough for the rest of the delay and the whole scroll.
        Frames(200);
        EXPECT_NEAR(shop->scrollRect->verticalNormalizedPosition(), target, 1e-4f);
        if (c.child > 0) EXPECT_LT(target, previous) << "a later section lies further down";
        previous = target;
        CloseShop();
    }
    EXPECT_LT(shop->ScrollTarget(7, true, 35.0f), shop->ScrollTarget(5, true, 35.0f));
}

TEST_F(ShopTest, AScrollToNothingIsLoggedAndContentThatFitsStaysAtTheTop) {
    OpenShop();
    engine::LogCapture capture;
    // Index 7 is used as a valid section elsewhere and 8 is refused, so this is the first index
    // past the end.
    EXPECT_FALSE(shop->SetScrollViewNormalizedPosition(8, true, 35.0f));
    EXPECT_TRUE(capture.Contains("SetScrollViewNormalizedPosition: childCount <= currentChildIndex"));
    // Content no taller than the viewport: nowhere to scroll, and no division by zero.
    engine::RectTransform& content = *shop->scrollRect->content;
    // Only the height shrinks. The scroll range is content height minus viewport height, so a
    // content shorter than the viewport would give a zero or negative range.
    content.SetSizeDelta({content.sizeDelta().x, 100.0f});
    EXPECT_EQ(shop->ScrollTarget(7, true, 35.0f), 1.0f);
}

// ---- fade, pause, ads ----------------------------------------------------------------------------------

TEST_F(ShopTest, DuringTheFadeInOnlyTheStarVideoWorksThenEverythingAndCloseFadesOutAndLiftsThePause) {
    PlayerData& player = DataManager::_playerData;
    player.gemCount = 100;
    UIManager::Open(PanelName::ShopPanel);
    Frames(5);  // 0.1 s into the 0.25 s fade
    EXPECT_TRUE(shop->isClick);
    // Each click below would change the gems or close the shop if it got through; with 100 gems
    // the two exchanges are affordable.
    shop->gemToCashButton->Click();
    shop->gemToStarButton->Click();
    shop->adToGemButton->Click();
    shop->closeButton->Click();
    EXPECT_EQ(player.gemCount, 100) << "ignored during the fade";
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::ShopPanel));
    shop->starADButton->Click();
    EXPECT_EQ(player.starCount, 10) << "the star video is never held back";
    EXPECT_TRUE(GameSettingsTool::pauseStatus[PauseCaller::ShopPanel]);
    // Game time stands still while the shop is open, yet the fade goes on in the frames below, so
    // it must run on real time.
    EXPECT_EQ(runtime.time().timeScale(), 0.0f);

    // Together with the first five frames this makes 0.3 s, just past the 0.25 s fade.
    Frames(10);
    EXPECT_FALSE(shop->isClick);
    shop->gemToCashButton->Click();
    EXPECT_EQ(player.gemCount, 90);

    // The same flag serves the fade and the wheel, so setting it by hand is enough to stand for a
    // spin.
    shop->isClick = true;  // as during a spin
    shop->closeButton->Click();
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::ShopPanel)) << "no closing while the wheel turns";
    shop->isClick = false;

    shop->closeButton->Click();
    // The manager counts the shop as closed at once, while the object stays active and the pause
    // stays on until the fade-out ends. Code that needs the game running again must not go by
    // PanelIsOpen alone.
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::ShopPanel));
    EXPECT_TRUE(shop->object().activeSelf()) << "fading out";
    EXPECT_TRUE(GameSettingsTool::pauseStatus[PauseCaller::ShopPanel]);
    Frames(15);
    EXPECT_FALSE(shop->object().activeSelf());
    EXPECT_FALSE(GameSettingsTool::pauseStatus[PauseCaller::ShopPanel]);
    EXPECT_EQ(runtime.time().timeScale(), 1.0f);
}

TEST_F(ShopTest, AClosingDuringTheFadeInStillHidesTheShopAndLiftsThePause) {
    UIManager::Open(PanelName::ShopPanel);
    Frames(2);
    // Closing through the manager does not pass the button's isClick check, so it succeeds even
    // though the fade-in is still running.
    UIManager::Close(PanelName::ShopPanel);  // the panel manager has pooled it: it must go
    Frames(20);
    EXPECT_FALSE(shop->object().activeSelf());
    EXPECT_FALSE(GameSettingsTool::pauseStatus[PauseCaller::ShopPanel]);
}

TEST_F(ShopTest, ClosingBringsTheMediumRectangleBackOnlyWhenItWasUpOnOpening) {
    AdsSdk& ads = AdsSdk::AD();
    // Both starting states are needed: the first shows that the ad is restored, the second that
    // closing does not bring up an ad that was never there.
    for (const bool wasUp : {true, false}) {
        SCOPED_TRACE(wasUp);
        ads.IsShowMRec = wasUp;
        OpenShop();
        // The shop remembers the state on opening, because by the time it closes the live flag no
        // longer tells what was up before.
        EXPECT_EQ(shop->isShowMRec, wasUp);
        ads.IsShowMRec = false;  // the banner took its place
        CloseShop();
        EXPECT_EQ(ads.IsShowMRec, wasUp);
    }
}

TEST_F(ShopTest, TheSpinButtonGoesToTheWheelsSeamAndNotDuringTheFade) {
    int spins = 0;
    // The handler refers to a local variable, so it has to be cleared before the test ends; the
    // last part does this and tests the empty case at the same time.
    ShopPanel::luckSpinButtonHandler = [&spins](ShopPanel&) { ++spins; };
    UIManager::Open(PanelName::ShopPanel);
    // Only 0.04 s into the fade, so the click below is dropped.
    Frames(2);
    shop->luckSpinButton->Click();
    EXPECT_EQ(spins, 0);
    Frames(20);
    shop->luckSpinButton->Click();
    EXPECT_EQ(spins, 1);
    ShopPanel::luckSpinButtonHandler = nullptr;
    shop->luckSpinButton->Click();  // no wheel: nothing happens
    EXPECT_EQ(spins, 1);
}

TEST_F(ShopTest, WhileQIsHeldADigitKeyScrollsToThatSectionAndWithoutQNothingMoves) {
    OpenShop();
    Frames(200);  // the opening scroll is over
    engine::Device& device = engine::Device::Instance();
    // Nothing may move without Q, so the position is compared exactly and not within a tolerance.
    const float top = shop->scrollRect->verticalNormalizedPosition();
    device.PressKey(engine::KeyCode::Alpha5);
    Frames(200);
    EXPECT_EQ(shop->scrollRect->verticalNormalizedPosition(), top) << "a digit alone is no developer key";

    // Q stays held across both digits until it is released below, whereas each PressKey stands for
    // a single press.
    device.SetKeyHeld(engine::KeyCode::Q, true);
    device.PressKey(engine::KeyCode::Alpha5);
    Frames(200);
    EXPECT_NEAR(shop->scrollRect->verticalNormalizedPosition(), shop->ScrollTarget(ShopPanel::kStarsSection, true, 35), 1e-4f);
    // The second digit scrolls on from the stars, which shows that a finished scroll does not
    // block the next one.
    device.PressKey(engine::KeyCode::Alpha7);
    Frames(200);
    EXPECT_NEAR(shop->scrollRect->verticalNormalizedPosition(), shop->ScrollTarget(ShopPanel::kLuckSpinSection, true, 35),
                1e-4f);
    device.SetKeyHeld(engine::KeyCode::Q, false);
    // The device is a singleton, so a key left held here would reach the tests that run after this
    // one.
    device.Reset();
}

}  // namespace
}  // namespace orvo::testing
