// Sequences: layout (append, join, insert, intervals, callbacks), loops, ease, empty sequences.
#include "TweenFixture.h"

namespace engine::testing {
namespace {

class SequenceTest : public TweenTest {
protected:
    // Separate boxes let a test tell which child of a sequence was written and when.
    Box a, b, c;
};

TEST_F(SequenceTest, LayoutAsTableOfSampleTimes) {
    a.value = b.value = c.value = -1.0f;  // -1: not touched yet
    int inserted = 0;
    int appended = 0;
    int completes = 0;
    Sequence seq = runner.CreateSequence();
    // Join starts at the start of the tween before it, while Append starts at the end of the
    // timeline. The callback inserted at 0.25 adds no length, and the appended one lands at the
    // very end, 2.5.
    seq.Append(Float(a, 1.0f, 1.0f).From(0.0f))   // 0 .. 1
        .Join(Float(b, 1.0f, 0.5f).From(0.0f))    // 0 .. 0.5
        .AppendInterval(0.5f)                     // 1 .. 1.5
        .Append(Float(c, 1.0f, 1.0f).From(0.0f))  // 1.5 .. 2.5
        .InsertCallback(0.25f, [&] { ++inserted; })
        .AppendCallback([&] { ++appended; })
        .OnComplete([&] { ++completes; });
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);

