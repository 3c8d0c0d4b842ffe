// The boot bar on its own: the movement per fixed step, the label, the finish and the tips.
#include "tests/game/boot/BootFixture.h"

#include "engine/i18n/Localizer.h"
#include "engine/i18n/TermDatabase.h"
#include "game/boot/templates/InitLoadingPanelTemplate.h"

#include <cmath>
#include <ostream>

namespace orvo::testing {
namespace {

// Runs the boot bar with no start-up sequence around it. The fixture instantiates the panel inside
// a small scene. Tests then post targets through the global LoadingCallback::loadingProgress,
// advance the runtime in 0.02 s steps and read the slider, label or tip. The finish takes two
// things in either order: a full bar and LoadingEpisodeEnd. After that the panel destroys itself
// and EpisodePlay runs. The callbacks are global, so FreshProcess runs before and after each
// fixture test. The label and quality tests need no panel and call static functions directly.
class BootBar : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    // The random source must be in place before the scene loads, because the panel has drawn its
    // tip start before any frame runs. LoadScene runs the scene's builder at once, so the handle
    // is already filled when Init is called on it.
    explicit BootBar(int tipStart = 4) {
        FreshProcess();
        runtime.SetRandom(std::make_unique<FixedRandom>(tipStart));
        runtime.time().SetFixedDeltaTime(kStep);
        RegisterInitLoadingPanelTemplate();
        runtime.scenes().Register("Bar", [this](engine::Scene&) {
            panel = BuiltInTemplates::Instantiate(kInitLoadingPanelPath)->GetComponent<InitLoadingPanel>();
        });
        runtime.scenes().LoadScene("Bar");
        panel->Init();
    }
    ~BootBar() override { FreshProcess(); }

    // The callback is empty once the bar has finished, so call this only while the panel is alive.
    void Progress(float to, float speed, bool creep) { LoadingCallback::loadingProgress(to, speed, creep); }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) runtime.Tick(kStep);
    }
    float Bar() const { return panel->loadingSlider->value(); }
    std::string Tip() const { return panel->localize->object().GetComponent<engine::Text>()->text(); }

    engine::LogCapture log;
    engine::Runtime runtime;
    engine::Handle<InitLoadingPanel> panel;
};

TEST_F(BootBar, MovesInFixedStepsPastTheTargetByLessThanAStepThenCreeps) {
    Steps(1);  // the first frame: hooks start
    Progress(1, 7, true);  // 0.14 per step: the target is crossed between steps
    // Seven steps of 0.14 give 0.98, still under the target of 1, so the eighth is taken in full
    // and lands on 1.12.
    Steps(7);
    EXPECT_NEAR(Bar(), 0.98f, 1e-4);
    Steps(1);
    EXPECT_NEAR(Bar(), 1.12f, 1e-4) << "no clamp at the target";
    // Above the target only the creep is left: 50 steps × 0.02 s × 0.05 = 0.05, which takes 1.12
    // to 1.17.
    Steps(50);  // one second at 0.05 % per second
    EXPECT_NEAR(Bar(), 1.17f, 1e-4);
    EXPECT_EQ(panel->loadingText->text(), "1%");
}

// A target below the bar acts like one already reached: the bar holds its place and at most
// creeps.
TEST_F(BootBar, NeverMovesBackAndCreepsOnlyWhenAsked) {
    Steps(1);
    Progress(45, 50, true);
    // Speed 50 is 1 % per step, so 45 is reached with about five steps to spare. Those steps
    // creep, so the later checks compare with the measured value and not with 45.
    Steps(50);
    const float reached = Bar();
    ASSERT_GE(reached, 45);
    Progress(38, 5, true);  // a lower target
    Steps(100);
    EXPECT_NEAR(Bar(), reached + 0.1f, 1e-3) << "two seconds of creep";
    Progress(38, 5, false);
    const float stopped = Bar();
    Steps(100);
    EXPECT_FLOAT_EQ(Bar(), stopped) << "no creep without isMinSpeed";
}

TEST_F(BootBar, FreezesWithGameTime) {
    Steps(1);
    Progress(50, 10, true);
    // With the time scale at 0 the frames still run but add no game time. Unscaled, these 100
    // steps would have moved the bar by 20.
    runtime.time().SetTimeScale(0);
    Steps(100);
    EXPECT_FLOAT_EQ(Bar(), 0);
}

TEST_F(BootBar, StopsAtHundredUntilReadyAndFinishesInTheNextStep) {
    int plays = 0;
    Steps(1);
    // 1000 × 0.02 s is 20 % per step, so five steps fill the bar and the other five show that it
    // holds at exactly 100. Lower targets can be overrun; 100 cannot.
    Progress(100, 1000, true);
    Steps(10);
    EXPECT_FLOAT_EQ(Bar(), 100);
    EXPECT_TRUE(panel->isLoading);

    // Ready before the bar is full: it still has to reach 100 first.
    LoadingCallback::EpisodePlay = [&plays] { ++plays; };
    LoadingCallback::LoadingEpisodeEnd.Invoke();
    EXPECT_TRUE(panel->isLoadingEpisodeEnd);
    EXPECT_EQ(plays, 0);
    Steps(1);
    EXPECT_EQ(plays, 1);
    EXPECT_FALSE(panel.Alive());
    // Both hooks are global and outlive the panel, so the finish has to remove them; otherwise a
    // later call would reach a destroyed bar.
    EXPECT_EQ(LoadingCallback::LoadingEpisodeEnd.listenerCount(), 0u);
    EXPECT_FALSE(LoadingCallback::loadingProgress);
    ASSERT_EQ(engine::Device::Instance().QualityChanges().size(), 1u);
}

