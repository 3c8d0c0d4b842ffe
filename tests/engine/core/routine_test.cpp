// Routines: start, each wait, nesting, owners that go away, exceptions.
#include "RuntimeFixture.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

#include <functional>
#include <stdexcept>

namespace engine::testing {
namespace {

// Sets a flag when the coroutine frame holding it is destroyed.
struct FrameGuard {
    // Must point to a flag that outlives the coroutine frame, since the destructor writes through
    // it without a null check.
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

// Split by one wait, so a test can tell what ran inside StartRoutine from what ran in the
// following tick.
Routine Steps(Events* events) {
    events->push_back("start");
    co_await NextFrame{};
    events->push_back("after");
}

using RoutineTest = RuntimeTest;

TEST_F(RoutineTest, StartRunsToTheFirstSuspensionAtOnce) {
    Recorder& owner = Recorded("owner");
    Take();
    const RoutineId id = owner.StartRoutine(Steps(&events));
    EXPECT_EQ(Take(), (Events{"start"}));
    EXPECT_TRUE(runtime.routines().IsRunning(id));
    runtime.Tick(0.1f);
    // The tick also records the owner's own events, so the test counts the one entry instead of
    // comparing the whole list.
    EXPECT_EQ(std::count(events.begin(), events.end(), "after"), 1);
    EXPECT_FALSE(runtime.routines().IsRunning(id));
    EXPECT_EQ(runtime.routines().runningCount(), 0u);
}

// Each wait resumes in the expected tick (ticks of 0.25 s of real time; the time scale is 0.5 from the
// start, so game time runs at 0.125 s per tick).
TEST_F(RoutineTest, EachWaitResumesInItsFrame) {
    auto operation = AsyncOperation<int>::Create();
    bool flag = false;
    struct Case {
        const char* name;
        std::function<Routine(int* resumedAt)> make;
        int expectedTick;
    };
    // Results are frame numbers, so the expected ticks below count from 1 for the first Tick of
    // the test.
    auto tickNow = [this] { return static_cast<int>(runtime.time().frameCount()); };
    // These lambdas have captures, and a coroutine reaches them through its closure object, not
    // through its own frame. The closures live in this array, which must therefore outlast the
    // routines. At 0.125 s of game time per tick, 0.5 game seconds take 4 ticks; 0.5 real seconds
    // at 0.25 s take 2.
    const Case cases[] = {
        {"next frame", [&](int* at) -> Routine { co_await NextFrame{}; *at = tickNow(); }, 1},
        {"game seconds", [&](int* at) -> Routine { co_await WaitSeconds{0.5f}; *at = tickNow(); }, 4},
        {"real seconds", [&](int* at) -> Routine { co_await WaitRealSeconds{0.5f}; *at = tickNow(); }, 2},
        {"until", [&](int* at) -> Routine { co_await WaitUntil{[&] { return flag; }}; *at = tickNow(); }, 3},
        // Completes in the async step of tick 2, after that frame's routines.
        {"operation", [&](int* at) -> Routine { co_await WaitFor(operation); *at = tickNow(); }, 3},
        {"zero seconds", [&](int* at) -> Routine { co_await WaitSeconds{0}; *at = tickNow(); }, 1},
    };
    runtime.time().SetTimeScale(0.5f);
    Recorder& owner = Recorded("owner");
    // -1 stays in place for a routine that never resumes, so that case fails with its name.
    std::vector<int> resumedAt(std::size(cases), -1);
    for (std::size_t i = 0; i < std::size(cases); ++i) owner.StartRoutine(cases[i].make(&resumedAt[i]));
    operation->CompleteLater(1, 2);
    for (int tick = 1; tick <= 5; ++tick) {
        // Set before the tick, so the condition is first found true in frame 3.
        if (tick == 3) flag = true;
        runtime.Tick(0.25f);
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(resumedAt[i], cases[i].expectedTick) << cases[i].name;
}

TEST_F(RoutineTest, WaitingForADoneOperationDoesNotSuspend) {
    auto operation = AsyncOperation<int>::Create();
    operation->Complete(3);
    Recorder& owner = Recorded("owner");
    int seen = 0;
    // Everything is passed as a parameter, because parameters are copied into the coroutine frame.
    // Captures would belong to this temporary lambda, which is gone at the end of the statement.
    owner.StartRoutine([](std::shared_ptr<AsyncOperation<int>> op, int* out) -> Routine {
        co_await WaitFor(op);
        *out = op->result();
    }(operation, &seen));
    // No tick has run, so the routine must have got past the wait inside StartRoutine.
    EXPECT_EQ(seen, 3);
}

// With frames at 0 the loop is skipped and the routine finishes without suspending at all.
Routine Child(Events* events, int frames) {
    events->push_back("child start");
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    events->push_back("child end");
}

Routine Parent(Events* events, int childFrames) {
    events->push_back("parent start");
    co_await Child(events, childFrames);
    events->push_back("parent resumed");
    co_await NextFrame{};
    events->push_back("parent end");
}

TEST_F(RoutineTest, NestedRoutineResumesItsParentWhenItFinishes) {
    Recorder& owner = Recorded("owner");
    Take();
    owner.StartRoutine(Parent(&events, 2));
    EXPECT_EQ(Take(), (Events{"parent start", "child start"}));
    // Ends the first of the child's two waits and the loop waits again, so only the owner's events
    // appear. The second tick ends the child.
    runtime.Tick(0.1f);
    EXPECT_EQ(Take(), (Events{"owner.first", "owner.update"}));
    runtime.Tick(0.1f);
    // The parent goes on in the same frame as its child ends.
    EXPECT_EQ(Take(), (Events{"owner.update", "child end", "parent resumed"}));
    runtime.Tick(0.1f);
    EXPECT_EQ(Take(), (Events{"owner.update", "parent end"}));

    // A child that does not suspend lets its parent go straight on.
    owner.StartRoutine(Parent(&events, 0));
    EXPECT_EQ(Take(), (Events{"parent start", "child start", "child end", "parent resumed"}));
}

// The guard sits in the coroutine frame, so destroyed is set when the frame is freed, even if the
// wait never ends. The two flags together tell a stopped routine from one that ran on.
Routine Guarded(bool* destroyed, bool* resumed) {
    FrameGuard guard{destroyed};
    co_await WaitSeconds{10};
    *resumed = true;
}

// Puts a guard in each of two nested frames, to show that stopping the outer routine frees the one
// it waits for too.
Routine NestedGuarded(bool* outer, bool* inner, bool* resumed) {
    FrameGuard guard{outer};
    co_await Guarded(inner, resumed);
    *resumed = true;
}

TEST_F(RoutineTest, DestroyedOwnerTakesItsRoutinesAlong) {
    Recorder& owner = Recorded("owner");
    bool outerGone = false, innerGone = false, resumed = false;
    const RoutineId id = owner.StartRoutine(NestedGuarded(&outerGone, &innerGone, &resumed));
    const Handle<Recorder> handle(owner);
    runtime.Tick(0.1f);
    Object::Destroy(owner.object());
    // Destruction is deferred, so it takes this tick to free both frames.
    runtime.Tick(0.1f);
    EXPECT_FALSE(handle.Alive());
    EXPECT_TRUE(outerGone);
    EXPECT_TRUE(innerGone);
    EXPECT_FALSE(runtime.routines().IsRunning(id));
    EXPECT_EQ(runtime.routines().runningCount(), 0u);
    // 100 ticks of 0.25 s make 25 s, well beyond the 10 s wait.
    Ticks(100, 0.25f);  // past the wait: nothing resumes (ASan would catch a resumed frame)
    EXPECT_FALSE(resumed);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndDisablingDoesNot) {
    Recorder& owner = Recorded("owner");
    bool gone = false, resumed = false;
    owner.StartRoutine(Guarded(&gone, &resumed));
    // Disabling the component leaves its routine waiting; only deactivating the object frees the
    // frame, and does so at once, without a tick.
    owner.SetEnabled(false);
    EXPECT_FALSE(gone);
    owner.object().SetActive(false);
    EXPECT_TRUE(gone);

    // An inactive object cannot start one: it does not run at all.
    LogCapture log;
    Take();
    // The returned id tests as false. Steps would record its start before its first wait, so the
    // empty list proves the body never began.
    EXPECT_FALSE(owner.StartRoutine(Steps(&events)));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Routine not started"));
}

// Deactivates its own object in the middle of a step. The frame is still executing then, so it
// cannot be freed until the step reaches its next wait.
Routine StopsOwnObject(Object* object, Events* events) {
    co_await NextFrame{};
    object->SetActive(false);
    events->push_back("step finished");
    co_await NextFrame{};
    events->push_back("never");
}

TEST_F(RoutineTest, StoppingARunningRoutineLetsTheStepFinish) {
    Recorder& owner = Recorded("owner");
    owner.StartRoutine(StopsOwnObject(&owner.object(), &events));
    Ticks(3);
    EXPECT_EQ(std::count(events.begin(), events.end(), "step finished"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "never"), 0);
    EXPECT_EQ(runtime.routines().runningCount(), 0u);
}

// With atOnce the exception leaves the body while StartRoutine is still running; otherwise it
// comes up during a tick. Both must be caught and logged.
Routine Throws(Events* events, bool atOnce) {
    events->push_back("throws");
    if (!atOnce) co_await NextFrame{};
    throw std::runtime_error("boom");
}

Routine WaitsForThrower(Events* events) {
    co_await Throws(events, false);
    events->push_back("parent after thrower");
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndStopsAloneWithWhatWaitsForIt) {
    Recorder& owner = Recorded("owner");
    LogCapture log;
    owner.StartRoutine(Throws(&events, true));
    EXPECT_EQ(log.Count(LogLevel::Error, "Routine stopped by an exception: boom"), 1u);
    // The thrower and the routine waiting for it end together but log one error, which brings the
    // count from 1 to 2.
    owner.StartRoutine(WaitsForThrower(&events));
    owner.StartRoutine(Steps(&events));
    runtime.Tick(0.1f);
    // A second tick shows that the owner goes on updating after the failure.
    runtime.Tick(0.1f);
    EXPECT_EQ(log.Count(LogLevel::Error, "Routine stopped by an exception: boom"), 2u);
    EXPECT_EQ(std::count(events.begin(), events.end(), "parent after thrower"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "after"), 1);  // the others go on
    EXPECT_EQ(std::count(events.begin(), events.end(), "owner.update"), 2);
    EXPECT_EQ(runtime.routines().runningCount(), 0u);

    // A throwing condition counts as a throw of the routine waiting on it.
    owner.StartRoutine([]() -> Routine {
        co_await WaitUntil{[]() -> bool { throw std::runtime_error("bad condition"); }};
    }());
    runtime.Tick(0.1f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad condition"));
    EXPECT_EQ(runtime.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, StopByIdAndStopAll) {
    Recorder& owner = Recorded("owner");
    bool aGone = false, bGone = false, resumed = false;
    const RoutineId a = owner.StartRoutine(Guarded(&aGone, &resumed));
    owner.StartRoutine(Guarded(&bGone, &resumed));
    // Stopping by id frees that frame immediately and leaves the owner's other routine alone.
    owner.StopRoutine(a);
    EXPECT_TRUE(aGone);
    EXPECT_FALSE(bGone);
    owner.StopAllRoutines();
    EXPECT_TRUE(bGone);
}

}  // namespace
}  // namespace engine::testing