    struct Sample {
        float time;
        float a, b, c;
        int inserted, appended, completes;
    };
    // An event exactly on a sample time counts as reached: at 0.25 the inserted callback has run,
    // and at 1.5 c has been set to its start 0. The last row goes past the end to show that
    // nothing fires twice.
    const Sample samples[] = {
        {0.25f, 0.25f, 0.5f, -1, 1, 0, 0}, {0.5f, 0.5f, 1, -1, 1, 0, 0}, {1.0f, 1, 1, -1, 1, 0, 0},
        {1.5f, 1, 1, 0, 1, 0, 0},          {2.0f, 1, 1, 0.5f, 1, 0, 0},  {2.5f, 1, 1, 1, 1, 1, 1},
        {3.0f, 1, 1, 1, 1, 1, 1},
    };
    float now = 0.0f;
    for (const Sample& s : samples) {
        SCOPED_TRACE(::testing::Message() << "t=" << s.time);
        // Step takes the time passed, while the table holds absolute times, so the previous sample
        // time is subtracted: 1.5 after 1.0 steps by 0.5.
        Step(s.time - now);
        now = s.time;
        EXPECT_FLOAT_EQ(a.value, s.a);
        EXPECT_FLOAT_EQ(b.value, s.b);
        EXPECT_FLOAT_EQ(c.value, s.c);
        EXPECT_EQ(inserted, s.inserted);
        EXPECT_EQ(appended, s.appended);
        EXPECT_EQ(completes, s.completes);
    }
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, InsertPrependIntervalAndNestedDelay) {
    Sequence seq = runner.CreateSequence();
    seq.Insert(1.0f, Float(a, 1.0f, 1.0f))                    // at 1, moved to 1.5 by the prepend
        .Join(Float(b, 1.0f, 1.0f).SetDelay(0.5f))            // joins at 1.5, starts at 2
        .PrependInterval(0.5f)
        .Append(Float(c, 1.0f, 1.0f));                        // after b: 3 .. 4
    EXPECT_FLOAT_EQ(seq.Duration(), 4.0f);
    // At 1.75 a has played for 0.25 s since 1.5, while b is still in its delay and must not be
    // written. The next samples are 2.25, a quarter into b, and 3.5, half way through c.
    Step(1.75f);
    EXPECT_FLOAT_EQ(a.value, 0.25f);
    EXPECT_EQ(b.sets, 0);
    Step(0.5f);
    EXPECT_FLOAT_EQ(b.value, 0.25f);
    Step(1.25f);
    EXPECT_FLOAT_EQ(c.value, 0.5f);
}

// The second tween reads its start value when its turn comes, not when it is appended. One step of
// 1.5 s must therefore finish the first at 5 before the second reads it: 5 + 0.5 * 5 = 7.5. A
// start value of 0 read at build time would give 5.
TEST_F(SequenceTest, LaterTweenOnTheSameValueWinsAndStartsFromWhereTheFirstEnded) {
    Sequence seq = runner.CreateSequence();
    seq.Append(Float(a, 5.0f, 1.0f)).Append(Float(a, 10.0f, 1.0f));
    Step(1.5f);
    EXPECT_FLOAT_EQ(a.value, 7.5f);
}

TEST_F(SequenceTest, EmptySequenceCompletesAtTheNextUpdateNotWhileBuilt) {
    int completes = 0;
    // The sequence is empty while the chain of setters runs. If it completed at once, it would end
    // before the caller could append anything.
    Sequence seq = runner.CreateSequence().OnComplete([&] { ++completes; });
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(seq.IsActive());
    // A step of no time is enough, since a timeline of zero length is already at its end.
    Step(0.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(seq.IsActive());
}

// A chain of views that start each other from OnComplete, each with nothing to animate: it must move
// one link per update, not recurse (nor spin inside one update).
TEST_F(SequenceTest, CycleOfEmptySequencesAdvancesOneLinkPerUpdate) {
    int shown = 0;
    // The lambda has to name itself to pass itself on, so it is held in a std::function and
    // captured by reference.
    std::function<void()> show = [&] {
        ++shown;
        runner.CreateSequence().OnComplete(show);
    };
    // This first call only creates a link. Each later step completes that link, whose callback
    // creates the next one, so shown grows by one per frame.
    show();
    EXPECT_EQ(shown, 1);
    for (int frame = 1; frame <= 3; ++frame) {
        Step(0.0f);
        EXPECT_EQ(shown, 1 + frame);
    }
    EXPECT_EQ(runner.ActiveCount(), 1u);
    const std::size_t pool = runner.PoolSize();
    // Fifty more links come and go with one alive at a time, so the pool has no reason to grow.
    for (int frame = 0; frame < 50; ++frame) Step(0.0f);
    EXPECT_EQ(runner.PoolSize(), pool) << "finished sequences are reused";
}

TEST_F(SequenceTest, LoopsRestartRewindsAndYoyoPlaysBack) {
    struct Case {
        LoopType type;
        float at;
        float expected;
    };
    // At 1.25 the second loop is a quarter in: Restart gives 0.25, Yoyo has come back from 1 to
    // 0.75. At 2.0 Yoyo is back at its start, 0.
    for (const Case& c : {Case{LoopType::Restart, 1.25f, 0.25f}, Case{LoopType::Yoyo, 1.25f, 0.75f},
                          Case{LoopType::Yoyo, 2.0f, 0.0f}}) {
        a.value = 0.0f;
        int callbacks = 0;
        int steps = 0;
        Sequence seq = runner.CreateSequence();
        seq.Append(Float(a, 1.0f, 1.0f))
            .InsertCallback(0.5f, [&] { ++callbacks; })
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++steps; });
        // The first step passes the callback at 0.5 but stays inside loop one; the second step
        // crosses the loop end at 1.0.
        Step(0.75f);
        Step(c.at - 0.75f);
        EXPECT_NEAR(a.value, c.expected, 1e-5f) << int(c.type) << " at " << c.at;
        // In the second loop, Restart at 1.25 has not reached 0.5 again. Yoyo passes it on the way
        // back at 1.5, so only the sample at 2.0 sees two calls.
        EXPECT_EQ(callbacks, c.type == LoopType::Restart ? 1 : (c.at >= 1.5f ? 2 : 1));
        EXPECT_EQ(steps, c.at >= 2.0f ? 2 : 1);
        // The first two rows stop in mid loop. Their callbacks refer to this row's counters, so
        // the sequence must be gone before those leave scope.
        runner.KillAll();
        Step(0.0f);
    }
}

TEST_F(SequenceTest, EaseAppliesToTheWholeTimeline) {
    Sequence seq = runner.CreateSequence();
    // The ease bends the clock of the sequence, not the child: at half time InQuad gives 0.5 * 0.5
    // = 0.25, and the linear child is sampled there.
    seq.Append(Float(a, 1.0f, 1.0f)).SetEase(Ease::InQuad);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a.value, 0.25f);
}

