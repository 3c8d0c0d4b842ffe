// The ad bubble and the ad break: the coin's drift from edge to edge within its bounds and at its speed,
// its spin, its 450-cash video; the break's countdown, its badge, its interstitial and its restart on
// every completed ad. On a ticked clock; videos pay out at once.
#include "tests/game/economy/EconomyPanelFixture.h"

#include "engine/core/Time.h"
#include "engine/storage/PrefStore.h"
#include "game/core/GameSettingsTool.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/AdOverlays.h"
#include "game/core/ui/UIMessage.h"
#include "game/economy/ADBubblePanel.h"
#include "game/economy/AdCountDownPanel.h"
#include "game/economy/CurrencyPanel.h"
#include "game/economy/ads/AdsSdk.h"
#include "game/economy/templates/EconomyTemplates.h"

#include <cmath>
#include <string>
#include <vector>

namespace orvo::testing {
namespace {

// Ticks the open ad bubble and ad break in frames of a known length and reads their positions,
// labels and counters straight from the panels' fields. The fixture opens both overlays over the
// wallet and keeps a pointer to each panel. The tests go on using those pointers after the
// overlays close, so the panels have to outlive closing. Times become frame counts by dividing by
// the frame length, so 50 frames make 1 s.
constexpr float kFrame = 0.02f;

class AdOverlaysTest : public EconomyPanelTest {
protected:
    // The flag is set here because the base constructor has already reset the saved records; set
    // any earlier, it would be lost. UIManager is initialised before anything opens. A panel that
    // is absent or of another type leaves its pointer null.
    AdOverlaysTest() {
        DataManager::_adData.isNoRewardedAd = true;  // a video pays out at once
        UIManager::Init();
        UIManager::Open(PanelName::CurrencyPanel);
        AdOverlays::Open();
        Frames(2);
        bubble = dynamic_cast<ADBubblePanel*>(UIManager::GetPanel(PanelName::ADBubblePanel));
        countDown = dynamic_cast<AdCountDownPanel*>(UIManager::GetPanel(PanelName::AdCountDownPanel));
    }

    // The edge a target lies on (0 top, 1 bottom, 2 left, 3 right), -1 when on none.
    int EdgeOf(engine::Vec2 target) const {
        // The y edges are tested first, so a target in a corner counts as top or bottom. Positive
        // y is the top.
        const float eps = 1e-3f;
        if (std::fabs(target.y - bubble->screenY) < eps) return 0;
        if (std::fabs(target.y + bubble->screenY) < eps) return 1;
        if (std::fabs(target.x + bubble->screenX) < eps) return 2;
        if (std::fabs(target.x - bubble->screenX) < eps) return 3;
        return -1;
    }
    engine::Vec2 Coin() const { return bubble->adsCoin()->anchoredPosition(); }
    float BadgeX() const { return countDown->countDownGroup->anchoredPosition3D().x; }

