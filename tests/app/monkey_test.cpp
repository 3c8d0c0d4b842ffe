// The monkey on the bundled content: a short run of random taps holds every check and repeats by its
// seed; and each check stops the run, naming the tap and the screen, when the game is broken on purpose
// after a tap.
#include "app/Monkey.h"
#include "app/GameSession.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/sdk/AdMediation.h"
#include "engine/storage/Json.h"
#include "engine/storage/PrefStore.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/boot/GameSetup.h"
#include "game/core/data/DataManager.h"
#include "game/economy/ads/AdsSdk.h"
#include "game/core/ui/AdOverlays.h"
#include "game/core/ui/UIManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace orvo::app {
namespace {

class MonkeyTest : public ::testing::Test {
protected:
    MonkeyTest() {
        dataDir = std::filesystem::path(ORVO_TEST_BINARY_DIR) / "monkey_test" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        options.contentDir = std::string(ORVO_SOURCE_DIR) + "/content";
        options.seed = 4;
        options.language = engine::SystemLanguage::English;
    }
    ~MonkeyTest() override { GameSetup::ResetForNewRun(); }

    MonkeySummary Run(int taps, std::uint64_t seed, std::function<void(int)> afterTap = {}) {
        std::filesystem::remove_all(dataDir);
        options.dataDir = dataDir.string();
        options.seed = seed;
        GameSetup::ResetForNewRun();
        GameSession session(options);
        MonkeySettings settings;
        settings.taps = taps;
        settings.seed = seed;
        settings.afterTap = std::move(afterTap);
        return RunMonkeySession(session, settings);
    }

