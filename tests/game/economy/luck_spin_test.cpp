// The lucky wheel: the weighted draw, the turn and where it stops, the shop held still while it turns, the
// reward credited only by the popup's OK, eight spins a day, and a draw never lost when the game dies
// before OK. On a ticked clock and a fake calendar; videos pay out at once.
#include "tests/game/economy/EconomyPanelFixture.h"

#include "engine/core/PlayerNotices.h"
#include "engine/core/WallClock.h"
#include "engine/sdk/ProductAnalytics.h"
#include "engine/storage/PrefStore.h"
#include "game/core/GameSettingsTool.h"
#include "game/core/TimeManagerTool.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/MessageBoxPanel.h"
#include "game/core/ui/UIMessage.h"
#include "game/economy/CurrencyPanel.h"
#include "game/economy/LuckSpin.h"
#include "game/economy/RewardsPanel.h"
#include "game/economy/ShopPanel.h"
#include "game/economy/templates/EconomyTemplates.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace orvo::testing {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using UIManagerData::RewardItemType;
using namespace std::chrono_literals;

// Hands out the given whole numbers in turn (clamped into the asked range), then the range's start.
class ScriptedRandom : public engine::Random {
public:
    explicit ScriptedRandom(std::vector<int> picks) : picks_(std::move(picks)) {}
    using engine::Random::Range;
    // Overrides only the whole-number draw; the using line above keeps the base class's other
    // overloads visible.
    int Range(int minInclusive, int maxExclusive) override {
        // Recorded before the script is consulted, so a draw that falls back to the range's start
        // is still counted.
        ranges.push_back(maxExclusive);
        if (next_ >= picks_.size()) return minInclusive;
        const int pick = picks_[next_++];
        return pick < minInclusive ? minInclusive : (pick >= maxExclusive ? maxExclusive - 1 : pick);
    }
    std::vector<int> ranges;  // the upper ends asked for

private:
    std::vector<int> picks_;
    std::size_t next_ = 0;
};

// Wires the wheel into the shop as the game does, on a fake calendar and with the reward popup and
// the wallet ready. Most tests open the shop at the wheel, force the slot with SpinTo and then
// look at the popup, the player data and the saved record.
class LuckSpinTest : public EconomyPanelTest {
protected:
    LuckSpinTest() {
        clock = &engine::WallClock::Install(
            std::make_unique<engine::FakeWallClock>(DateTime::FromCivil(2026, 12, 27, 9, 0, 0, DateTimeKind::Utc), 1h));
        // These are process-wide and would otherwise carry the day, notices and events of an
        // earlier test into this one.
        TimeManagerTool::Reset();
        engine::PlayerNotices::Reset();
        engine::ProductAnalytics::Instance().Reset();
        // The shop reaches the wheel only through these two static hooks; without them its spin
        // button would have nothing of LuckSpin to call.
        ShopPanel::luckSpinButtonHandler = LuckSpin::LuckSpinButton;
        ShopPanel::prepareLuckSpin = LuckSpin::Prepare;
        DataManager::_adData.isNoRewardedAd = true;  // a video pays out at once
        // Collects every toast term, so a test can prove both that a refusal was shown and that
        // nothing was shown before it.
        toastListener = MessageBoxPanel::ShowMessageBox.AddListener([this](const std::string& term) {
            toasts.push_back(term);
        });
        UIManager::Init();
        UIManager::PreloadPanel(PanelName::ShopPanel);
        UIManager::PreloadPanel(PanelName::RewardsPanel);
        UIManager::Open(PanelName::CurrencyPanel);
        Frames(1);
        shop = dynamic_cast<ShopPanel*>(UIManager::GetPanel(PanelName::ShopPanel));
        rewards = dynamic_cast<RewardsPanel*>(UIManager::GetPanel(PanelName::RewardsPanel));
    }
    ~LuckSpinTest() override {
        // The listener captures this fixture, so it must be gone before the toasts vector is
        // destroyed.
        MessageBoxPanel::ShowMessageBox.RemoveListener(toastListener);
        ShopPanel::luckSpinButtonHandler = nullptr;
        ShopPanel::prepareLuckSpin = nullptr;
        TimeManagerTool::Reset();
        engine::PlayerNotices::Reset();
        engine::WallClock::Reset();
    }

