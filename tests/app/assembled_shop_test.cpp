// The shop in the assembled game: the wallet's "+" and the out-of-gems rotation open it where the
// player needs it, an exchange lands in the saved record at once, and the robot closes it.
#include "tests/app/AssembledGame.h"

#include "app/KeyInput.h"
#include "app/PlayControls.h"
#include "app/TextScreen.h"

#include "engine/device/Device.h"
#include "engine/storage/Json.h"
#include "engine/storage/PrefStore.h"
#include "game/core/GameSettingsTool.h"
#include "game/economy/CurrencyPanel.h"
#include "game/economy/GemPopups.h"
#include "game/economy/RewardsPanel.h"
#include "game/economy/ShopPanel.h"
#include "game/story/dialogue/StandardUIResponseButton_Gem.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace orvo::app::testing {
namespace {

// Plays the shop in three ways: by tapping its buttons, by typing into the terminal's input, and
// by letting the robot answer it. The typed route passes through KeyInput, PlayControls and
// TextScreen, where a button can be chosen by number only while it is in view, so the scroll
// position decides what can be tapped. Gem counts and the ad flag are set directly in the data
// before the tap that depends on them.
class AssembledShopTest : public AssembledGameTest {
protected:
    ShopPanel* Shop() { return dynamic_cast<ShopPanel*>(UIManager::GetPanel(PanelName::ShopPanel)); }
    // An open panel is not enough: while isClick is set the shop is still busy, so both are asked.
    bool ShopReady() {
        ShopPanel* shop = Shop();
        return shop != nullptr && UIManager::PanelIsOpen(PanelName::ShopPanel) && !shop->isClick;
    }
    // Opens the shop from the wallet's "+" and lets it fade in.
    void OpenShopFromWallet() {
        ASSERT_TRUE(RunUntil([] { return UIManager::PanelIsOpen(PanelName::CurrencyPanel); }, 10));
        auto* wallet = dynamic_cast<CurrencyPanel*>(UIManager::GetPanel(PanelName::CurrencyPanel));
        ASSERT_NE(wallet, nullptr);
        ASSERT_TRUE(Tap(wallet->plusCurrencyButton.Get())) << Screen();
        ASSERT_TRUE(RunUntil([this] { return ShopReady(); }, 5)) << Screen();
        Run(1.0f);  // the scroll to the top, after its delay
    }
    // The number the terminal shows for `button`; 0 when it offers none.
    static int NumberOf(const TextScreen& screen, const engine::Button* button) {
        // Numbers start at 1, which leaves 0 free to mean "not offered". A null button is never
        // matched, not even to an entry whose own button is gone.
        for (int n = 1; n <= screen.ButtonCount(); ++n) {
            if (button != nullptr && screen.Button(n)->button.Get() == button) return n;
        }
        return 0;
    }
    // Types `line` as the terminal's input does (a pipe's line), then lets a frame pass.
    void Type(KeyInput& input, PlayControls& controls, TextScreen& screen, const std::string& line) {
        // The screen is refreshed first so that a typed number refers to the buttons shown now.
        // All characters, with the newline that ends the line, are fed before the single tick, so
        // they fall in one frame; EndFrame comes after the tick so that the game sees the keys
        // during it.
        screen.Update(Events());
        for (char c : line + "\n") controls.Apply(input.Feed(c));
        session->Tick(kStep);
        controls.EndFrame();
        screen.Update(Events());
    }
    // Reads the store and not the live record, so it shows what a restart would find. A missing
    // record parses as an empty object and gives -1, which cannot be mistaken for a real balance.
    static int SavedCash() {
        const std::string text = engine::Prefs::Store().GetString("PlayerData", "{}");
        return nlohmann::json::parse(text).value("cashCount", -1);
    }
};

TEST_F(AssembledShopTest, TheWalletsPlusOpensTheShopWhoseExchangeIsSavedAtOnceAndCloseResumesTheGame) {
    Boot();
    ASSERT_TRUE(RunUntil([] { return UIManager::PanelIsOpen(PanelName::CurrencyPanel); }, 10));
    auto* wallet = dynamic_cast<CurrencyPanel*>(UIManager::GetPanel(PanelName::CurrencyPanel));
    ASSERT_NE(wallet, nullptr);
    ASSERT_TRUE(Tap(wallet->plusCurrencyButton.Get())) << Screen();
    ASSERT_TRUE(RunUntil([this] { return ShopReady(); }, 5)) << Screen();
    EXPECT_NE(Screen().find("Gems for cash"), std::string::npos) << "the panel's terms reach the screen";
    EXPECT_TRUE(GameSettingsTool::pauseStatus[PauseCaller::ShopPanel]);

    // Exactly the price of one exchange: 10 gems go to 0 and the cash rises by 300. The checks
    // follow the tap with no time passed, so the save must happen within the tap itself.
    DataManager::_playerData.gemCount = 10;
    const int cash = DataManager::_playerData.cashCount;
    ASSERT_TRUE(Tap(Shop()->gemToCashButton.Get())) << Screen();
    EXPECT_EQ(DataManager::_playerData.gemCount, 0);
    EXPECT_EQ(DataManager::_playerData.cashCount, cash + 300);
    EXPECT_EQ(SavedCash(), cash + 300) << "saved without waiting for a checkpoint";

    ASSERT_TRUE(Tap(Shop()->closeButton.Get()));
    Run(0.5f);
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::ShopPanel));
    EXPECT_FALSE(GameSettingsTool::pauseStatus[PauseCaller::ShopPanel]);
}

