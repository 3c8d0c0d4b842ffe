// The no-network screen: the 5-s poll on real time, the cover and its Net pause, and the OK retry.
#include "PanelFixture.h"

#include "engine/device/Device.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameSettingsTool.h"
#include "game/core/templates/NetworkDetectionPanelTemplate.h"
#include "game/core/ui/NetworkDetectionPanel.h"

#include <optional>
#include <string>
#include <vector>

namespace orvo::testing {
namespace {

// Real seconds per tick. The waits below are whole multiples of it, and Seconds adds 0.5 before
// truncating, so a quotient such as 0.15 / 0.05 that lands just under 3 still gives three frames.
constexpr float kFrame = 0.05f;

class NetworkTest : public PanelTest {
protected:
    NetworkTest() {
        // The device and the pause settings outlive a single test, so both are reset here before
        // Init and again in the destructor. A leftover offline state or pause would change the
        // outcome of the next test.
        engine::Device::Instance().Reset();
        GameSettingsTool::Reset();
        UIManager::Init();
    }
    ~NetworkTest() override {
        GameSettingsTool::Reset();
        engine::Device::Instance().Reset();
    }

    // Opens the panel and waits for it; the frames of the load count into the first poll.
    NetworkDetectionPanel& OpenScreen() {
        UIManager::Open(PanelName::NetworkDetectionPanel);
        // The load ends in a later frame, so GetPanel is asked only after this tick.
        Frames(1, kFrame);
        auto* panel = dynamic_cast<NetworkDetectionPanel*>(UIManager::GetPanel(PanelName::NetworkDetectionPanel));
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    static void SetOnline(bool online) {
        engine::Device::Instance().SetReachability(online ? engine::NetworkReachability::ReachableViaCarrierDataNetwork
                                                          : engine::NetworkReachability::NotReachable);
    }
    // Seconds of real time.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

    // Alpha and the two input flags must change together. A mixture, such as an invisible cover
    // that still blocks touches, fails the calling test here instead of being read as hidden.
    static bool CoverShown(const NetworkDetectionPanel& panel) {
        const engine::CanvasGroup& cover = *panel.networkGroup;
        const bool shown = cover.alpha() == 1.0f && cover.interactable && cover.blocksRaycasts;
        const bool hidden = cover.alpha() == 0.0f && !cover.interactable && !cover.blocksRaycasts;
        EXPECT_TRUE(shown || hidden) << "the cover is half shown";
        return shown;
    }
    // The OK text and the loading indicator replace each other, so exactly one of them may be
    // visible. Any other pair of alphas is reported as a failure.
    static bool Waiting(const NetworkDetectionPanel& panel) {
        const bool waiting = panel.okTextGroup->alpha() == 0.0f && panel.loadingGroup->alpha() == 1.0f;
        const bool idle = panel.okTextGroup->alpha() == 1.0f && panel.loadingGroup->alpha() == 0.0f;
        EXPECT_TRUE(waiting || idle) << "OK text and waiting indicator disagree";
        return waiting;
    }
    // The time scale tells only that somebody holds the game; pauseStatus tells which caller does.
    bool GameFrozen() { return runtime.time().timeScale() == 0.0f; }

    // Where a tap reaches the OK button, if anything does.
    std::optional<engine::Vec2> OkButtonPoint(const NetworkDetectionPanel& panel) {
        std::vector<engine::ClickableButton> buttons;
        engine::Canvas* canvas = UIManager::GetCanvas(panel);
        engine::EventSystem::Main().CollectClickableButtons(*canvas, buttons);
        for (const engine::ClickableButton& clickable : buttons) {
            // The collector returns the buttons a tap can reach, so a button missing from its list
            // gives an empty result, not a point that leads nowhere.
            if (clickable.button.Get() == panel.okButton.Get()) return clickable.screenPoint;
        }
        return std::nullopt;
    }
};

TEST_F(NetworkTest, StartingOfflineShowsTheCoverAtTheFirstCheckFiveSecondsAfterOpening) {
    SetOnline(false);
    NetworkDetectionPanel& panel = OpenScreen();
    EXPECT_FALSE(CoverShown(panel));
    EXPECT_FALSE(Waiting(panel));

    // With the opening frame this makes 4.85 s, just short of the first check. The 0.3 s below
    // brings it to 5.15 s, just past it.
    Seconds(4.8f);
    EXPECT_FALSE(CoverShown(panel));
    EXPECT_FALSE(GameFrozen());

    Seconds(0.3f);
    EXPECT_TRUE(CoverShown(panel));
    EXPECT_EQ(panel.currentNetworkStatus, NetworkState::Not);
    EXPECT_TRUE(GameFrozen());
    EXPECT_TRUE(GameSettingsTool::pauseStatus[PauseCaller::Net]);
}

// Losing the connection while playing, then regaining it without touching OK; alone, and while the pause
// menu also holds the game.
struct PauseCase {
    const char* name;
    bool menuOpen;
    bool frozenAfter;
};

class NetworkPauseTest : public NetworkTest, public ::testing::WithParamInterface<PauseCase> {};

// Checks fall at about 5, 10 and 15 s after opening. The connection drops at 6.05 s and is seen by
// 11.05 s; it returns then, is still unseen at 14.55 s, and is noticed by 16.15 s.
TEST_P(NetworkPauseTest, TheCoverFollowsTheConnectionAndReleasesOnlyItsOwnPause) {
    const PauseCase& c = GetParam();
    NetworkDetectionPanel& panel = OpenScreen();
    Seconds(6.0f);
    EXPECT_FALSE(CoverShown(panel));
    // A second holder of the pause. When the cover hides, only the Net request is withdrawn, so
    // the time scale must stay at 0 in this case.
    if (c.menuOpen) GameSettingsTool::Pause(PauseCaller::Setting);

    SetOnline(false);
    Seconds(5.0f);  // within one poll interval
    EXPECT_TRUE(CoverShown(panel));
    EXPECT_TRUE(GameFrozen());

    // The game is frozen, yet the poll goes on.
    SetOnline(true);
    Seconds(3.5f);
    EXPECT_TRUE(CoverShown(panel)) << "the cover hides only at a check";
    Seconds(1.6f);
    EXPECT_FALSE(CoverShown(panel));
    EXPECT_EQ(panel.currentNetworkStatus, NetworkState::Connect);
    EXPECT_EQ(GameFrozen(), c.frozenAfter);
}

// The case name becomes the test's suffix, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Requesters, NetworkPauseTest,
                         ::testing::Values(PauseCase{"alone", false, false}, PauseCase{"menu", true, true}),
                         [](const ::testing::TestParamInfo<PauseCase>& info) { return info.param.name; });

TEST_F(NetworkTest, ARetryChecksTenTimesWhileTheConnectionStaysDownAndIgnoresASecondPress) {
    SetOnline(false);
    NetworkDetectionPanel& panel = OpenScreen();
    Seconds(5.1f);
    ASSERT_TRUE(CoverShown(panel));

    panel.OkButton();
    EXPECT_TRUE(panel.isRefreshNetwork);
    EXPECT_TRUE(Waiting(panel));
    const float pollBefore = panel.detectionTime;

    Seconds(1.0f);
    panel.OkButton();  // ignored: the retry goes on and ends on its first schedule
    // Checks run 0.2 s apart, so five are done after 1.0 s. A press that restarted the retry would
    // have set the count back.
    EXPECT_EQ(panel.refreshCount, 5);

    Seconds(0.9f);
    EXPECT_TRUE(Waiting(panel));
    EXPECT_FLOAT_EQ(panel.detectionTime, pollBefore) << "the poll waits during a retry";

    // This reaches 2.05 s, just past the tenth check at 2.0 s. Had the second press restarted the
    // schedule, the retry would still be waiting here.
    Seconds(0.15f);
    EXPECT_FALSE(panel.isRefreshNetwork);
    EXPECT_FALSE(Waiting(panel));
    EXPECT_EQ(panel.refreshCount, 0);
    EXPECT_TRUE(CoverShown(panel)) << "OK never closes the screen by itself";
    EXPECT_TRUE(GameFrozen());
}

TEST_F(NetworkTest, ARetryHidesTheCoverAtTheFirstCheckThatFindsTheConnection) {
    SetOnline(false);
    NetworkDetectionPanel& panel = OpenScreen();
    Seconds(5.1f);
    ASSERT_TRUE(CoverShown(panel));

    panel.OkButton();
    // The checks at 0.2 and 0.4 s have failed by now. The next one, at 0.6 s, falls inside the 0.2
    // s wait below and finds the connection.
    Seconds(0.5f);
    SetOnline(true);
    EXPECT_TRUE(CoverShown(panel));
    Seconds(0.2f);
    EXPECT_FALSE(CoverShown(panel));
    EXPECT_FALSE(Waiting(panel));
    EXPECT_FALSE(panel.isRefreshNetwork);
    EXPECT_FALSE(GameFrozen());

    // Back to the 5-s poll: a new loss is seen at the next check.
    SetOnline(false);
    // Counted from the successful check at about 0.6 s of the retry, this is 4.9 s, still short of
    // a poll. The next wait makes it 5.2 s.
    Seconds(4.8f);
    EXPECT_FALSE(CoverShown(panel));
    Seconds(0.3f);
    EXPECT_TRUE(CoverShown(panel));
}

TEST_F(NetworkTest, TheOkButtonIsReachableOnlyWhileTheCoverShowsAndATapStartsARetry) {
    SetOnline(false);
    NetworkDetectionPanel& panel = OpenScreen();
    EXPECT_FALSE(OkButtonPoint(panel).has_value()) << "the hidden cover lets touches through";

    Seconds(5.1f);
    const std::optional<engine::Vec2> point = OkButtonPoint(panel);
    ASSERT_TRUE(point.has_value());
    // The tap goes through the event system to the point found above, so this also covers the
    // button's wiring, which a direct call to OkButton would miss.
    engine::EventSystem::Main().Tap(*point);
    EXPECT_TRUE(panel.isRefreshNetwork);
    EXPECT_TRUE(Waiting(panel));
}

}  // namespace
}  // namespace orvo::testing
