// The reward popup: rows from the bus payload, credit through the wallet, save, close, and the pause
// it holds while shown.
#include "tests/game/economy/EconomyPanelFixture.h"

#include "engine/storage/Json.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticles.h"
#include "game/core/GameSettingsTool.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIMessage.h"
#include "game/economy/CurrencyPanel.h"
#include "game/economy/RewardsPanel.h"
#include "game/economy/templates/EconomyTemplates.h"
#include "game/economy/templates/RewardsPanelTemplate.h"

#include <string>
#include <vector>

namespace orvo::testing {
namespace {

using UIManagerData::RewardItemsData;
using UIManagerData::RewardItemType;

// Some other payload on the same message.
class OtherPayload : public IUiMessageData {};

// Starts from a player with a current drama and scene, the popup hidden in the pool and the wallet
// open. Tests send a reward list over the message bus, press OK, and compare the rows shown with
// the wallet counts and the saved record.
class RewardsTest : public EconomyPanelTest {
protected:
    RewardsTest() {
        SceneData at;
        at.episode = "Ep3";
        DataManager::_playerData.dramaName = "Tessaron";
        DataManager::_playerData.CreateSceneData(at, "Tessaron", "");
        UIManager::Init();
        // As at start-up: the popup waits hidden in the pool, the wallet is up.
        UIManager::PreloadPanel(PanelName::RewardsPanel);
        UIManager::Open(PanelName::CurrencyPanel);
        Frames(1);
        panel = dynamic_cast<RewardsPanel*>(UIManager::GetPanel(PanelName::RewardsPanel));
        wallet = dynamic_cast<CurrencyPanel*>(UIManager::GetPanel(PanelName::CurrencyPanel));
    }

    // The sender protocol.
    void Send(const RewardItemsData& data) {
        // The popup is opened first and the list follows as a message. The list is passed by
        // address and is often a temporary that is gone when Send returns, so the popup has to
        // keep its own copy until OK.
        UIManager::Open(PanelName::RewardsPanel);
        UIMessage::Invoke(UIMessageName::RewardItems, &data);
    }
    // Three types with three different counts, so a row that took another row's icon or amount
    // would be noticed.
    static RewardItemsData ThreeRewards() {
        RewardItemsData data;
        data.Add(RewardItemType::Star, 5, "Spin", "Item1");
        data.Add(RewardItemType::Gem, 2, "Spin", "Item3");
        data.Add(RewardItemType::Cash, 450, "Spin", "Item6");
        return data;
    }
    struct Row {
        std::string sprite;
        std::string count;
    };
    // Reads what the player sees, in row order, and also checks that each row sits in the visible
    // pool.
    std::vector<Row> ShownRows() const {
        std::vector<Row> rows;
        for (const auto& handle : panel->showRewardItems) {
            EXPECT_EQ(handle->object().parent(), panel->showPools.Get());
            rows.push_back({handle->rewardImage->sprite, handle->rewardText->text()});
        }
        return rows;
    }
    static std::string SavedPlayer() { return engine::Prefs::Store().GetString("PlayerData", ""); }
    bool GameFrozen() { return runtime.time().timeScale() == 0.0f; }

    RewardsPanel* panel = nullptr;
    CurrencyPanel* wallet = nullptr;
};

TEST_F(RewardsTest, ThreeRewardsShowThreeRowsAndOkCreditsEachFromItsRowSavesAndCloses) {
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(wallet, nullptr);
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::RewardsPanel));
    Send(ThreeRewards());
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::RewardsPanel));

    const std::vector<Row> rows = ShownRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].sprite, "StarIcon");
    EXPECT_EQ(rows[0].count, "5");
    EXPECT_EQ(rows[1].sprite, "GemIcon");
    EXPECT_EQ(rows[1].count, "2");
    EXPECT_EQ(rows[2].sprite, "CashIcon");
    EXPECT_EQ(rows[2].count, "450");

    // Noted before OK, because OK clears the list of shown rows and moves them to the hidden pool.
    std::vector<engine::Vec3> rowPlaces;
    for (const auto& row : panel->showRewardItems) {
        rowPlaces.push_back(row->object().GetComponent<engine::RectTransform>()->position());
    }
    EXPECT_NE(rowPlaces[0].x, rowPlaces[1].x) << "rows stand side by side";

    panel->okButton->Click();
    EXPECT_EQ(DataManager::_playerData.starCount, 5);
    EXPECT_EQ(DataManager::_playerData.gemCount, 2);
    EXPECT_EQ(DataManager::_playerData.cashCount, 450);

    // Each burst starts where its row stood.
    std::vector<engine::Vec3> burstPlaces;
    for (const engine::UIParticles* burst : engine::Object::FindAllOfType<engine::UIParticles>()) {
        // The wallet has a particle effect of its own, which is not one of the reward bursts.
        if (burst == wallet->particleImage.Get()) continue;
        burstPlaces.push_back(burst->object().GetComponent<engine::RectTransform>()->position());
    }
    ASSERT_EQ(burstPlaces.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Bursts and rows are matched by index, so this also expects the bursts to be found in the
        // order the rows were credited.
        EXPECT_NEAR(burstPlaces[i].x, rowPlaces[i].x, 1e-3f) << i;
        EXPECT_NEAR(burstPlaces[i].y, rowPlaces[i].y, 1e-3f) << i;
    }

    const engine::json::Json saved = engine::json::Json::parse(SavedPlayer());
    EXPECT_EQ(saved["starCount"], 5);
    EXPECT_EQ(saved["gemCount"], 2);
    EXPECT_EQ(saved["cashCount"], 450);
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::RewardsPanel));
    // The shown rows and the list are cleared, so a second OK would have nothing to credit, while
    // the three row objects stay in rewardItems for the next popup.
    EXPECT_TRUE(panel->showRewardItems.empty());
    EXPECT_FALSE(panel->itemsData.has_value());
    EXPECT_EQ(panel->rewardItems.size(), 3u);
}