    ADBubblePanel* bubble = nullptr;
    AdCountDownPanel* countDown = nullptr;
};

// ---- the bubble -----------------------------------------------------------------------------------------

TEST_F(AdOverlaysTest, TheCoinDriftsToAnotherEdgeEachTimeKeepingAHundredUnitsFromTheBorder) {
    ASSERT_NE(bubble, nullptr);
    const engine::Rect bounds = bubble->object().GetComponent<engine::RectTransform>()->rect();
    // The bounds are half extents less 100, so a width of 1000 gives 400 to either side. At 200 or
    // less the coin would have no room to move sideways.
    ASSERT_GT(bounds.width, 200.0f);
    EXPECT_FLOAT_EQ(bubble->screenX, bounds.width / 2 - 100);
    EXPECT_FLOAT_EQ(bubble->screenY, bounds.height / 2 - 100);

    // Many legs in a few frames: the speed is read when a leg starts, so the bubble is shown again.
    AdOverlays::Close();
    Frames(1);
    // At this speed a 0.02 s frame covers 400 units.
    bubble->moveSpeed = 20000;
    AdOverlays::Open();
    Frames(1);
    std::vector<int> edges;
    engine::Vec2 last = bubble->curTarget;
    edges.push_back(EdgeOf(last));
    // Stops at 60 targets, the first included. The cap of 2000 frames (40 s) ends the loop if the
    // coin gets stuck, and the size check below then fails.
    for (int frame = 0; frame < 2000 && edges.size() < 60; ++frame) {
        Frames(1, kFrame);
        const engine::Vec2 coin = Coin();
        EXPECT_LE(std::fabs(coin.x), bubble->screenX + 1e-2f);
        EXPECT_LE(std::fabs(coin.y), bubble->screenY + 1e-2f);
        // A changed target is the sign that a new leg has begun.
        if (bubble->curTarget.x != last.x || bubble->curTarget.y != last.y) {
            last = bubble->curTarget;
            edges.push_back(EdgeOf(last));
        }
    }
    ASSERT_GE(edges.size(), 60u);
    for (std::size_t i = 0; i < edges.size(); ++i) {
        // Stops at a target on no edge, so -1 never enters the comparison with its neighbour.
        ASSERT_GE(edges[i], 0) << "target " << i << " lies on an edge";
        if (i > 0) {
            EXPECT_NE(edges[i], edges[i - 1]) << "the same edge twice in a row at " << i;
        }
    }
}

TEST_F(AdOverlaysTest, TheCoinMovesAtItsSpeedOnGameTimeAndItsImageSpinsBackwards) {
    const engine::Vec2 from = Coin();
    const engine::Vec2 target = bubble->curTarget;
    const float spinFrom = bubble->moneyImage->localEulerAngles().z;
    // The distance is measured in a straight line, so the coin must not turn during this second; a
    // turn would make it shorter than the speed.
    Frames(50, kFrame);  // 1 s
    const engine::Vec2 to = Coin();
    const float moved = std::hypot(to.x - from.x, to.y - from.y);
    EXPECT_NEAR(moved, bubble->moveSpeed * 1.0f, 0.01f);
    // Straight towards its target.
    const float cross = (to.x - from.x) * (target.y - from.y) - (to.y - from.y) * (target.x - from.x);
    // The cross product is zero when the path and the line to the target are parallel. It
    // multiplies two lengths, hence the wide tolerance of 1.
    EXPECT_NEAR(cross, 0.0f, 1.0f);
    // Compares raw z angles: a reading wrapped into 0 to 360 could give 295 instead of -65.
    EXPECT_NEAR(bubble->moneyImage->localEulerAngles().z - spinFrom, -65.0f, 0.01f);

    // Game time stands still: so does the coin.
    runtime.time().SetTimeScale(0);
    Frames(50, kFrame);
    EXPECT_EQ(Coin().x, to.x);
    EXPECT_EQ(Coin().y, to.y);
}

TEST_F(AdOverlaysTest, EveryTapOnTheCoinPaysFourHundredFiftyCashThroughTheWallet) {
    const int cash = DataManager::_playerData.cashCount;
    // No frame runs between the taps or before the check, so each click has to pay on its own: 900
    // in all.
    bubble->btn_adsCoin->Click();
    bubble->btn_adsCoin->Click();
    EXPECT_EQ(DataManager::_playerData.cashCount, cash + 2 * ADBubblePanel::kVideoCash);
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::ADBubblePanel)) << "the bubble stays";
}

// ---- the break ------------------------------------------------------------------------------------------

