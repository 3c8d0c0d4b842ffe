// The frame loop on an idle scene: cost per object with update hooks and with waiting routines, and the
// heap allocations per steady frame (goal: none), counted by a replaced global operator new.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"

#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public engine::Cloneable<Spinner, engine::Behaviour> {
public:
    float angle = 0;
    void OnUpdate() override { angle += 90.0f * engine::Time::Main().deltaTime(); }
};

class Waiter : public engine::Cloneable<Waiter, engine::Behaviour> {
public:
    bool ready = false;
};

engine::Routine WaitLong() { co_await engine::WaitSeconds{1e9f}; }
engine::Routine WaitFlag(Waiter* self) {
    co_await engine::WaitUntil{[self] { return self->ready; }};
}
engine::Routine EveryFrame() {
    for (;;) co_await engine::NextFrame{};
}

// Runs steady frames of `runtime`, reporting allocations per frame.
void RunFrames(benchmark::State& state, engine::Runtime& runtime, int objects) {
    for (int i = 0; i < 10; ++i) runtime.Tick(1.0f / 60);  // first frames, list merges, warm capacity
    const long long before = counting::AllocationCount();
    for (auto _ : state) runtime.Tick(1.0f / 60);
    const long long after = counting::AllocationCount();
    state.counters["allocs_per_frame"] = static_cast<double>(after - before) / static_cast<double>(state.iterations());
    state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(objects) * state.iterations(),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_IdleFrameWithUpdates(benchmark::State& state) {
    engine::Runtime runtime;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine::Object::Create("spinner").AddComponent<Spinner>();
    RunFrames(state, runtime, n);
}
BENCHMARK(BM_IdleFrameWithUpdates)->Arg(10)->Arg(100)->Arg(1000);

void BM_IdleFrameWithWaitingRoutines(benchmark::State& state) {
    engine::Runtime runtime;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        Waiter& waiter = engine::Object::Create("waiter").AddComponent<Waiter>();
        waiter.StartRoutine(WaitLong());
        waiter.StartRoutine(WaitFlag(&waiter));
        waiter.StartRoutine(EveryFrame());
    }
    RunFrames(state, runtime, n);
}
BENCHMARK(BM_IdleFrameWithWaitingRoutines)->Arg(10)->Arg(100)->Arg(1000);

// An empty frame: the fixed cost of Tick.
void BM_EmptyFrame(benchmark::State& state) {
    engine::Runtime runtime;
    RunFrames(state, runtime, 1);
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