    void OpenShop() {
        // Set before opening, because the shop is told where to open through this shared field and
        // not through an argument.
        DataManager::_dontSaveData.shopPosition = ShopPosition::LuckSpin;
        UIManager::Open(PanelName::ShopPanel);
        Frames(20);  // past the fade-in
    }
    // Taps spin with the draw landing on `slot` (an entry of that slot), then runs `seconds`.
    void SpinTo(int slot, float seconds) {
        // A fresh script for every spin: its single number is the entry to draw, and any later
        // whole-number draw gets the start of its range.
        runtime.SetRandom(std::make_unique<ScriptedRandom>(std::vector<int>{FirstEntryOf(slot)}));
        shop->luckSpinButton->Click();
        // Adding a half rounds to the nearest frame, so a quotient just under a whole number does
        // not lose one: 1.0 s gives 50 frames and 5.5 s gives 275.
        Frames(static_cast<int>(seconds / 0.02f + 0.5f));
    }
    // Adds up the entries of the slots before this one. With weights 0.5, 0.3, 0.1, 0.1, slot 2
    // starts at entry 5 + 3 = 8. The slot itself needs a positive weight, or the number belongs to
    // a later slot.
    int FirstEntryOf(int slot) const {
        int entries = 0;
        for (int i = 0; i < slot; ++i) entries += LuckSpin::EntryCount(shop->luckSpinItems[i]->itemData.probValue);
        return entries;
    }
    // Slots beyond the given list get weight zero, so an empty list leaves the whole wheel with
    // nothing to draw.
    void SetWeights(const std::vector<float>& weights) {
        for (std::size_t i = 0; i < shop->luckSpinItems.size(); ++i) {
            shop->luckSpinItems[i]->itemData.probValue = i < weights.size() ? weights[i] : 0.0f;
        }
    }
    static nlohmann::json SavedPlayer() {
        // The empty object as fallback keeps the parse valid when nothing has been saved yet.
        return nlohmann::json::parse(engine::Prefs::Store().GetString("PlayerData", "{}"));
    }
    static std::vector<std::string> Achievements() {
        std::vector<std::string> found;
        // Keeps the order in which the events were sent, which lets a test check the last one.
        for (const std::string& id : engine::ProductAnalytics::Instance().DesignEventIds()) {
            if (id.rfind("Achievement:Spin", 0) == 0) found.push_back(id);
        }
        return found;
    }
    float WheelAngle() const { return shop->luckSpinTransform->localEulerAngles().z; }

    engine::FakeWallClock* clock = nullptr;
    ShopPanel* shop = nullptr;
    RewardsPanel* rewards = nullptr;
    std::vector<std::string> toasts;
    engine::ListenerId toastListener{};
};

// ---- the draw -------------------------------------------------------------------------------------------

TEST(LuckSpinDraw, AWeightGivesOneEntryPerWholeNumberBelowTenTimesItInSinglePrecision) {
    // An entry exists for each whole number i from 0 with i < weight * 10. So 0.05 gives 0.5 and
    // one entry, and 0.15 gives 1.5 and two. Single precision matters: 0.3f * 10 rounds to exactly
    // 3 as a float, but is slightly above 3 in double and would give a fourth entry. NaN fails the
    // comparison and gives none, and a huge weight stops at the cap.
    const struct {
        float weight;
        int entries;
    } cases[] = {{0.5f, 5}, {0.3f, 3}, {0.1f, 1}, {0.05f, 1}, {0.15f, 2}, {1.0f, 10}, {0.0f, 0}, {-0.2f, 0},
                 {std::numeric_limits<float>::quiet_NaN(), 0}, {1e30f, LuckSpin::kMaxEntries}};
    for (const auto& c : cases) EXPECT_EQ(LuckSpin::EntryCount(c.weight), c.entries) << "weight " << c.weight;
}

