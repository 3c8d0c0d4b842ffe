// The cat HUD: meters that decay with real time (also across a closed game, a clock set back and a zone
// change), bubbles that carry EXP to the bar only when tapped, and a level reward paid once per claim
// with the surplus kept.
#include "../core/ui/PanelFixture.h"

#include "engine/core/WallClock.h"
#include "engine/storage/PrefStore.h"
#include "game/core/TimeManagerTool.h"
#include "game/core/data/DataManager.h"
#include "game/economy/CurrencyPanel.h"
#include "game/economy/templates/EconomyTemplates.h"
#include "game/home/cat/RewardPanel.h"
#include "game/core/templates/TemplateKit.h"
#include "game/home/templates/RewardPanelTemplate.h"

#include <chrono>
#include <cmath>
#include <limits>

namespace orvo::testing {
namespace {

using KeepCat::RewardItemType;
using KeepCat::RewardPanel;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// MeterValue is tested as a plain function of the stored value and the elapsed time, with no clock
// or panel. Only whole periods count: 287 s is one second short of two, so 50 loses one point, and
// 2 hours is 7200 / 144 = 50 points, which empties the meter exactly.
TEST(CatMeterRule, LosesAPointPerWhole144SecondsWithinTheBar) {
    struct Case {
        float stored;
        engine::TimeSpan elapsed;
        float expected;
    };
    // The last rows guard the 0 to 100 range. NaN needs care of its own, since every ordering
    // comparison with it is false and a plain clamp would let it through. The fifty-year row
    // checks that a huge span still ends at 0.
    const Case cases[] = {
        {50.0f, seconds(0), 50.0f},
        {50.0f, seconds(143), 50.0f},
        {50.0f, seconds(144), 49.0f},
        {50.0f, seconds(287), 49.0f},
        {50.0f, hours(2), 0.0f},
        {100.0f, hours(4), 0.0f},
        {100.0f, hours(24 * 365 * 50), 0.0f},
        {50.0f, -hours(3), 50.0f},   // a stamp in the future: no time has passed
        {250.0f, seconds(0), 100.0f},  // a damaged value reads within the bar
        {-7.0f, seconds(0), 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), seconds(0), 0.0f},
    };
    for (const Case& c : cases) {
        // A TimeSpan counts ticks of 100 ns, so dividing by ten million prints seconds when a row
        // fails.
        EXPECT_FLOAT_EQ(RewardPanel::MeterValue(c.stored, c.elapsed), c.expected)
            << "stored " << c.stored << ", " << c.elapsed.count() / 10'000'000 << " s later";
    }
}

class RewardPanelTest : public PanelTest {
protected:
    // The panel and its services keep static state, so everything is reset before the panel is
    // built. The economy templates must be registered before the wallet panel is opened.
    RewardPanelTest() {
        // The save lives in memory, so no test reads or leaves a file on disk.
        engine::Prefs::Install(engine::PrefStore::OpenInMemory());
        DataManager::Reset();
        TimeManagerTool::Reset();
        CurrencyPanel::ResetDelegates();
        RewardPanel::Reset();
        // Install takes ownership and hands back a reference. The raw pointer lets tests move time
        // by hand and stays valid until WallClock::Reset in the destructor.
        clock = &engine::WallClock::Install(std::make_unique<engine::FakeWallClock>());
        DataManager::_adData.isNoRewardedAd = true;  // a video pays at once
        RegisterEconomyTemplates(catalogue);
        UIManager::Init();
        UIManager::Open(PanelName::CurrencyPanel);
        engine::Object& root = engine::Object::Create("Room");
        templates::AddCanvas(root, engine::RenderMode::ScreenSpaceOverlay);
        panel = &BuildRewardPanel(root);
        panel->Init(nullptr);
        panel->ShowPanel();
        Frames(1);
    }
    // Runs before the base fixture's destructor and puts back the statics, so that the fake clock,
    // the stamps and the player record do not reach the next test.
    ~RewardPanelTest() override {
        RewardPanel::Reset();
        CurrencyPanel::ResetDelegates();
        TimeManagerTool::Reset();
        engine::WallClock::Reset();
        DataManager::Reset();
        engine::Prefs::Reset();
    }

    KeepCatData& cat() { return DataManager::_playerData.keepCatData; }
    int LiveBubbles() const { return static_cast<int>(panel->bubbleItems.size()); }
    // Needs at least one live bubble, since it dereferences begin() without a check.
    KeepCat::RewardBubbleItem* FirstBubble() { return panel->bubbleItems.begin()->second.Get(); }
    // Eighty frames outlast the flight to the bar, and the EXP is added on arrival. A bubble made
    // anew takes the tap at once, but one from the pool ignores it until it has flown out.
    void TapFirstBubbleAndLetItArrive() {
        FirstBubble()->button->Click();
        Frames(80);
    }
    // Closing the sheet is itself the plain claim of 10 gems. The frames in between let the sheet
    // come up before the close button is tapped.
    void OpenAndClose() {
        panel->rewardButton->Click();
        Frames(20);
        panel->rewardCloseButton->Click();
    }