TEST_F(AssembledShopTest, TheTerminalsDownKeyScrollsTheShopToTheWheelWhoseNumberSpinsItAndEverySectionIsReached) {
    Boot();
    DataManager::_adData.isNoRewardedAd = true;  // the spin's video pays at once
    OpenShopFromWallet();
    ShopPanel* shop = Shop();
    TextScreen screen;
    PlayControls controls(screen);
    KeyInput input(KeyInput::Mode::Lines);
    screen.Update(Events());
    ASSERT_NE(NumberOf(screen, shop->gemToCashButton.Get()), 0) << screen.Render();
    EXPECT_EQ(NumberOf(screen, shop->luckSpinButton.Get()), 0) << "the wheel starts out of view: " << screen.Render();
    EXPECT_EQ(screen.Render().find("Lucky wheel"), std::string::npos) << "its title too: " << screen.Render();

    // Down after Down, as a player pages through: every section's buttons come up on the way.
    const engine::Button* wanted[] = {shop->gemToCashButton.Get(), shop->gemToCashButtonX3.Get(),
                                      shop->adToGemButton.Get(),   shop->starADButton.Get(),
                                      shop->cashToStarButton.Get(), shop->gemToStarButton.Get(),
                                      shop->luckSpinButton.Get()};
    std::set<const engine::Button*> seen;
    // No single screen has to show every section, so the buttons seen are gathered over the steps
    // and the set's size is compared with the list at the end.
    const auto note = [&] {
        for (const engine::Button* button : wanted) {
            if (NumberOf(screen, button) != 0) seen.insert(button);
        }
    };
    note();
    int downs = 0;
    // Stops as soon as the wheel's button has a number, or after 10 steps, so a list that does not
    // move fails the test instead of hanging it.
    for (; downs < 10 && NumberOf(screen, shop->luckSpinButton.Get()) == 0; ++downs) {
        const float before = shop->scrollRect->verticalNormalizedPosition();
        Type(input, controls, screen, "v");
        EXPECT_EQ(controls.message(), "Scrolled the list down.");
        // The normalized position is 1 at the top and falls towards 0 at the bottom, so a step
        // down has to lower it.
        EXPECT_LT(shop->scrollRect->verticalNormalizedPosition(), before) << "a step moved nothing";
        note();
    }
    const int spinNumber = NumberOf(screen, shop->luckSpinButton.Get());
    ASSERT_NE(spinNumber, 0) << "the wheel was not reached after " << downs << " steps: " << screen.Render();
    EXPECT_EQ(seen.size(), std::size(wanted)) << screen.Render();
    EXPECT_NE(screen.Render().find("Lucky wheel"), std::string::npos) << screen.Render();
    EXPECT_EQ(screen.Render().find("Daily offers"), std::string::npos) << "the top is out of view: " << screen.Render();
    EXPECT_TRUE(ShopReady()) << "a drag clicked nothing on its way";
    EXPECT_EQ(DataManager::_playerData.luckSpinAdAllCount, 0);

    // The wheel's number spins it; the prize comes in the reward popup.
    Type(input, controls, screen, std::to_string(spinNumber));
    EXPECT_EQ(DataManager::_playerData.luckSpinAdAllCount, 1) << controls.message();
    ASSERT_TRUE(RunUntil([] { return UIManager::PanelIsOpen(PanelName::RewardsPanel); }, 15)) << Screen();

    // Up takes the list back to its top, where the daily video is; past the end a step moves nothing.
    auto* rewards = dynamic_cast<RewardsPanel*>(UIManager::GetPanel(PanelName::RewardsPanel));
    ASSERT_TRUE(Tap(rewards->okButton.Get())) << Screen();
    ASSERT_TRUE(RunUntil([] { return !UIManager::PanelIsOpen(PanelName::RewardsPanel); }, 5));
    ASSERT_TRUE(RunUntil([this] { return ShopReady(); }, 10));
    // The prize popup is closed and the shop ready again before the first Up. The loop ends at
    // position 1, the top, or after 10 steps.
    for (int i = 0; i < 10 && shop->scrollRect->verticalNormalizedPosition() < 1.0f; ++i) Type(input, controls, screen, "^");
    EXPECT_FLOAT_EQ(shop->scrollRect->verticalNormalizedPosition(), 1.0f);
    EXPECT_NE(NumberOf(screen, shop->adToGemButton.Get()), 0) << screen.Render();
    EXPECT_EQ(NumberOf(screen, shop->luckSpinButton.Get()), 0) << screen.Render();
    Type(input, controls, screen, "^");
    EXPECT_FLOAT_EQ(shop->scrollRect->verticalNormalizedPosition(), 1.0f);
}