TEST_F(RewardsTest, AnEmptyListSavesAndClosesAndAnotherPayloadShowsNothing) {
    OtherPayload other;
    UIManager::Open(PanelName::RewardsPanel);
    // A payload of another type and a null one arrive on the same message; both must be ignored
    // without touching the rows.
    UIMessage::Invoke(UIMessageName::RewardItems, &other);
    UIMessage::Invoke(UIMessageName::RewardItems, nullptr);
    EXPECT_TRUE(panel->showRewardItems.empty());

    Send(RewardItemsData{});
    EXPECT_TRUE(panel->showRewardItems.empty());
    // Showing a list saves nothing; only OK writes the record.
    EXPECT_TRUE(SavedPlayer().empty());
    panel->OkButton();
    // The save does not depend on there being a reward, so an empty list is saved and closed like
    // any other.
    EXPECT_FALSE(SavedPlayer().empty());
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::RewardsPanel));
    EXPECT_EQ(DataManager::_playerData.gemCount, 0);
}

TEST_F(RewardsTest, ARewardWithoutItsWalletIsSkippedAndTheRestIsCredited) {
    CurrencyPanel::ResetDelegates();  // no wallet loaded
    Send(ThreeRewards());
    panel->OkButton();
    // With no delegate there is nothing to credit the stars with, yet OK still has to save and
    // close, or the popup would hold its pause forever.
    EXPECT_EQ(DataManager::_playerData.starCount, 0);
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::RewardsPanel));
    EXPECT_FALSE(SavedPlayer().empty());
}

TEST_F(RewardsTest, TheGameStaysPausedWhileShownAndClosingReleasesOnlyTheRewardsKey) {
    Send(ThreeRewards());
    EXPECT_TRUE(GameFrozen());
    EXPECT_TRUE(GameSettingsTool::pauseStatus[PauseCaller::Rewards]);
    Frames(10);
    EXPECT_TRUE(GameFrozen());

    // Pauses are held per key, and the game runs again only when no key is held; here two are held
    // at once.
    GameSettingsTool::Pause(PauseCaller::ShopPanel);  // the shop under the popup
    panel->OkButton();
    EXPECT_FALSE(GameSettingsTool::pauseStatus[PauseCaller::Rewards]);
    EXPECT_TRUE(GameFrozen()) << "the shop's pause holds";
    // Releasing the last key is what lets time run again.
    GameSettingsTool::Resume(PauseCaller::ShopPanel);
    EXPECT_FALSE(GameFrozen());
}

TEST_F(RewardsTest, ASecondPopupReusesTheRowsOfTheFirst) {
    Send(ThreeRewards());
    // Kept as plain pointers taken before OK, since OK empties the list they come from; the rows
    // themselves live on in the pool.
    const std::vector<RewardItem*> first = [this] {
        std::vector<RewardItem*> rows;
        for (const auto& row : panel->showRewardItems) rows.push_back(row.Get());
        return rows;
    }();
    panel->OkButton();
    // OK parks the rows instead of destroying them, which is what makes the reuse below possible.
    for (RewardItem* row : first) EXPECT_EQ(row->object().parent(), panel->hidePools.Get());

    RewardItemsData two;
    two.Add(RewardItemType::Gem, 7, "Interstitial", "AdCountDown");
    two.Add(RewardItemType::Gem, 8, "Interstitial", "AdCountDown");
    Send(two);
    ASSERT_EQ(panel->showRewardItems.size(), 2u);
    // Rows are taken back in their first order, so the third one stays parked.
    EXPECT_EQ(panel->showRewardItems[0].Get(), first[0]);
    EXPECT_EQ(panel->showRewardItems[1].Get(), first[1]);
    // The argument includes inactive objects, so the parked third row is counted with the two
    // shown.
    EXPECT_EQ(engine::Object::FindAllOfType<RewardItem>(true).size(), 3u) << "no new row was made";
    // A reused row must show the new amount, not the one left from the first popup.
    const std::vector<Row> rows = ShownRows();
    EXPECT_EQ(rows[0].count, "7");
    EXPECT_EQ(rows[1].count, "8");
}

// A second list before OK: every row shown is credited with the reward it shows.
TEST_F(RewardsTest, ASecondListBeforeOkIsShownAndCreditedWithTheFirst) {
    RewardItemsData first;
    first.Add(RewardItemType::Star, 3, "Spin", "Item0");
    first.Add(RewardItemType::Cash, 100, "Spin", "Item5");
    RewardItemsData second;
    second.Add(RewardItemType::Gem, 2, "Interstitial", "AdCountDown");
    Send(first);
    // The second list is added to the first: two rows and one more give three, with the new one
    // last.
    Send(second);

    const std::vector<Row> rows = ShownRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].sprite, "GemIcon");
    panel->OkButton();
    // Each amount is checked in its own wallet, so neither list may replace the other or be paid
    // twice.
    EXPECT_EQ(DataManager::_playerData.starCount, 3);
    EXPECT_EQ(DataManager::_playerData.cashCount, 100);
    EXPECT_EQ(DataManager::_playerData.gemCount, 2);
}

}  // namespace
}  // namespace orvo::testing