    std::filesystem::path dataDir;
    Options options;
};

TEST_F(MonkeyTest, AShortRunHoldsEveryCheckAndRepeatsByItsSeed) {
    const MonkeySummary first = Run(300, 6);
    ASSERT_TRUE(first.passed) << first.failure;
    EXPECT_EQ(first.taps, 300);
    EXPECT_GT(first.buttonTaps, 0);
    EXPECT_GT(first.aimedTaps, 0);
    EXPECT_GT(first.screens.size(), 3u) << "the finger got past the first screen";
    EXPECT_TRUE(first.buttons.contains("Dialogue UI: Continue"));
    int onScreens = 0;
    for (const auto& [screen, taps] : first.screens) onScreens += taps;
    EXPECT_EQ(onScreens, first.taps) << "every tap is counted on the screen it was made on";

    const MonkeySummary again = Run(300, 6);
    ASSERT_TRUE(again.passed) << again.failure;
    EXPECT_EQ(again.screens, first.screens);
    EXPECT_EQ(again.buttons, first.buttons);
    EXPECT_EQ(again.simulatedSeconds, first.simulatedSeconds);

    const MonkeySummary other = Run(300, 7);
    EXPECT_NE(other.buttons, first.buttons) << "another seed taps elsewhere";
}

TEST_F(MonkeyTest, TheChecksHoldWithTheShopsWheelAndTheAdOverlaysUnderTheFinger) {
    // The screens that open the overlays come later in the story than a short run gets: they are opened
    // here, and the shop is opened at its wheel again whenever the finger has closed it (not under a
    // loading screen, where no player can open it: the wallet bar is hidden then).
    const MonkeySummary run = Run(400, 5, [](int tap) {
        if (tap == 1) AdOverlays::Open();
        if (tap % 20 == 1 && !UIManager::PanelIsOpen(PanelName::ShopPanel) &&
            !UIManager::PanelIsOpen(PanelName::LoadingPanel)) {
            DataManager::_dontSaveData.shopPosition = ShopPosition::LuckSpin;
            UIManager::Open(PanelName::ShopPanel);
        }
    });
    ASSERT_TRUE(run.passed) << run.failure;
    bool sawBubble = false, sawShop = false;
    for (const auto& [screen, taps] : run.screens) {
        sawBubble = sawBubble || screen.find("ADBubblePanel") != std::string::npos;
        sawShop = sawShop || screen.find("ShopPanel") != std::string::npos;
    }
    EXPECT_TRUE(sawBubble);
    EXPECT_TRUE(sawShop);
}

TEST_F(MonkeyTest, WhileAFullScreenAdIsUpTheFingerTapsTheAdAndNothingUnderIt) {
    constexpr int kAdAt = 30;
    const MonkeySummary before = Run(kAdAt, 3);  // the same seed makes the same first taps
    ASSERT_TRUE(before.passed) << before.failure;
    const MonkeySummary run = Run(90, 3, [](int tap) {
        if (tap != kAdAt) return;
        engine::AdMediation& sdk = engine::AdMediation::Instance();
        sdk.SetShowSeconds(1e6);  // it stays up for the rest of the run
        AdsSdk::AD().ShowRewardedAd("DialogueRV", [] {});
        ASSERT_TRUE(sdk.CurrentShow()) << "the video did not start";
    });
    ASSERT_TRUE(run.passed) << run.failure;
    EXPECT_EQ(run.adTaps, run.taps - kAdAt);
    EXPECT_EQ(run.buttonTaps, before.buttonTaps) << "no button under the ad was clicked";
}

// Everything on the screen gone and every timeline held: no tap can move the game on any more.
void FreezeTheGame() {
    std::vector<engine::Canvas*> canvases;
    engine::EventSystem::Main().VisibleCanvases(canvases);
    for (engine::Canvas* canvas : canvases) canvas->object().SetActive(false);
    for (engine::PlayableDirector* director : engine::Object::FindAllOfType<engine::PlayableDirector>()) director->Pause();
    engine::Runtime::Current().routines().StopAll();
}

TEST_F(MonkeyTest, EachCheckStopsTheRunAfterTheTapThatBrokeIt) {
    constexpr int kBreakAt = 40;
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"a currency below zero", [] { DataManager::_playerData.gemCount = -5; }, "the player's wallet holds -5 gems"},
        {"a drama level below one",
         [] {
             DataManager::_playerData.dramaSchedule.emplace_back().dramaName = "Velkane";
             DataManager::_playerData.dramaSchedule.back().dramaLevel = 0;
         },
         "the player's progress of Velkane is at drama level 0"},
        {"a stored record that does not parse",
         [] { engine::Prefs::Store().SetString("GameData", "{\"isSound\": tru"); }, "the stored GameData does not parse"},
        {"a stored record with a currency below zero",
         [] {
             PlayerData stored = DataManager::_playerData;
             stored.cashCount = -1;
             engine::Prefs::Store().SetString("PlayerData", engine::json::ToText(stored));
         },
         "the stored wallet holds -1 cash"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MonkeySummary run = Run(200, 3, [&c](int tap) {
            if (tap == kBreakAt) c.breakIt();
        });
        EXPECT_FALSE(run.passed);
        EXPECT_EQ(run.taps, kBreakAt);
        EXPECT_NE(run.failure.find("after tap 40 on Episode: "), std::string::npos) << run.failure;
        EXPECT_NE(run.failure.find(c.expected), std::string::npos) << run.failure;
    }
}

TEST_F(MonkeyTest, AGameLeftWithNothingToTapAndNothingRunningStopsTheRunAfterAMinute) {
    const MonkeySummary run = Run(400, 3, [](int tap) {
        if (tap == 30) FreezeTheGame();
    });
    ASSERT_FALSE(run.passed);
    EXPECT_NE(run.failure.find("on Episode: nothing shown: for "), std::string::npos) << run.failure;
    EXPECT_NE(run.failure.find("nothing could be tapped"), std::string::npos) << run.failure;
    EXPECT_GT(run.taps, 30 + 20) << "a minute of simulated time takes many taps";
    EXPECT_LT(run.taps, 400);
}

}  // namespace
}  // namespace orvo::app
