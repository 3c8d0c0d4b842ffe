// Single value tweens: timing, speed, delay, loops, rotations, callbacks.
#include "TweenFixture.h"

namespace engine::testing {
namespace {

TEST_F(TweenTest, ValueFollowsTimeAndEndsExactlyAtTheEnd) {
    int completes = 0;
    Tween tween = Float(box, 10.0f, 1.0f).OnComplete([&] { ++completes; });
    EXPECT_EQ(box.sets, 0) << "nothing moves before the first update";
    // Each quarter second adds a quarter of the distance, so the steps add up without drift.
    for (float expected : {2.5f, 5.0f, 7.5f}) {
        Step(0.25f);
        EXPECT_FLOAT_EQ(box.value, expected);
    }
    EXPECT_TRUE(tween.IsActive());
    Step(0.3f);  // overshoots the end: clamped
    EXPECT_FLOAT_EQ(box.value, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween.IsActive());
    // A finished tween is gone from the runner, so further steps must not report completion again.
    Step(0.25f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    // The tween is made through the runner without an ease, because Float plays linearly. OutQuad
    // at half time gives 1 - 0.5 * 0.5 = 0.75.
    runner.To(Handle<HandleTarget>(&box), [&] { return box.value; }, [&](float v) { box.value = v; }, 1.0f, 1.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(box.value, 0.75f);
}

TEST_F(TweenTest, SpeedBasedLengthIsDistanceOverSpeedFromTheStartValue) {
    box.value = 2.0f;
    Tween tween = Float(box, 12.0f, 5.0f).SetSpeedBased();  // 10 units at 5 per second
    // The length depends on the start value, which is read only when the tween starts.
    EXPECT_EQ(tween.Duration(), 0.0f) << "unknown before it starts";
    Step(1.0f);
    EXPECT_FLOAT_EQ(tween.Duration(), 2.0f);
    EXPECT_FLOAT_EQ(box.value, 7.0f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(box.value, 12.0f);
    EXPECT_FALSE(tween.IsActive());

    // A 3-vector moves at its straight-line speed.
    Tween move = runner.To(Handle<HandleTarget>(&box), [&] { return box.position; },
                           [&](const Vec3& p) { box.position = p; }, Vec3{3, 4, 0}, 10.0f)
                     .SetSpeedBased()
                     .SetEase(Ease::Linear);
    // The distance to (3, 4, 0) is 5, which at 10 per second takes 0.5 s. After 0.25 s both axes
    // are half way; they share one length instead of each moving at speed 10.
    Step(0.25f);
    EXPECT_FLOAT_EQ(move.Duration(), 0.5f);
    EXPECT_FLOAT_EQ(box.position.x, 1.5f);
    EXPECT_FLOAT_EQ(box.position.y, 2.0f);
}

TEST_F(TweenTest, DelayHoldsStartAndStartValueUntilItIsOver) {
    int starts = 0;
    // The delay comes on top of the 1 s length, so the tween ends at 1.5 s.
    Float(box, 4.0f, 1.0f).SetDelay(0.5f).OnStart([&] { ++starts; });
    Step(0.25f);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(box.sets, 0);
    box.value = 2.0f;  // moved meanwhile: the tween starts from here
    Step(0.5f);        // 0.25 of this frame is past the delay and counts
    EXPECT_EQ(starts, 1);
    // A quarter of the way from 2 to 4 is 2.5. Had the start been read when the tween was made,
    // this would be 1.
    EXPECT_FLOAT_EQ(box.value, 2.5f);
    Step(0.75f);
    EXPECT_FLOAT_EQ(box.value, 4.0f);
}

TEST_F(TweenTest, RelativeAndFrom) {
    box.value = 3.0f;
    // A relative end is added to the start value: 3 + 4 = 7.
    Float(box, 4.0f, 1.0f).SetRelative();
    Step(1.0f);
    EXPECT_FLOAT_EQ(box.value, 7.0f);

    // From replaces the current value, 7, as the start. Half way from -1 to 1 is 0.
    Float(box, 1.0f, 1.0f).From(-1.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(box.value, 0.0f);
}

TEST_F(TweenTest, LoopsAsTableOfSampleTimes) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<std::pair<float, float>> samples;  // (time since start, value)
        int stepCompletes;
        bool active;
    };
    // At the very end a tween rests on the end of its last loop: Restart stays at 10 and does not
    // rewind, Yoyo ends at 0 after two loops and at 10 after three. Incremental starts each loop
    // where the last one ended, so 1.5 gives 10 + 5. The endless row jumps from 0.5 to 10.25 in
    // one step and must still report each of the ten loop ends it crosses.
    const Case cases[] = {
        {LoopType::Restart, 2, {{0.5f, 5}, {1.25f, 2.5f}, {2.0f, 10}}, 2, false},
        {LoopType::Yoyo, 2, {{0.5f, 5}, {1.25f, 7.5f}, {2.0f, 0}}, 2, false},
        {LoopType::Yoyo, 3, {{1.75f, 2.5f}, {2.5f, 5}, {3.0f, 10}}, 3, false},
        {LoopType::Incremental, 3, {{0.5f, 5}, {1.5f, 15}, {3.0f, 30}}, 3, false},
        {LoopType::Restart, -1, {{0.5f, 5}, {10.25f, 2.5f}}, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << int(c.type) << " loops " << c.loops);
        box.value = 0.0f;
        int steps = 0;
        Tween tween = Float(box, 10.0f, 1.0f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
        float now = 0.0f;
        for (auto [time, value] : c.samples) {
            Step(time - now);
            now = time;
            EXPECT_NEAR(box.value, value, 1e-4f) << "at " << time;
        }
        EXPECT_EQ(steps, c.stepCompletes);
        EXPECT_EQ(tween.IsActive(), c.active);
        // Only the endless tween is still active here. Its callback refers to this row's counter,
        // so it must not outlive the row.
        tween.Kill();
    }
}

TEST_F(TweenTest, RotationModes) {
    struct Case {
        Vec3 from;
        Vec3 to;
        RotateMode mode;
        Vec3 halfWay;
    };
    // Fast turns by the shortest angle and does not wrap the result: 350 to 10 is +20, so half way
    // reads 360, not 0. FastBeyond360 takes the numbers as given. From 90 to -90 both ways are
    // equally long, and the turn goes down through 0, not up through 180.
    const Case cases[] = {
        {{0, 0, 350}, {0, 0, 10}, RotateMode::Fast, {0, 0, 360}},  // the short way, through 360
        {{0, 0, 0}, {0, 0, -360}, RotateMode::Fast, {0, 0, 0}},    // already there
        {{0, 0, 0}, {0, 0, -360}, RotateMode::FastBeyond360, {0, 0, -180}},
        {{90, 0, 0}, {-90, 0, 0}, RotateMode::Fast, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Vec3 rotation = c.from;
        runner.Rotate(Handle<HandleTarget>(&box), [&] { return rotation; }, [&](const Vec3& r) { rotation = r; },
                      c.to, 1.0f, c.mode)
            .SetEase(Ease::Linear);
        Step(0.5f);
        EXPECT_NEAR(rotation.x, c.halfWay.x, 1e-4f);
        EXPECT_NEAR(rotation.z, c.halfWay.z, 1e-4f);
        // The tween is only half done and holds references to this row's rotation, so it is killed
        // before that variable goes away.
        runner.KillAll();
        Step(0.0f);
    }
}

TEST_F(TweenTest, ColourAndCurveEase) {
    runner.To(Handle<HandleTarget>(&box), [&] { return box.color; }, [&](const Color& c) { box.color = c; },
              Color{1, 0.5f, 0, 0}, 1.0f)
        .From(Color{0, 0, 0, 1})
        .SetEase(Ease::Linear);
    Step(0.5f);
    // The alpha channel is blended like the others, from 1 to 0. The extra parentheses keep the
    // macro from splitting the braces at their commas.
    EXPECT_EQ(box.color, (Color{0.5f, 0.25f, 0, 0.5f}));

    // A curve that overshoots to 2 at its middle and comes back.
    const AnimationCurve bump({{0, 0, 0, 0}, {0.5f, 2, 0, 0}, {1, 1, 0, 0}});
    box.value = 0.0f;
    // The tween lasts 2 s, so 1 s is the middle of the curve. The factor 2 found there is not
    // clamped, and 10 * 2 = 20 goes past the end value.
    Float(box, 10.0f, 2.0f).SetEase(bump);
    Step(1.0f);
    EXPECT_FLOAT_EQ(box.value, 20.0f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(box.value, 10.0f);
}

TEST_F(TweenTest, CallbacksInOrder) {
    // Two loops show which callbacks repeat: start comes once, update precedes step in each loop,
    // and complete and kill follow the last step. OnKill also runs when a tween ends by itself,
    // not just on a Kill call.
    Float(box, 1.0f, 0.5f)
        .SetLoops(2)
        .OnStart([&] { events.push_back("start"); })
        .OnUpdate([&] { events.push_back("update"); })
        .OnStepComplete([&] { events.push_back("step"); })
        .OnComplete([&] { events.push_back("complete"); })
        .OnKill([&] { events.push_back("kill"); });
    Step(0.5f);
    Step(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "update", "step", "update", "step", "complete", "kill"}));
}

TEST_F(TweenTest, ZeroLengthTweenEndsAtItsFirstUpdateEvenWhenLoopingForever) {
    int completes = 0;
    // Endless loops of zero length would never use up any time, so the tween completes once
    // instead of looping.
    Float(box, 5.0f, 0.0f).SetLoops(-1).OnComplete([&] { ++completes; });
    Step(0.0f);
    EXPECT_FLOAT_EQ(box.value, 5.0f);
    EXPECT_EQ(completes, 1);
}

}  // namespace
}  // namespace engine::testing