TEST_F(LuckSpinTest, TheDrawPicksAmongTheEntriesOfEverySlotInWheelOrder) {
    // Gives 5, 3, 1 and 1 entries, ten in all.
    SetWeights({0.5f, 0.3f, 0.1f, 0.1f});
    std::vector<int> picks;
    // Asks for every entry once, so the picks below map the whole range: entries 0 to 4 are slot
    // 0, 5 to 7 slot 1, 8 slot 2 and 9 slot 3.
    for (int entry = 0; entry < 10; ++entry) {
        ScriptedRandom random({entry});
        picks.push_back(LuckSpin::GetItemIndex(*shop, random));
        EXPECT_EQ(random.ranges, std::vector<int>{10}) << "one draw over the 10 entries";
    }
    EXPECT_EQ(picks, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 2, 3}));

    // A wheel with no weight at all has nothing to draw.
    SetWeights({});
    ScriptedRandom random({0});
    EXPECT_EQ(LuckSpin::GetItemIndex(*shop, random), -1);
    // The random source is not even asked, since a range with no entries has no valid number.
    EXPECT_TRUE(random.ranges.empty());
}

TEST_F(LuckSpinTest, TheBundledWheelsShareFollowsItsWeights) {
    // Over many real draws each slot's share is its entries over all entries.
    engine::Random random(7);
    std::vector<int> hits(shop->luckSpinItems.size(), 0);
    constexpr int kDraws = 60000;
    for (int i = 0; i < kDraws; ++i) ++hits[static_cast<std::size_t>(LuckSpin::GetItemIndex(*shop, random))];
    int total = 0;
    for (const auto& item : shop->luckSpinItems) total += LuckSpin::EntryCount(item->itemData.probValue);
    for (std::size_t i = 0; i < hits.size(); ++i) {
        const double expected = static_cast<double>(LuckSpin::EntryCount(shop->luckSpinItems[i]->itemData.probValue)) / total;
        // With 60000 draws the standard deviation of a share is at most about 0.002, so 0.01 is
        // wide enough for noise and still narrow enough to catch a slot with a wrong number of
        // entries.
        EXPECT_NEAR(static_cast<double>(hits[i]) / kDraws, expected, 0.01) << "slot " << i;
    }
}

// ---- a spin ---------------------------------------------------------------------------------------------

