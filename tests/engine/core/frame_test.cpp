// The frame loop: the order of one Tick, before-first-frame, time scale, fixed steps, the main-thread queue.
#include "RuntimeFixture.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/Routine.h"

#include <thread>

namespace engine::testing {
namespace {

// Pins down what one Runtime tick does and in which order. Recorders, probes placed in frame
// stages, routines and queued callbacks append to the fixture's one events list, which the tests
// compare between ticks; Take() hands the list over and empties it, so an expectation covers just
// what came since the last call. Other tests count fixed steps, wait in game and real time, post
// from a second thread and pause the application.
class StageProbe : public FrameSystem {
public:
    StageProbe(Events* events, std::string tag) : events_(events), tag_(std::move(tag)) {}
    void RunFrame(const Time&) override { events_->push_back(tag_); }

private:
    Events* events_;
    std::string tag_;
};

// Waits before its first record, so starting it adds nothing until a tick runs. The loop has no
// end of its own; it stops with the behaviour it was started on.
Routine RecordEachFrame(Events* events) {
    for (;;) {
        co_await NextFrame{};
        events->push_back("routine");
    }
}

using FrameTest = RuntimeTest;

TEST_F(FrameTest, OneTickRunsItsStepsInOrder) {
    // Systems added out of stage order still run in stage order.
    runtime.AddSystem<StageProbe>(FrameStage::LateFrame, &events, "late");
    runtime.AddSystem<StageProbe>(FrameStage::Timelines, &events, "timelines");
    runtime.AddSystem<StageProbe>(FrameStage::UnscaledTweens, &events, "unscaledTweens");
    runtime.AddSystem<StageProbe>(FrameStage::GameTimeTweens, &events, "tweens");
    Recorder& a = Recorded("a");
    a.recordFixedSteps = true;
    a.StartRoutine(RecordEachFrame(&events));
    auto operation = AsyncOperation<int>::Create();
    operation->OnCompleted([this] { events.push_back("async"); });
    operation->CompleteLater(7, 1);
    runtime.mainThread().Post([this] { events.push_back("queue"); });
    // The post and the completion are only queued so far; both take effect in the next tick.
    EXPECT_EQ(Take(), (Events{"a.created", "a.enabled"}));

    runtime.Tick(0.02f);
    // No fixed update yet: a's first frame begins after the fixed steps.
    EXPECT_EQ(Take(), (Events{"queue", "a.first", "a.update", "routine", "async", "tweens", "unscaledTweens",
                              "timelines", "late"}));
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(operation->result(), 7);

    // Destroying only marks the object: it still gets its whole next frame, and its last hooks
    // come after the late stage.
    Object::Destroy(a.object());
    runtime.Tick(0.02f);
    EXPECT_EQ(Take(), (Events{"a.fixed", "a.update", "routine", "tweens", "unscaledTweens", "timelines", "late",
                              "a.disabled", "a.destroyed"}));
    runtime.Tick(0.02f);
    EXPECT_EQ(Take(), (Events{"tweens", "unscaledTweens", "timelines", "late"}));
}

TEST_F(FrameTest, BeforeFirstFrameComesInTheFrameAfterCreationInCreationOrder) {
    Recorded("a");
    Object& hidden = Object::Create("hidden");
    // Inactive before the component is added, so even the created hook is held back until the
    // object is activated further down.
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>(&events, "hidden");
    Recorded("b");
    Take();

    runtime.Tick(0.1f);
    EXPECT_EQ(Take(), (Events{"a.first", "b.first", "a.update", "b.update"}));

    // Made during a frame: its first frame is the next one. The inactive one, activated earlier than
    // the new one was made, still goes first: order is by creation.
    Recorder& c = Recorded("c");
    hidden.SetActive(true);
    EXPECT_EQ(Take(), (Events{"c.created", "c.enabled", "hidden.created", "hidden.enabled"}));
    runtime.Tick(0.1f);
    EXPECT_EQ(Take(), (Events{"hidden.first", "c.first", "a.update", "hidden.update", "b.update", "c.update"}));

    // Disabled before its first frame: none until it is enabled again; then once.
    Recorder& d = Recorded("d");
    d.SetEnabled(false);
    c.SetEnabled(false);
    Take();
    runtime.Tick(0.1f);
    EXPECT_EQ(Take(), (Events{"a.update", "hidden.update", "b.update"}));
    d.SetEnabled(true);
    runtime.Tick(0.1f);
    EXPECT_EQ(Take(), (Events{"d.enabled", "d.first", "a.update", "hidden.update", "b.update", "d.update"}));
}

TEST_F(FrameTest, FixedStepsFollowAccumulatedGameTime) {
    struct Case {
        float dt;
        std::vector<int> steps;  // per tick
    };
    // Each tick adds dt to what the last one left over and takes out 0.02 s steps. At 0.05 the
    // first tick takes 2 and keeps 0.01; the second has 0.06 and takes 3. A sum right on a step,
    // such as 0.01 + 0.01, has to count as whole.
    const Case cases[] = {
        {0.05f, {2, 3, 2, 3}},
        {0.02f, {1, 1, 1, 1}},
        {0.01f, {0, 1, 0, 1}},
        {0.1f, {5, 5, 5, 5}},
        {0.03f, {1, 2, 1, 2}},
    };
    for (const Case& c : cases) {
        Time time;
        std::vector<int> steps;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            time.BeginFrame(c.dt);
            int n = 0;
            while (time.TakeFixedStep()) ++n;
            steps.push_back(n);
        }
        EXPECT_EQ(steps, c.steps) << "dt " << c.dt;
    }

