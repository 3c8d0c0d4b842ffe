// The lucky wheel and the ad overlays in the assembled game: the shop's spin button turns the wheel after
// a real (simulated) video and the reward popup's OK credits the slot; a game that dies before OK gets the
// prize at its next start; the bubble's video pays 450 cash and restarts the ad break.
#include "tests/app/AssembledGame.h"

#include "app/ScreenButtons.h"

#include "engine/core/PlayerNotices.h"
#include "engine/sdk/AdMediation.h"
#include "engine/storage/PrefStore.h"
#include "game/core/ui/AdOverlays.h"
#include "game/economy/ADBubblePanel.h"
#include "game/economy/AdCountDownPanel.h"
#include "game/economy/LuckSpin.h"
#include "game/economy/RewardsPanel.h"
#include "game/economy/ShopPanel.h"

#include <nlohmann/json.hpp>

#include <string>

namespace orvo::app::testing {
namespace {

// Plays the shop's wheel and the ad overlays in the whole game, and checks the live player data,
// the text on the screen and the saved PlayerData record against each other. StartSpin is the
// shared lead-in: it leaves a draw pending while the wheel still turns. One test then collects
// that draw with OK, and another drops the session and boots again on the same save. The remaining
// tests open the overlays straight after Boot and need no spin. Waits are bounded in simulated
// seconds, so a step that never comes fails with the screen's text.
class AssembledSpinTest : public AssembledGameTest {
protected:
    ShopPanel* Shop() { return dynamic_cast<ShopPanel*>(UIManager::GetPanel(PanelName::ShopPanel)); }
    static nlohmann::json SavedPlayer() {
        // Reads the store and not the live data, so a test sees what would outlast the process.
        // With no record yet, the "{}" default parses to an empty object.
        return nlohmann::json::parse(engine::Prefs::Store().GetString("PlayerData", "{}"));
    }
    // Boots, opens the shop at its wheel (as a short gem choice does) and taps spin; returns once the video
    // has paid and the wheel is turning.
    void StartSpin() {
        Boot();
        DataManager::_dontSaveData.shopPosition = ShopPosition::LuckSpin;
        UIManager::Open(PanelName::ShopPanel);
        // The null test comes first because the cast gives null while there is no shop panel. The
        // tap has to wait for a shop that is neither held by isClick nor still scrolling to its
        // wheel.
        ASSERT_TRUE(RunUntil([this] { return Shop() != nullptr && !Shop()->isClick && !Shop()->IsScrolling(); }, 10))
            << Screen();
        ASSERT_TRUE(RunUntil([] { return engine::AdMediation::Instance().IsRewardedVideoAvailable(); }, 30));
        ASSERT_TRUE(Tap(Shop()->luckSpinButton.Get())) << Screen();
        // Stops as soon as the draw exists, before the wheel does, so callers can look at the
        // state between the draw and the prize.
        ASSERT_TRUE(RunUntil([] { return DataManager::_playerData.pendingLuckSpin.has_value(); }, 30))
            << "the video paid and the draw was made";
    }
};

TEST_F(AssembledSpinTest, TheShopsSpinTurnsTheWheelToTheDrawnSlotAndOkCreditsIt) {
    StartSpin();
    ShopPanel* shop = Shop();
    EXPECT_TRUE(shop->isClick) << "the shop holds still while the wheel turns";
    EXPECT_EQ(DataManager::_playerData.luckSpinAdCount, LuckSpin::kDayCount - 1);
    // Copied out of the optional, because the pending draw is gone once OK has credited it and the
    // later checks still need its count.
    const PendingLuckSpin drawn = *DataManager::_playerData.pendingLuckSpin;
    EXPECT_EQ(SavedPlayer()["pendingLuckSpin"]["itemID"], drawn.itemID) << "saved before the wheel stops";
    // The slot number follows a four-character prefix: four letters and then 7 give index 7.
    const int index = std::stoi(drawn.itemID.substr(4));

    ASSERT_TRUE(RunUntil([] { return UIManager::PanelIsOpen(PanelName::RewardsPanel); }, 8)) << Screen();
    // The expected angle is worked out from the drawn slot and the turns made, so the wheel must
    // rest on the prize that was saved, not just anywhere.
    EXPECT_FLOAT_EQ(shop->luckSpinTransform->localEulerAngles().z, LuckSpin::FinalAngle(index, shop->luckSpinRotateCount));
    EXPECT_NE(Screen().find(std::to_string(drawn.count)), std::string::npos) << "the prize is on the screen";
    ASSERT_EQ(engine::PlayerNotices::Current().size(), 1u);
    // rfind with position 0 can match only at the start of the text, so this is a prefix test.
    EXPECT_EQ(engine::PlayerNotices::Current()[0].text.rfind("The lucky wheel stopped on " + std::to_string(drawn.count), 0), 0u)
        << "the status line says which currency";

    const PlayerData& player = DataManager::_playerData;
    // The draw may pay any of the three currencies, so the total is compared: 10 stars, 200 cash
    // and 5 gems make 215, and a prize of 50 must make it 265.
    const int before = player.starCount + player.cashCount + player.gemCount;
    auto* rewards = dynamic_cast<RewardsPanel*>(UIManager::GetPanel(PanelName::RewardsPanel));
    ASSERT_TRUE(Tap(rewards->okButton.Get())) << Screen();
    Run(0.5f);
    EXPECT_EQ(player.starCount + player.cashCount + player.gemCount, before + drawn.count);
    // On this temporary object a missing key also reads as null, so the check holds whether the
    // field is saved as null or left out.
    EXPECT_TRUE(SavedPlayer()["pendingLuckSpin"].is_null());
    EXPECT_EQ(SavedPlayer()["luckSpinAdAllCount"], 1);
    EXPECT_TRUE(engine::PlayerNotices::Current().empty()) << "collected: the line goes";
}

TEST_F(AssembledSpinTest, AGameThatDiesWhileTheWheelTurnsGetsThePrizeAtItsNextStartOnce) {
    StartSpin();
    const PendingLuckSpin drawn = *DataManager::_playerData.pendingLuckSpin;
    // Taken from the save while the draw is pending and unpaid, so the difference after the next
    // start is the prize alone.
    const nlohmann::json before = SavedPlayer();
    session.reset();  // killed: nothing more is saved

    // Clears the process-wide state, so the second Boot knows about the draw only from what is on
    // disk.
    GameSetup::ResetForNewRun();
    Boot();
    const nlohmann::json after = SavedPlayer();
    EXPECT_TRUE(after["pendingLuckSpin"].is_null());
    const int paid = (after["starCount"].get<int>() + after["cashCount"].get<int>() + after["gemCount"].get<int>()) -
                     (before["starCount"].get<int>() + before["cashCount"].get<int>() + before["gemCount"].get<int>());
    EXPECT_EQ(paid, drawn.count);
    EXPECT_EQ(after["luckSpinAdCount"], LuckSpin::kDayCount - 1) << "the spin stays spent";
    bool told = false;
    // Looks through every notice, since the start may post others before or after this one.
    for (const engine::PlayerNotice& notice : engine::PlayerNotices::Current()) {
        told = told || notice.text.find("lucky spin") != std::string::npos;
    }
    EXPECT_TRUE(told) << "the player is told on the status line";

    // A third start finds no pending draw in the save, so the balances must stay as they were.
    session.reset();
    GameSetup::ResetForNewRun();
    Boot();
    EXPECT_EQ(SavedPlayer()["gemCount"], after["gemCount"]) << "paid once";
    EXPECT_EQ(SavedPlayer()["cashCount"], after["cashCount"]);
}

TEST_F(AssembledSpinTest, TheBubblesVideoPaysFourHundredFiftyCashAndRestartsTheAdBreak) {
    Boot();
    ASSERT_TRUE(RunUntil([] { return engine::AdMediation::Instance().IsRewardedVideoAvailable(); }, 30));
    AdOverlays::Open();
    ASSERT_TRUE(RunUntil([] { return UIManager::PanelIsOpen(PanelName::AdCountDownPanel); }, 2));
    auto* bubble = dynamic_cast<ADBubblePanel*>(UIManager::GetPanel(PanelName::ADBubblePanel));
    auto* countDown = dynamic_cast<AdCountDownPanel*>(UIManager::GetPanel(PanelName::AdCountDownPanel));
    ASSERT_NE(bubble, nullptr);
    ASSERT_NE(countDown, nullptr);
    EXPECT_NE(Screen().find("+450"), std::string::npos) << Screen();
    // Brings the countdown well below its restart value, so the reading above 89 further down
    // cannot come from the countdown left alone.
    Run(20.0f);
    EXPECT_LT(countDown->cd, 75.0f);

    const int cash = DataManager::_playerData.cashCount;
    ASSERT_TRUE(Tap(bubble->btn_adsCoin.Get())) << Screen();
    // Waits for the exact sum, so a payment of another size ends in a time-out and not in a pass.
    ASSERT_TRUE(RunUntil([cash] { return DataManager::_playerData.cashCount == cash + ADBubblePanel::kVideoCash; }, 30))
        << Screen();
    Run(0.1f);
    EXPECT_GT(countDown->cd, 89.0f) << "the completed video restarted the countdown";
    EXPECT_TRUE(countDown->isHideItem);

    AdOverlays::Close();
    Run(0.5f);
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::ADBubblePanel));
    EXPECT_EQ(Screen().find("+450"), std::string::npos);
}