TEST_F(LuckSpinTest, ASpinTurnsElevenTimesBackToItsSlotHoldsTheShopThenShowsTheRewardCreditedOnlyByOk) {
    OpenShop();
    const int index = 2;
    const auto& slot = shop->luckSpinItems[index]->itemData;
    // All three wallets are noted, because which one the slot pays into depends on the bundled
    // data.
    const int cashBefore = DataManager::_playerData.cashCount;
    const int gemsBefore = DataManager::_playerData.gemCount;
    const int starsBefore = DataManager::_playerData.starCount;

    SpinTo(index, 1.0f);
    // The spin is spent at the start of the turn, not when the reward is collected.
    EXPECT_EQ(DataManager::_playerData.luckSpinAdCount, 7);
    EXPECT_EQ(shop->luckSpinAdCountText->text(), "7/8");
    EXPECT_TRUE(shop->isClick);
    EXPECT_LT(WheelAngle(), -360.0f) << "turning backwards";

    // The draw is saved with the spent spin before the wheel stops.
    const nlohmann::json saved = SavedPlayer();
    EXPECT_EQ(saved["luckSpinAdCount"], 7);
    // Stops here if the draw is missing, since the lines below index into it.
    ASSERT_TRUE(saved["pendingLuckSpin"].is_object());
    EXPECT_EQ(saved["pendingLuckSpin"]["itemID"], "Item2");
    EXPECT_EQ(saved["pendingLuckSpin"]["count"], slot.count);

    // While it turns: no exchange, no close.
    DataManager::_playerData.gemCount = 100;
    shop->gemToCashButton->Click();
    shop->closeButton->Click();
    EXPECT_EQ(DataManager::_playerData.gemCount, 100);
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::ShopPanel));
    // Put back, so that a gem reward is measured from the true starting count.
    DataManager::_playerData.gemCount = gemsBefore;

    Frames(200);  // to 5 s: stopped, in the 0.3 s pause
    EXPECT_FLOAT_EQ(WheelAngle(), LuckSpin::FinalAngle(index, 10));
    // Eleven full turns back are -3960 degrees, and slot 2 lies 90 degrees short of that: -3960 +
    // 90 = -3870.
    EXPECT_FLOAT_EQ(LuckSpin::FinalAngle(index, 10), -3870.0f);
    // fmod keeps the sign of its first argument, so two times 3600 is added first: -3870 + 7200 =
    // 3330, and 3330 less nine turns leaves 90.
    EXPECT_FLOAT_EQ(std::fmod(WheelAngle() + 3600.0f * 2, 360.0f), 90.0f);
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::RewardsPanel));
    // Reaches 5.4 s, past the pause, so the popup is open and the shop is free again.
    Frames(20);
    ASSERT_TRUE(UIManager::PanelIsOpen(PanelName::RewardsPanel));
    EXPECT_FALSE(shop->isClick);
    ASSERT_EQ(rewards->showRewardItems.size(), 1u);
    EXPECT_EQ(rewards->showRewardItems[0]->rewardText->text(), std::to_string(slot.count));
    EXPECT_EQ(DataManager::_playerData.cashCount, cashBefore);
    EXPECT_EQ(DataManager::_playerData.starCount, starsBefore) << "nothing credited before OK";

    rewards->okButton->Click();
    // Picks the one wallet this slot pays into, with cash as the remaining case; the count noted
    // before the spin is picked in the same way below.
    const int* wallet = slot.rewardItemType == RewardItemType::Star  ? &DataManager::_playerData.starCount
                        : slot.rewardItemType == RewardItemType::Gem ? &DataManager::_playerData.gemCount
                                                                     : &DataManager::_playerData.cashCount;
    const int before = slot.rewardItemType == RewardItemType::Star  ? starsBefore
                       : slot.rewardItemType == RewardItemType::Gem ? gemsBefore
                                                                    : cashBefore;
    EXPECT_EQ(*wallet, before + slot.count);
    EXPECT_FALSE(DataManager::_playerData.pendingLuckSpin.has_value());
    EXPECT_TRUE(SavedPlayer()["pendingLuckSpin"].is_null()) << "the credit and the cleared draw saved together";
    // OK has cleared the owed draw, so the start-up settlement finds nothing and reports false.
    EXPECT_FALSE(LuckSpin::SettlePendingSpin()) << "nothing left to pay twice";
    EXPECT_EQ(Achievements(), (std::vector<std::string>{"Achievement:SpinTotal:01", "Achievement:SpinToday:01"}));
}