TEST_F(BootBar, ReadyEarlyFinishesOnlyOnceTheBarIsFull) {
    int plays = 0;
    LoadingCallback::EpisodePlay = [&plays] { ++plays; };
    LoadingCallback::LoadingEpisodeEnd.Invoke();
    Steps(1);
    Progress(100, 50, true);  // 1 % per step
    // After 99 steps the bar is near 99, so the early ready signal must still be pending. The two
    // steps that follow leave one to reach 100 and one to finish.
    Steps(99);
    EXPECT_EQ(plays, 0);
    EXPECT_TRUE(panel.Alive());
    Steps(2);
    EXPECT_EQ(plays, 1);
    EXPECT_FALSE(panel.Alive());
}

// EpisodePlay is left unassigned here, so the finish has to cope with an empty start operation. At
// 200 % per step the bar is full after one step.
TEST_F(BootBar, FinishWithoutAStartOperationStillFinishes) {
    LoadingCallback::LoadingEpisodeEnd.Invoke();
    Steps(1);
    Progress(100, 10000, true);
    Steps(2);
    EXPECT_FALSE(panel.Alive());
}

// The label rounds instead of truncating, so 99.5 already reads "100%" although the bar is not yet
// full.
TEST(BootBarLabel, ShowsTheNearestWholeNumber) {
    struct Case {
        float value;
        const char* label;
    };
    for (const Case& c : {Case{0, "0%"}, Case{16.4f, "16%"}, Case{16.6f, "17%"}, Case{99.5f, "100%"}, Case{100, "100%"}}) {
        EXPECT_EQ(InitLoadingPanel::Label(c.value), c.label) << c.value;
    }
}

// ---- tips ----------------------------------------------------------------------------------------------

struct TipCase {
    int start;              // the random start
    std::vector<int> tips;  // the tip numbers shown on the first frame and every 4 s after
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to name the case in
// failure output, where it would otherwise dump raw bytes.
void PrintTo(const TipCase& c, std::ostream* os) { *os << "start " << c.start; }

class Tips : public BootBar, public ::testing::WithParamInterface<TipCase> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam is usable this
    // early.
    Tips() : BootBar(GetParam().start) {}
};

TEST_P(Tips, FirstOnTheFirstFrameThenEveryFourSecondsOfGameTime) {
    const TipCase& c = GetParam();
    EXPECT_EQ(panel->loveTalkIndex, c.start);
    EXPECT_EQ(Tip(), "") << "no tip before the first frame";
    // Half-second frames add up exactly in binary floating point, so the eighth frame after a tip
    // lands on 4 s with no rounding drift. With no terms loaded, the text shown is the term key
    // itself.
    runtime.Tick(0.5f);
    EXPECT_EQ(Tip(), "LoveTalk" + std::to_string(c.tips[0]));
    for (std::size_t i = 1; i < c.tips.size(); ++i) {
        for (int frame = 0; frame < 7; ++frame) runtime.Tick(0.5f);
        EXPECT_EQ(Tip(), "LoveTalk" + std::to_string(c.tips[i - 1])) << "3.5 s after tip " << i;
        runtime.Tick(0.5f);
        EXPECT_EQ(Tip(), "LoveTalk" + std::to_string(c.tips[i])) << "4 s after tip " << i;
    }
    runtime.time().SetTimeScale(0);
    for (int frame = 0; frame < 20; ++frame) runtime.Tick(0.5f);
    EXPECT_EQ(Tip(), "LoveTalk" + std::to_string(c.tips.back())) << "tips run on game time";
}

// The index moves on before a tip is shown, so start 1 shows tip 2 first. It wraps after 10: start
// 9 gives 10, 1, 2.
INSTANTIATE_TEST_SUITE_P(BootBar, Tips,
                         ::testing::Values(TipCase{1, {2, 3, 4}}, TipCase{9, {10, 1, 2}}, TipCase{10, {1, 2}}));

TEST_F(BootBar, TipsShowTheTextOfTheTermInTheCurrentLanguage) {
    engine::Localizer::Shared().SetTerms(engine::TermDatabase::FromText(
        R"({"languages": [{"name": "English", "code": "en"}], "terms": {"LoveTalk5": {"English": "Tip five"}}})",
        "terms.json"));
    runtime.Tick(0.5f);  // the random start is 4
    EXPECT_EQ(Tip(), "Tip five");
    // The localizer is shared by the whole process, and the other tip tests expect bare keys, so
    // the terms are cleared again.
    engine::Localizer::Shared().SetTerms(engine::TermDatabase{});
}

// ---- quality --------------------------------------------------------------------------------------------

TEST(BootQuality, ByDeviceTypeAndMemory) {
    struct Case {
        engine::DeviceType type;
        int memoryMb;
        int level;
    };
    engine::Device& device = engine::Device::Instance();
    // The handheld limit lies between 4095 and 4096 MB, while a desktop gets level 2 even with
    // 1024 MB.
    for (const Case& c : {Case{engine::DeviceType::Handheld, 4095, 1}, Case{engine::DeviceType::Handheld, 4096, 2},
                          Case{engine::DeviceType::Handheld, 1024, 1}, Case{engine::DeviceType::Desktop, 1024, 2}}) {
        // Reset clears the recorded changes, so each case can expect exactly one.
        device.Reset();
        device.SetType(c.type);
        device.SetSystemMemorySize(c.memoryMb);
        GamePreload::SetQualityLevel();
        ASSERT_EQ(device.QualityChanges().size(), 1u);
        EXPECT_EQ(device.QualityChanges()[0].level, c.level) << c.memoryMb << " MB";
        EXPECT_TRUE(device.QualityChanges()[0].applyExpensiveChanges);
    }
    device.Reset();
}

}  // namespace
}  // namespace orvo::testing