TEST_F(AdOverlaysTest, TheBadgeSlidesInAtFourSecondsCountsDownAndTheBreakStartsOver) {
    ASSERT_NE(countDown, nullptr);
    const float shown = countDown->toPosition.x;
    EXPECT_FLOAT_EQ(BadgeX(), shown - 360.0f) << "hidden to the left";
    EXPECT_EQ(countDown->timeText->text(), "90s");

    // About 4305 frames. The label already reads 4s here while the badge is still hidden, so the
    // label changing is not what brings the badge in.
    Frames(static_cast<int>(86.1f / kFrame), kFrame);  // 3.9 s left
    EXPECT_EQ(countDown->timeText->text(), "4s");
    EXPECT_TRUE(countDown->isHideItem) << "not yet at 3.5 s";
    std::vector<std::string> labels;
    bool slid = false;
    // Runs 4.1 s from 3.9 s left, ending about 0.2 s after the break, which is why the last label
    // is 90s.
    for (int frame = 0; frame < static_cast<int>(4.1f / kFrame); ++frame) {
        Frames(1, kFrame);
        if (!countDown->isHideItem && !slid) {
            slid = true;
            EXPECT_EQ(countDown->timeText->text(), "4s") << "the badge comes in reading 4s";
        }
        // Keeps a label only when it differs from the last one, so the list holds each change
        // once.
        if (labels.empty() || labels.back() != countDown->timeText->text()) labels.push_back(countDown->timeText->text());
        // By now 1.02 s have passed and the slide began after about 0.4 s, so its 0.35 s are over.
        if (frame == static_cast<int>(1.0f / kFrame)) {
            EXPECT_FLOAT_EQ(BadgeX(), shown) << "in place after 0.35 s";
        }
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"4s", "3s", "2s", "1s", "90s"}));
    EXPECT_TRUE(countDown->isHideItem);
    EXPECT_FLOAT_EQ(BadgeX(), shown - 360.0f);
    EXPECT_GT(countDown->cd, 89.0f) << "restarted at the break (no interstitial was ready)";
}

TEST_F(AdOverlaysTest, EveryCompletedAdRestartsTheCountdownAndHidesTheBadge) {
    Frames(static_cast<int>(88.0f / kFrame), kFrame);
    ASSERT_FALSE(countDown->isHideItem);
    // Fires the completion multicast by hand; no ad plays. No frame follows, so the count must
    // read exactly 90.
    AdsSdk::AD().ShowRewardedAdCallback.Invoke();
    EXPECT_FLOAT_EQ(countDown->cd, 90.0f);
    EXPECT_TRUE(countDown->isHideItem);
    EXPECT_EQ(countDown->timeText->text(), "90s");

    // With rewarded videos switched off the bubble pays at once, and no ad completed: the count goes on.
    Frames(50, kFrame);
    // About 1 s has run off since the restart, so a reset by the click would show as a jump back
    // to 90.
    const float left = countDown->cd;
    bubble->btn_adsCoin->Click();
    EXPECT_FLOAT_EQ(countDown->cd, left);
}

TEST_F(AdOverlaysTest, WithoutInterstitialsForThePlayerTheCountStandsAndNoBreakComes) {
    // Two seconds first, so that a frozen count can be told from one put back to 90.
    Frames(100, kFrame);
    const std::string label = countDown->timeText->text();
    const float left = countDown->cd;
    DataManager::_adData.isNoInterstitialAd = true;
    // Longer than a whole count of 90 s, so a running countdown would have reached its break.
    Frames(static_cast<int>(100.0f / kFrame), kFrame);
    EXPECT_EQ(countDown->timeText->text(), label);
    EXPECT_FLOAT_EQ(countDown->cd, left);
}

TEST_F(AdOverlaysTest, ClosingBothTakesThemDownAndTheBreakStartsFromNinetyWhenShownAgain) {
    Frames(static_cast<int>(30.0f / kFrame), kFrame);
    AdOverlays::Close();
    Frames(2);
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::ADBubblePanel));
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::AdCountDownPanel));
    EXPECT_FALSE(bubble->object().activeSelf());
    AdOverlays::Open();
    Frames(1);
    // With about 60 s left at closing, a resumed count would fail here.
    EXPECT_GT(countDown->cd, 89.9f);
}

}  // namespace
}  // namespace orvo::testing