TEST_F(LuckSpinTest, EightSpinsADayTheNinthIsRefusedAndTheNextDayHasEightAgain) {
    OpenShop();
    for (int spin = 0; spin < 8; ++spin) {
        // 5.5 s covers the turn, the pause and the opening of the popup, so each round ends with a
        // reward waiting for OK.
        SpinTo(0, 5.5f);
        ASSERT_TRUE(UIManager::PanelIsOpen(PanelName::RewardsPanel)) << "spin " << spin;
        rewards->okButton->Click();
        Frames(2);
    }
    EXPECT_EQ(DataManager::_playerData.luckSpinAdCount, 0);
    EXPECT_EQ(DataManager::_playerData.luckSpinAdAllCount, 8);
    EXPECT_TRUE(toasts.empty());
    // The ninth tap needs only a few frames, because it is refused before the wheel moves.
    SpinTo(0, 0.1f);
    EXPECT_EQ(toasts, std::vector<std::string>{"Max Look AD Count"});
    EXPECT_FALSE(shop->isClick);
    // The lifetime count stays too, so a refused tap is not counted as a spin.
    EXPECT_EQ(DataManager::_playerData.luckSpinAdAllCount, 8);
    // Lifetime milestones 1 and 5 only; each spin tells how many were made today.
    const std::vector<std::string> sent = Achievements();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "Achievement:SpinTotal:01"), 1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "Achievement:SpinTotal:05"), 1);
    // Spins 2, 3, 4, 6, 7 and 8 send no lifetime event, so the two found above are the only ones.
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const std::string& id) { return id.rfind("Achievement:SpinTotal", 0) == 0; }), 2);
    EXPECT_EQ(sent.back(), "Achievement:SpinToday:08");

    shop->CloseButton();
    Frames(20);
    // A full day moves the date on by one whatever the hour; the shop was closed first so that the
    // new day is met on opening.
    clock->Advance(24h);
    OpenShop();
    EXPECT_EQ(shop->luckSpinAdCountText->text(), "8/8");
    EXPECT_EQ(DataManager::_playerData.luckSpinAdCount, 8);
}

TEST_F(LuckSpinTest, AWheelWithNothingToDrawCostsNoVideoAndNoSpin) {
    OpenShop();
    SetWeights({});
    // No slot can be drawn, so the tap has to end before the video. Videos pay at once here, so a
    // video that had been asked for would have cost a spin.
    shop->luckSpinButton->Click();
    Frames(10);
    EXPECT_EQ(DataManager::_playerData.luckSpinAdCount, 8);
    EXPECT_FALSE(shop->isClick);
    EXPECT_FALSE(DataManager::_playerData.pendingLuckSpin.has_value());
}

TEST_F(LuckSpinTest, AVideoThatDoesNotPayOutLeavesEverythingAsItWas) {
    OpenShop();
    DataManager::_adData.isNoRewardedAd = false;  // the mediation SDK is not started: no video is ready
    shop->luckSpinButton->Click();
    // 6 s is longer than a whole spin with its pause, so a turn started by mistake would have
    // opened the popup by now.
    Frames(300);
    EXPECT_EQ(DataManager::_playerData.luckSpinAdCount, 8);
    EXPECT_FALSE(shop->isClick);
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::RewardsPanel));
}

TEST_F(LuckSpinTest, ReopeningTheShopTurnsTheStoppedWheelBackToZero) {
    OpenShop();
    // Slot 3 is used because its resting angle is not zero, which makes the turn back visible.
    SpinTo(3, 5.5f);
    rewards->okButton->Click();
    EXPECT_NE(WheelAngle(), 0.0f) << "the wheel keeps its final angle";
    shop->CloseButton();
    Frames(20);
    OpenShop();
    EXPECT_EQ(WheelAngle(), 0.0f);
    EXPECT_EQ(shop->luckSpinItems[3]->countText->text(), std::to_string(shop->luckSpinItems[3]->itemData.count));
    // The sprite list is indexed by the reward type's number, so its order has to follow the enum.
    EXPECT_EQ(shop->luckSpinItems[3]->currencyImage->sprite,
              shop->currencySprite[static_cast<std::size_t>(shop->luckSpinItems[3]->itemData.rewardItemType)]);
}

// ---- a draw the game died on ------------------------------------------------------------------------------