    engine::FakeWallClock* clock = nullptr;
    RewardPanel* panel = nullptr;
};

// The stored 50 is never overwritten by a read: the meter shows 49 after 144 s and 50 again once
// the clock stands before the stamp, as a negative span counts as no time at all.
TEST_F(RewardPanelTest, AMeterWithoutAStampReadsItsValueStoresNowAndThenDecaysByRealTimeOnly) {
    EXPECT_FLOAT_EQ(RewardPanel::GetFeedValue(), 50.0f);
    EXPECT_NE(engine::Prefs::Store().GetString("Feed", ""), "") << "a missing stamp is written as now";
    clock->Advance(seconds(143));
    EXPECT_FLOAT_EQ(RewardPanel::GetFeedValue(), 50.0f);
    clock->Advance(seconds(1));
    EXPECT_FLOAT_EQ(RewardPanel::GetFeedValue(), 49.0f);
    // Only the local offset changes, not the instant, so no decay may appear from it.
    clock->SetUtcOffset(hours(5));  // the device moves five zones east
    EXPECT_FLOAT_EQ(RewardPanel::GetFeedValue(), 49.0f);
    clock->Advance(-hours(6));  // the clock is set back before the stamp
    EXPECT_FLOAT_EQ(RewardPanel::GetFeedValue(), 50.0f);
}

// The default 50 plus 10 is stored as 60, and 24 minutes are 1440 s, ten periods of 144 s, which
// brings it back to 50.
TEST_F(RewardPanelTest, AMeterStampedBeforeTheGameClosedHasDecayedWhenItIsReadAgain) {
    panel->FeedDisplayData(10.0f);  // 60, stamped now
    TimeManagerTool::Reset();       // a new process reads the stored stamp
    clock->Advance(minutes(24));    // ten periods while the game was closed
    EXPECT_FLOAT_EQ(RewardPanel::GetFeedValue(), 50.0f);
}

// The meal is added to the decayed value, not the stored one: 90 less 3 periods is 87, and 87 + 30
// is cut to 100. The stamp must move with it; with the old stamp the full meter would read 97 at
// once.
TEST_F(RewardPanelTest, FeedingOntoANearlyFullMeterStopsAt100SavesAtOnceAndRestartsTheDecay) {
    cat().feedEXP = 90.0f;
    clock->Advance(seconds(144 * 3));  // reads 87 before the meal
    panel->FeedDisplayData(30.0f);
    EXPECT_FLOAT_EQ(cat().feedEXP, 100.0f);
    EXPECT_FLOAT_EQ(panel->feedSlider->value(), 100.0f);
    // Looks into the stored JSON, since the live record alone would not show that the gain was
    // written.
    EXPECT_NE(engine::Prefs::Store().GetString("PlayerData", "").find("\"feedEXP\":100"), std::string::npos)
        << "the value is stored with its stamp";
    clock->Advance(seconds(143));
    EXPECT_FLOAT_EQ(RewardPanel::GetFeedValue(), 100.0f);
    clock->Advance(seconds(1));
    EXPECT_FLOAT_EQ(RewardPanel::GetFeedValue(), 99.0f);
}

// Mood and feed start at 50 and take their gains without a bubble. EXP of zero or less is dropped
// before one is made.
TEST_F(RewardPanelTest, FeedAndMoodGainsChangeTheirMeterAtOnceAndGainsOfNothingMakeNothing) {
    RewardPanel::SetBubbleItem(RewardItemType::Mood, 10);
    RewardPanel::SetBubbleItem(RewardItemType::Feed, 5);
    RewardPanel::SetBubbleItem(RewardItemType::EXP, 0);
    RewardPanel::SetBubbleItem(RewardItemType::EXP, -3);
    EXPECT_FLOAT_EQ(cat().moodEXP, 60.0f);
    EXPECT_FLOAT_EQ(cat().feedEXP, 55.0f);
    EXPECT_EQ(LiveBubbles(), 0);
    EXPECT_EQ(panel->moodImage->sprite, "mood_mid");
    // 60 + 25 = 85 moves the mood picture from its middle to its high state.
    RewardPanel::SetBubbleItem(RewardItemType::Mood, 25);
    Frames(30);  // the meters are redrawn within half a second
    EXPECT_EQ(panel->moodImage->sprite, "mood_high");
}

// A bubble carries its amount through three stages, floating, flying and arrived, and the bar
// changes only at the last. It is then pooled, not destroyed.
TEST_F(RewardPanelTest, EXPReachesTheBarOnlyWhenItsBubbleIsTappedAndHasArrived) {
    RewardPanel::SetBubbleItem(RewardItemType::EXP, 4);
    ASSERT_EQ(LiveBubbles(), 1);
    Frames(100);
    EXPECT_FLOAT_EQ(cat().rewardEXP1, 0.0f) << "an untapped bubble floats";
    FirstBubble()->button->Click();
    EXPECT_FLOAT_EQ(cat().rewardEXP1, 0.0f) << "on its way";
    Frames(80);
    EXPECT_FLOAT_EQ(cat().rewardEXP1, 4.0f);
    EXPECT_EQ(LiveBubbles(), 0);
    EXPECT_EQ(panel->bubbleItemPool.size(), 1u);
    EXPECT_EQ(panel->silderValueText->text(), "4/30");

    RewardPanel::SetBubbleItem(RewardItemType::EXP, 2);  // the pooled bubble comes back
    EXPECT_EQ(panel->bubbleItemPool.size(), 0u);
    // This tap comes while the reused bubble is still flying out and is ignored. The 80 frames let
    // that flight end, so the next tap counts and 4 + 2 gives 6.
    FirstBubble()->button->Click();
    Frames(80);
    EXPECT_FLOAT_EQ(cat().rewardEXP1, 4.0f) << "a reused bubble takes taps only after its flight out";
    TapFirstBubbleAndLetItArrive();
    EXPECT_FLOAT_EQ(cat().rewardEXP1, 6.0f);
}

// The slider stops at 30 while the record keeps all 45, so the claim can carry 45 - 30 = 15 over
// to level 2.
TEST_F(RewardPanelTest, AClaimPaysTenGemsRaisesOneLevelKeepsTheSurplusAndIsPaidOnce) {
    const int gems = DataManager::_playerData.gemCount;
    RewardPanel::SetBubbleItem(RewardItemType::EXP, 45);
    TapFirstBubbleAndLetItArrive();
    EXPECT_FLOAT_EQ(panel->rewardSlider->value(), 30.0f);
    EXPECT_TRUE(panel->isRewardBoxTween);
    EXPECT_TRUE(panel->lightFX->activeSelf());
    OpenAndClose();
    // Neither this tap nor the direct claim after it may pay: the first close has already taken
    // the level, and 15 EXP does not fill the bar again.
    panel->rewardCloseButton->Click();  // a second tap while the sheet fades out
    panel->ClaimReward(RewardPanel::kVideoRewardGems);
    EXPECT_EQ(DataManager::_playerData.gemCount, gems + 10);
    EXPECT_EQ(cat().rewardLevel1, 2);
    EXPECT_FLOAT_EQ(cat().rewardEXP1, 15.0f);
    EXPECT_EQ(panel->levelText->text(), "2");
    Frames(30);
    EXPECT_FALSE(panel->rewardGroup->object().activeSelf());
    EXPECT_FALSE(panel->isRewardBoxTween);
    EXPECT_FLOAT_EQ(panel->rewardSlider->value(), 15.0f);
    panel->rewardButton->Click();
    EXPECT_FALSE(panel->rewardGroup->object().activeSelf()) << "the sheet opens only with a full bar";
}

// Each claim takes 30 EXP: 65 leaves 35, still a full bar, so the box goes on pulsing and a second
// claim leaves 5. The video pays 30 gems and the plain close 10, 40 in all.
TEST_F(RewardPanelTest, WithSeveralLevelsOfEXPOneClaimMovesOneLevelAndTheBoxKeepsPulsing) {
    RewardPanel::SetBubbleItem(RewardItemType::EXP, 65);
    TapFirstBubbleAndLetItArrive();
    panel->rewardButton->Click();
    Frames(20);
    panel->rewardADButton->Click();  // the video pays at once: 30 gems
    EXPECT_EQ(DataManager::_playerData.gemCount, 30);
    EXPECT_EQ(cat().rewardLevel1, 2);
    EXPECT_FLOAT_EQ(cat().rewardEXP1, 35.0f);
    Frames(40);
    EXPECT_TRUE(panel->isRewardBoxTween);
    OpenAndClose();
    EXPECT_EQ(cat().rewardLevel1, 3);
    EXPECT_FLOAT_EQ(cat().rewardEXP1, 5.0f);
    EXPECT_EQ(DataManager::_playerData.gemCount, 40);
}

// Reads the record back from the store instead of the live one: 31 - 30 leaves 1 EXP at level 2,
// and the reward guide's flag is saved with it.
TEST_F(RewardPanelTest, TheClaimedLevelIsSaved) {
    RewardPanel::SetBubbleItem(RewardItemType::EXP, 31);
    TapFirstBubbleAndLetItArrive();
    OpenAndClose();
    const PlayerData saved = DataManager::FromJson<PlayerData>();
    EXPECT_EQ(saved.keepCatData.rewardLevel1, 2);
    EXPECT_FLOAT_EQ(saved.keepCatData.rewardEXP1, 1.0f);
    EXPECT_TRUE(saved.isKeepCatRewardGuide);
}

}  // namespace
}  // namespace orvo::testing