TEST_F(SequenceTest, SpeedBasedChildTakesItsLengthWhenTheSequenceStarts) {
    // The start value decides the distance, and with it the length of a speed-based tween.
    a.value = 0.0f;
    Sequence seq = runner.CreateSequence();
    Tween fast = Float(a, 5.0f, 10.0f).SetSpeedBased();  // 5 units at 10/s: 0.5 s
    seq.Append(fast).Append(Float(b, 1.0f, 1.0f).From(0.0f));
    Step(0.25f);
    // Once the first step has fixed the child at 0.5 s, the tween after it moves to 0.5 .. 1.5. At
    // 1.0 s that puts b half way.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    EXPECT_FLOAT_EQ(a.value, 2.5f);
    Step(0.75f);
    EXPECT_FLOAT_EQ(b.value, 0.5f);
}

// The toast: rise 300 (relative, 0.3 s OutQuart) with a joined fade in (0.15 s InQuart), stay 0.7 s,
// fade out 0.3 s, then hand the toast back: 1.3 s in all, on real time.
TEST_F(SequenceTest, ToastShapedSequenceRunsOnRealTimeAndEndsAfterItsCallback) {
    // The box is only the owner handed to the tweens; the animated values are the locals below.
    Box toast;
    float y = 100.0f;
    float alpha = 0.0f;
    bool returned = false;
    Sequence seq = runner.CreateSequence();
    // Both fades use the same alpha, and the second reads its start when it begins, so it goes
    // from 1 to 0. The joined fade is shorter than the rise and adds no length.
    seq.Append(runner.To(Handle<HandleTarget>(&toast), [&] { return y; }, [&](float v) { y = v; }, 300.0f, 0.3f)
                   .SetRelative()
                   .SetEase(Ease::OutQuart))
        .Join(runner.To(Handle<HandleTarget>(&toast), [&] { return alpha; }, [&](float v) { alpha = v; }, 1.0f, 0.15f)
                  .SetEase(Ease::InQuart))
        .AppendInterval(0.7f)
        .Append(runner.To(Handle<HandleTarget>(&toast), [&] { return alpha; }, [&](float v) { alpha = v; }, 0.0f, 0.3f)
                    .SetEase(Ease::InQuart))
        .AppendCallback([&] { returned = true; })
        .SetUpdate(UpdateType::Unscaled);
    EXPECT_NEAR(seq.Duration(), 1.3f, 1e-6f);
    // The runner is stepped once per clock. A full second of game time must not touch a sequence
    // on the unscaled clock, even though its children set no clock of their own.
    Step(1.0f, UpdateType::GameTime);
    EXPECT_EQ(y, 100.0f) << "not on game time";
    Step(0.5f, UpdateType::Unscaled);
    EXPECT_FLOAT_EQ(y, 400.0f);
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    // The samples sit at 1.29 and 1.31, on either side of the end at 1.3, so float rounding cannot
    // decide the result.
    Step(0.79f, UpdateType::Unscaled);
    EXPECT_FALSE(returned);
    Step(0.02f, UpdateType::Unscaled);
    EXPECT_TRUE(returned);
    EXPECT_FLOAT_EQ(alpha, 0.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, RefusesTweensThatStartedOrAreNestedAndChangesAfterStart) {
    Tween started = Float(a, 1.0f, 1.0f);
    Step(0.1f);
    Tween free = Float(b, 1.0f, 1.0f);
    Sequence first = runner.CreateSequence();
    first.Append(free);
    Sequence second = runner.CreateSequence();
    // All three appends are refused and leave the timeline empty: one tween has already played for
    // 0.1 s, one belongs to the first sequence, and a sequence cannot contain itself.
    second.Append(started).Append(free).Append(second);
    EXPECT_FLOAT_EQ(second.Duration(), 0.0f);
    // This step starts the first sequence, which closes it to changes, and ends the empty second
    // one.
    Step(0.1f);
    EXPECT_FALSE(second.IsActive()) << "empty, so it ended";
    first.AppendInterval(5.0f);  // too late: it has started
    EXPECT_FLOAT_EQ(first.Duration(), 1.0f);
    free.Kill();  // a nested tween is controlled by its sequence
    EXPECT_TRUE(free.IsActive());
}

}  // namespace
}  // namespace engine::testing