    // Through the frame loop: fixed updates of a started behaviour.
    Recorded("a").recordFixedSteps = true;
    runtime.Tick(0.05f);  // a starts in this frame, after the fixed steps
    Take();
    // The first tick took two steps and left 0.01 s, so this one has 0.06 s to spend, which makes
    // three.
    runtime.Tick(0.05f);
    EXPECT_EQ(std::count(events.begin(), events.end(), "a.fixed"), 3);
}

Routine WaitBoth(Events* events) {
    co_await WaitSeconds{0.5f};
    events->push_back("game");
}

Routine WaitReal(Events* events) {
    co_await WaitRealSeconds{0.5f};
    events->push_back("real");
}

TEST_F(FrameTest, TimeScaleZeroFreezesGameTimeOnly) {
    Recorder& a = Recorded("a");
    a.recordFixedSteps = true;
    runtime.Tick(0.25f);
    a.StartRoutine(WaitBoth(&events));
    a.StartRoutine(WaitReal(&events));
    Take();
    runtime.time().SetTimeScale(0);

    // Four ticks are 1 s of real time, twice what the real wait needs, yet game time stays at the
    // 0.25 s of the first tick.
    Ticks(4, 0.25f);
    EXPECT_EQ(std::count(events.begin(), events.end(), "a.fixed"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "game"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "real"), 1);
    EXPECT_EQ(runtime.time().deltaTime(), 0);
    EXPECT_EQ(runtime.time().unscaledDeltaTime(), 0.25f);
    EXPECT_DOUBLE_EQ(runtime.time().time(), 0.25);
    EXPECT_DOUBLE_EQ(runtime.time().unscaledTime(), 1.25);
    Take();

    runtime.time().SetTimeScale(1);
    Ticks(2, 0.25f);
    EXPECT_EQ(std::count(events.begin(), events.end(), "game"), 1);
    // The first tick took 12 steps and kept 0.01 s. That remainder survives the freeze: 0.26 s
    // gives 13 steps, then 0.25 s gives 12.
    EXPECT_EQ(std::count(events.begin(), events.end(), "a.fixed"), 25);  // 0.5 s of 0.02 s steps
    EXPECT_EQ(runtime.time().frameCount(), 7u);
}

TEST_F(FrameTest, MainThreadQueueRunsWorkPostedFromAnotherThread) {
    MainThreadQueue& queue = runtime.mainThread();
    std::thread::id ranOn;
    std::thread worker([&queue, &ranOn] {
        for (int i = 0; i < 100; ++i) {
            queue.Post([&ranOn, i] {
                // A default id matches no running thread, so the check below also fails if the
                // last job never ran.
                if (i == 99) ranOn = std::this_thread::get_id();
            });
        }
    });
    // Joining first makes the count below exact, with no post still on its way.
    worker.join();
    EXPECT_EQ(queue.pendingCount(), 100u);
    runtime.Tick(0.1f);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(queue.pendingCount(), 0u);

    // Work posted while draining waits for the next frame.
    int runs = 0;
    queue.Post([&] {
        ++runs;
        queue.Post([&] { ++runs; });
    });
    runtime.Tick(0.1f);
    EXPECT_EQ(runs, 1);
    runtime.Tick(0.1f);
    EXPECT_EQ(runs, 2);
}

TEST_F(FrameTest, ApplicationPauseReachesLiveBehavioursOnly) {
    Recorded("a");
    Recorder& b = Recorded("b");
    b.SetEnabled(false);
    Take();
    // No tick has run, so the pause hooks do not wait for a behaviour's first frame.
    runtime.ApplicationPause(true);
    runtime.ApplicationPause(false);
    EXPECT_EQ(Take(), (Events{"a.pause", "a.resume"}));
}

}  // namespace
}  // namespace engine::testing