// The bubble comes back after every video it pays, so the robot's reading of the screen leaves it out
// (or autoplay would watch its videos for ever), while a player and the monkey can reach it.
TEST_F(AssembledSpinTest, TheRobotsReadingOfTheScreenLeavesTheAdBubbleOutAndTheOthersReachIt) {
    Boot();
    AdOverlays::Open();
    ASSERT_TRUE(RunUntil([] { return UIManager::PanelIsOpen(PanelName::ADBubblePanel); }, 2));
    auto* bubble = dynamic_cast<ADBubblePanel*>(UIManager::GetPanel(PanelName::ADBubblePanel));
    ASSERT_NE(bubble, nullptr);
    struct Case {
        ScreenButtons::Leave leave;
        bool reached;
    };
    for (const Case& c : {Case{ScreenButtons::Leave::Nothing, true}, Case{ScreenButtons::Leave::StandingControls, true},
                          Case{ScreenButtons::Leave::WalletAndPausePanels, false}}) {
        // Made anew for each case, so no case can find a button that an earlier reading collected.
        ScreenButtons screen;
        screen.Collect(Events(), c.leave);
        // Find looks for this very button, and null means the reading left it out.
        // WalletAndPausePanels leaves the bubble out as well, although its name does not mention
        // it.
        EXPECT_EQ(screen.Find(bubble->btn_adsCoin.Get()) != nullptr, c.reached)
            << "leave " << static_cast<int>(c.leave) << "\n" << Screen();
    }
}

}  // namespace
}  // namespace orvo::app::testing