TEST_F(AssembledShopTest, TheDevelopersQChordScrollsToTheDigitsSectionAndQGoesUpAfterTheFrame) {
    Boot();
    OpenShopFromWallet();
    ShopPanel* shop = Shop();
    TextScreen screen;
    PlayControls controls(screen);
    // The second argument is passed only in this test, the one that types the Q chord.
    KeyInput input(KeyInput::Mode::Lines, true);
    Type(input, controls, screen, "Q7");
    EXPECT_FALSE(engine::Device::Instance().GetKey(engine::KeyCode::Q)) << "Q stays held past its frame";
    Run(4.0f);  // the scroll's delay and tween
    // The expected position is asked of the panel itself with the wheel's section, so the check
    // follows the layout instead of a fixed number. The small tolerance covers the tween's float
    // arithmetic.
    EXPECT_NEAR(shop->scrollRect->verticalNormalizedPosition(), shop->ScrollTarget(ShopPanel::kLuckSpinSection, true, 35),
                1e-4f);
    screen.Update(Events());
    EXPECT_NE(NumberOf(screen, shop->luckSpinButton.Get()), 0) << screen.Render();

    // The digit alone (no chord) scrolls nothing: it is an entry like any other.
    Type(input, controls, screen, "0");
    Run(4.0f);
    // The position is still the wheel's; had the lone 0 acted like Q0, the list would now be at
    // the top.
    EXPECT_NEAR(shop->scrollRect->verticalNormalizedPosition(), shop->ScrollTarget(ShopPanel::kLuckSpinSection, true, 35),
                1e-4f);
    Type(input, controls, screen, "Q0");
    Run(4.0f);
    EXPECT_FLOAT_EQ(shop->scrollRect->verticalNormalizedPosition(), 1.0f);
}

