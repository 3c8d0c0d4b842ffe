// The runner: kill (with and without completion) by handle, id, target and all; dropped owners;
// re-entrant callbacks; clocks; pooling; the frame-loop access point.
#include "TweenFixture.h"

#include "engine/core/Runtime.h"

namespace engine::testing {
namespace {

// Each row plays a quarter of a 0 to 10 tween, so the value stands at 2.5 when the kill comes. A
// plain kill leaves it there; a completing kill first writes the end value 10 and runs OnComplete,
// then OnKill.
TEST_F(TweenTest, KillWithAndWithoutComplete) {
    struct Case {
        bool complete;
        float value;
        std::vector<std::string> events;
    };
    for (const Case& c : {Case{false, 2.5f, {"kill"}}, Case{true, 10.0f, {"complete", "kill"}}}) {
        // The box and the event log are shared by both rows, so they go back to their starting
        // state or the second row would begin at 2.5 with a leftover "kill".
        box.value = 0.0f;
        events.clear();
        Tween tween = Float(box, 10.0f, 1.0f)
                          .OnComplete([&] { events.push_back("complete"); })
                          .OnKill([&] { events.push_back("kill"); });
        Step(0.25f);
        tween.Kill(c.complete);
        EXPECT_FLOAT_EQ(box.value, c.value);
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(tween.IsActive());
        Step(0.25f);
        EXPECT_FLOAT_EQ(box.value, c.value) << "a killed tween does not move";
    }
}

TEST_F(TweenTest, CompleteBeforeStartAndOfAnEndlessTween) {
    box.value = 1.0f;
    Float(box, 3.0f, 1.0f).SetDelay(5.0f).SetId(7).OnStart([&] { events.push_back("start"); });
    // The tween is still in its 5 s delay, yet a completing kill starts it first, so OnStart runs
    // and the end value is written. The result is the number of tweens killed.
    EXPECT_EQ(runner.Kill(7, true), 1);
    EXPECT_FLOAT_EQ(box.value, 3.0f);
    EXPECT_EQ(events, std::vector<std::string>{"start"});

    Tween spin = Float(box, 4.0f, 1.0f).SetLoops(-1);
    // Two and a half loops in, the third is half done. An endless tween has no final end, so
    // Complete uses the end of the current loop.
    Step(2.5f);
    spin.Complete();  // ends the loop it is in
    EXPECT_FLOAT_EQ(box.value, 4.0f);
    EXPECT_FALSE(spin.IsActive());
}

// Four tweens count at the top level: two on box, one on other, and the sequence, which targets
// other. Killing "1234-Move" takes one of the first pair and the sequence, leaving 42 on box and
// "1234-Fade" on other, which the target kills and KillAll then count off one by one.
TEST_F(TweenTest, FindAndKillByIdAndTarget) {
    Box other;
    Float(box, 1.0f, 1.0f).SetId("1234-Move");
    Float(box, 1.0f, 1.0f).SetId(42);
    Float(other, 1.0f, 1.0f).SetId("1234-Fade");
    Sequence seq = runner.CreateSequence(Handle<HandleTarget>(&other)).SetId("1234-Move");
    seq.Append(Float(box, 1.0f, 1.0f).SetId("inner"));

    EXPECT_TRUE(runner.IsTweening("1234-Move"));
    EXPECT_TRUE(runner.IsTweening(42));
    EXPECT_FALSE(runner.IsTweening("42")) << "a text id never matches a number";
    EXPECT_FALSE(runner.IsTweening("inner")) << "tweens inside a sequence are reached through it";
    EXPECT_EQ(runner.Kill(std::string("1234-Move")), 2);
    EXPECT_FALSE(runner.IsTweening("1234-Move"));
    EXPECT_TRUE(runner.IsTweening(Handle<HandleTarget>(&box)));
    EXPECT_EQ(runner.Kill(Handle<HandleTarget>(&other)), 1);
    EXPECT_EQ(runner.ActiveCount(), 1u);
    EXPECT_EQ(runner.KillAll(), 1);
    EXPECT_EQ(runner.ActiveCount(), 0u);
    // The runner is already empty here, so a null target simply counts zero.
    EXPECT_EQ(runner.Kill(Handle<HandleTarget>()), 0);
}

TEST_F(TweenTest, DestroyedOwnerDropsItsTweenSilently) {
    auto owner = std::make_unique<Box>();
    Box* raw = owner.get();
    // The value lives in a local, not in the Box, so a late setter call would be counted instead
    // of touching freed memory.
    float seen = 0.0f;
    int setsAfterDeath = 0;
    bool dead = false;
    runner.To(Handle<HandleTarget>(raw), [&] { return seen; },
              [&](float v) {
                  seen = v;
                  if (dead) ++setsAfterDeath;
              },
              1.0f, 1.0f)
        .OnComplete([&] { events.push_back("complete"); })
        .OnKill([&] { events.push_back("kill"); });
    Step(0.25f);
    owner.reset();
    // The flag goes up after the owner is gone, so the legitimate write of the first step is left
    // out of the count.
    dead = true;
    Step(0.25f);
    EXPECT_EQ(setsAfterDeath, 0);
    EXPECT_TRUE(events.empty()) << "no callback of a dead owner runs";
    EXPECT_EQ(runner.ActiveCount(), 0u);
    // Even a completing kill finds nothing, because the tween was dropped in the step before.
    EXPECT_EQ(runner.KillAll(true), 0);
    EXPECT_EQ(setsAfterDeath, 0);
}

TEST_F(TweenTest, DestroyedOwnerInsideSequenceDropsOnlyThatTween) {
    auto owner = std::make_unique<Box>();
    Box& doomed = *owner;
    Sequence seq = runner.CreateSequence();
    seq.Append(Float(doomed, 1.0f, 1.0f)).Join(Float(box, 1.0f, 1.0f)).OnComplete([&] { events.push_back("done"); });
    Step(0.25f);
    // The count is read now because the reference dangles once the owner is reset.
    const int doomedSets = doomed.sets;
    owner.reset();
    // This reaches 1.25 s, past the 1 s timeline. The sequence keeps its length and completes
    // normally although one child lost its owner.
    Step(1.0f);
    EXPECT_EQ(doomedSets, 1);
    EXPECT_FLOAT_EQ(box.value, 1.0f);
    EXPECT_EQ(events, std::vector<std::string>{"done"});
}

TEST_F(TweenTest, KillingFromInsideCallbacksIsSafe) {
    Box other;
    // Tweens play in the order they were made, so the victim is written once before the callback
    // of the later tween kills it.
    Tween victim = Float(other, 1.0f, 1.0f);
    // The handle is declared first and assigned afterwards so that the lambda can capture it by
    // reference; by the time an update runs it holds the tween.
    Tween self;
    self = Float(box, 1.0f, 1.0f).OnUpdate([&] {
        victim.Kill();
        self.Kill();
    });
    Step(0.25f);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(other.sets, 1) << "the victim had its turn first; never again";
    Step(0.25f);
    EXPECT_EQ(other.sets, 1);

    // Completing itself from its own update: one jump to the end, one OnComplete, no recursion.
    int completes = 0;
    Tween finisher;
    finisher = Float(box, 5.0f, 1.0f).OnUpdate([&] { finisher.Complete(); }).OnComplete([&] { ++completes; });
    Step(0.1f);
    EXPECT_FLOAT_EQ(box.value, 5.0f);
    EXPECT_EQ(completes, 1);

    // Killing everything, the running sequence included, from a callback inside it.
    Sequence seq = runner.CreateSequence();
    // The callback sits at time 0 and fires in the first step. Because the kill completes, the
    // tween behind it still jumps to 9; plain playing would have reached only 0.9 after 0.1 s.
    seq.AppendCallback([&] { runner.KillAll(true); }).Append(Float(other, 9.0f, 1.0f).From(0.0f));
    Step(0.1f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FLOAT_EQ(other.value, 9.0f);
}

TEST_F(TweenTest, TweenMadeInACallbackFirstPlaysInTheNextPass) {
    Box later;
    // The new tween joins the runner while a pass is under way. It waits for the next pass, so its
    // first step is a full 0.5 s and gives 0.5.
    Float(box, 1.0f, 0.5f).OnComplete([&] { Float(later, 1.0f, 1.0f); });
    Step(0.5f);
    EXPECT_EQ(later.sets, 0);
    Step(0.5f);
    EXPECT_FLOAT_EQ(later.value, 0.5f);
}

TEST_F(TweenTest, HandlesOutliveTheirRunner) {
    Tween tween;
    {
        TweenRunner local;
        tween = local.To(Handle<HandleTarget>(), [] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
        EXPECT_TRUE(tween.IsActive());
    }
    EXPECT_FALSE(tween.IsActive());
    // With the runner gone, the handle's calls do nothing and its duration reads as zero.
    tween.Kill(true);
    tween.SetDelay(1.0f);
    EXPECT_EQ(tween.Duration(), 0.0f);
}

TEST_F(TweenTest, PoolIsReusedOnceWarm) {
    auto round = [&] {
        for (int i = 0; i < 100; ++i) Float(box, 1.0f, 0.1f);
        // The step is twice the tween length, so all 100 finish and their slots become free for
        // the next round.
        Step(0.2f);
    };
    round();
    // The first round grows the pool to its peak. Later rounds need no more than 100 at once, so
    // any growth would mean finished slots are not reused.
    const std::size_t warm = runner.PoolSize();
    for (int i = 0; i < 10; ++i) round();
    EXPECT_EQ(runner.PoolSize(), warm);
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

// Through the frame loop: at time scale 0 the unscaled tweens go on and the game-time ones freeze.
TEST(TweenRunnerInRuntime, UnscaledTweensRunWhileGameTimeIsFrozen) {
    Runtime runtime;
    TweenRunner& runner = TweenRunner::Main();
    EXPECT_EQ(&runner, &TweenRunner::Main()) << "installed once";
    float game = 0.0f;
    float real = 0.0f;
    // No update type is set here, so this tween follows the default clock, game time; the second
    // one opts out.
    runner.To(Handle<HandleTarget>(), [&] { return game; }, [&](float v) { game = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear);
    runner.To(Handle<HandleTarget>(), [&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Unscaled);
    runtime.time().SetTimeScale(0.0f);
    runtime.Tick(0.5f);
    EXPECT_FLOAT_EQ(game, 0.0f);
    EXPECT_FLOAT_EQ(real, 0.5f);
    // From here both clocks advance alike: game goes 0 to 0.25, while real goes on from 0.5 to
    // 0.75 without a jump.
    runtime.time().SetTimeScale(1.0f);
    runtime.Tick(0.25f);
    EXPECT_FLOAT_EQ(game, 0.25f);
    EXPECT_FLOAT_EQ(real, 0.75f);
}

}  // namespace
}  // namespace engine::testing