TEST_F(LuckSpinTest, ADrawLeftInTheRecordIsCreditedOnceAtTheNextStartAndTheSpinStaysSpent) {
    OpenShop();
    SpinTo(1, 1.0f);  // the game dies while the wheel turns: the record holds what was saved
    const auto& slot = shop->luckSpinItems[1]->itemData;
    // The checks below read the gem count, so other bundled data must stop the test here.
    ASSERT_EQ(slot.rewardItemType, RewardItemType::Gem) << "the bundled second slot pays gems";

    // Throws away the state in memory, so everything that follows can only come from the saved
    // record.
    DataManager::Reset();
    DataManager::_playerData = DataManager::FromJson<PlayerData>();  // the next start reads the saved record
    EXPECT_EQ(DataManager::_playerData.luckSpinAdCount, 7);
    // Read after the reload, so the difference below is the settlement's credit alone.
    const int gems = DataManager::_playerData.gemCount;
    ASSERT_TRUE(LuckSpin::SettlePendingSpin());
    EXPECT_EQ(DataManager::_playerData.gemCount, gems + slot.count);
    EXPECT_TRUE(SavedPlayer()["pendingLuckSpin"].is_null());
    // The credit and the cleared draw are both in the record, so dying again now would neither pay
    // twice nor lose the gems.
    EXPECT_EQ(SavedPlayer()["gemCount"], gems + slot.count);
    ASSERT_EQ(engine::PlayerNotices::Current().size(), 1u) << "the player is told";
    // The notice has to name the amount, not just say that something was paid.
    EXPECT_NE(engine::PlayerNotices::Current()[0].text.find(std::to_string(slot.count)), std::string::npos);
    EXPECT_FALSE(LuckSpin::SettlePendingSpin());
    EXPECT_EQ(DataManager::_playerData.gemCount, gems + slot.count);
}

TEST_F(LuckSpinTest, AnOkThatFindsNoWalletKeepsTheDrawOwedInsteadOfDroppingIt) {
    OpenShop();
    SpinTo(0, 5.5f);
    ASSERT_TRUE(UIManager::PanelIsOpen(PanelName::RewardsPanel));
    // OK credits through these delegates, so with none set it has no way to pay.
    CurrencyPanel::ResetDelegates();  // the wallet is gone: OK can credit nothing
    const int cash = DataManager::_playerData.cashCount;
    rewards->okButton->Click();
    EXPECT_EQ(DataManager::_playerData.cashCount, cash);
    EXPECT_TRUE(SavedPlayer()["pendingLuckSpin"].is_object()) << "still owed in the record";
    // Settlement pays although the delegates are still gone, so it does not depend on the wallet
    // panel being up.
    EXPECT_TRUE(LuckSpin::SettlePendingSpin());
    EXPECT_EQ(DataManager::_playerData.cashCount, cash + shop->luckSpinItems[0]->itemData.count);
}

TEST_F(LuckSpinTest, ADamagedLeftoverDrawIsDroppedWithoutPayingAnything) {
    const struct {
        int type;
        int count;
    } cases[] = {{7, 50}, {-1, 50}, {1, 0}, {2, -30}};
    // The first two cases have a proper count and must be refused for their type; the last two
    // have a count of zero or less and must be refused for that.
    for (const auto& c : cases) {
        PendingLuckSpin pending;
        pending.rewardItemType = static_cast<RewardItemType>(c.type);
        pending.count = c.count;
        pending.itemID = "Item0";
        DataManager::_playerData.pendingLuckSpin = pending;
        const int stars = DataManager::_playerData.starCount, cash = DataManager::_playerData.cashCount,
                  gems = DataManager::_playerData.gemCount;
        EXPECT_FALSE(LuckSpin::SettlePendingSpin()) << c.type << " x " << c.count;
        // Dropped even though nothing was paid, otherwise the same bad draw would come back at
        // every start.
        EXPECT_FALSE(DataManager::_playerData.pendingLuckSpin.has_value());
        EXPECT_EQ(DataManager::_playerData.starCount + DataManager::_playerData.cashCount + DataManager::_playerData.gemCount,
                  stars + cash + gems);
    }
}

}  // namespace
}  // namespace orvo::testing