TEST_F(AssembledShopTest, AShortGemChoiceOffersTheNeedGemsPopupThenTheShopAtTheWheelWhichTheRobotSpins) {
    Boot();
    ASSERT_TRUE(ContinueToMenu());
    // With no gems the gem choice cannot be paid, and that is what sets off the popup rotation.
    DataManager::_playerData.gemCount = 0;
    engine::Button* gem = ReachableChoice<StandardUIResponseButton_Gem>();
    ASSERT_NE(gem, nullptr);
    ASSERT_TRUE(Tap(gem)) << Screen();
    ASSERT_TRUE(RunUntil([] { return UIManager::PanelIsOpen(PanelName::NeedGemsPanel); }, 2)) << Screen();
    auto* needGems = dynamic_cast<NeedGemsPanel*>(UIManager::GetPanel(PanelName::NeedGemsPanel));
    Run(1.0f);  // the entrance
    ASSERT_TRUE(Tap(needGems->closeButton.Get())) << Screen();
    Run(1.0f);
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::NeedGemsPanel));
    EXPECT_EQ(DataManager::_playerData.needGemsCount, 2);
    EXPECT_FALSE(GameSettingsTool::pauseStatus[PauseCaller::NeedGems]);

    // The rotation's next turn is the shop, at the wheel while spins are left.
    ASSERT_TRUE(Tap(gem)) << Screen();
    ASSERT_TRUE(RunUntil([] { return UIManager::PanelIsOpen(PanelName::ShopPanel); }, 2)) << Screen();
    EXPECT_EQ(DataManager::_dontSaveData.shopPosition, ShopPosition::Top) << "the shop consumed its section";
    ShopPanel* shop = Shop();
    Run(3.0f);
    EXPECT_NEAR(shop->scrollRect->verticalNormalizedPosition(), shop->ScrollTarget(ShopPanel::kLuckSpinSection, true, 35),
                1e-4f);

    // At the wheel the robot spins (once today), collects the prize and closes: the gem offer is out of view.
    RobotFinger robot(ChoicePolicy::First, 1);
    const auto answerShop = [&] {
        // At most 600 steps of 0.2 s, about two minutes of game time. The loop gives up silently,
        // so the check that the shop is closed after each call is what reports a robot that got
        // stuck.
        for (int i = 0; i < 600 && UIManager::PanelIsOpen(PanelName::ShopPanel); ++i) {
            robot.Step(Events());
            Run(0.2f);
        }
    };
    answerShop();
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::ShopPanel));
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::RewardsPanel)) << "the prize was collected";
    EXPECT_EQ(DataManager::_playerData.luckSpinAdAllCount, 1);
    // The spin's prize is held in the record until it is paid, so an empty value here means that
    // nothing is left owing.
    EXPECT_FALSE(DataManager::_playerData.pendingLuckSpin.has_value());
    EXPECT_EQ(robot.shop().wheel.spinTaps, 1);
    EXPECT_EQ(robot.shop().gemVideoTaps, 0);

    // The rotation's next shop (after the need-gems popup's turn) opens at the gem video: the robot
    // watches one, and spins no more today.
    Run(0.5f);  // the shop's fade-out
    // The first visit may have left gems from the wheel, so the count goes back to 0. That makes
    // the choice short again and lets the video's pay be checked exactly.
    DataManager::_playerData.gemCount = 0;
    ASSERT_TRUE(Tap(gem)) << Screen();
    ASSERT_TRUE(RunUntil([] { return UIManager::PanelIsOpen(PanelName::NeedGemsPanel); }, 2)) << Screen();
    Run(1.0f);
    ASSERT_TRUE(Tap(needGems->closeButton.Get())) << Screen();
    Run(1.0f);
    ASSERT_TRUE(Tap(gem)) << Screen();
    ASSERT_TRUE(RunUntil([] { return UIManager::PanelIsOpen(PanelName::ShopPanel); }, 2)) << Screen();
    Run(3.0f);
    answerShop();
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::ShopPanel));
    EXPECT_EQ(robot.shop().gemVideoTaps, 1);
    // The daily allowance counts down, so one watched video leaves the full count less one.
    EXPECT_EQ(DataManager::_playerData.adToGemCount, ShopPanel::kAdToGemDayCount - 1) << "its gem video paid";
    EXPECT_EQ(DataManager::_playerData.gemCount, ShopPanel::kAdToGemGem);
    // The same robot serves both visits and its counts add up, so 1 here means no second spin.
    EXPECT_EQ(robot.shop().wheel.spinTaps, 1);
}

TEST_F(AssembledShopTest, ANeedGemsVideoPaysThirtyGemsOnceAndFromThenOnTheRotationShowsTheShop) {
    Boot();
    ASSERT_TRUE(ContinueToMenu());
    DataManager::_adData.isNoRewardedAd = true;  // the video pays at once, during the popup's entrance
    DataManager::_playerData.gemCount = 0;
    engine::Button* gem = ReachableChoice<StandardUIResponseButton_Gem>();
    ASSERT_NE(gem, nullptr);
    ASSERT_TRUE(Tap(gem));
    ASSERT_TRUE(RunUntil([] { return UIManager::PanelIsOpen(PanelName::NeedGemsPanel); }, 2)) << Screen();
    auto* needGems = dynamic_cast<NeedGemsPanel*>(UIManager::GetPanel(PanelName::NeedGemsPanel));
    // Only a tenth of a second into the entrance, which the test above gives a full second. The
    // video then pays while the popup is still coming in, and closing has to win over the
    // unfinished entrance.
    Run(0.1f);
    ASSERT_TRUE(Tap(needGems->ferrButton.Get())) << Screen();
    Run(1.5f);
    EXPECT_EQ(DataManager::_playerData.gemCount, NeedGemsPanel::kVideoGems);
    EXPECT_TRUE(DataManager::_playerData.isNeedGems);
    EXPECT_FALSE(needGems->object().activeSelf()) << "closed although the video paid during the entrance";
    EXPECT_FALSE(GameSettingsTool::pauseStatus[PauseCaller::NeedGems]);

    // The video's gems would pay for the choice, so they are taken away again before the next tap.
    DataManager::_playerData.gemCount = 0;
    ASSERT_TRUE(Tap(gem));
    ASSERT_TRUE(RunUntil([] { return UIManager::PanelIsOpen(PanelName::ShopPanel); }, 2)) << Screen();
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::NeedGemsPanel));
}

}  // namespace
}  // namespace orvo::app::testing
