// The tween runner's frame cost: 10 / 100 / 1000 live tweens per frame, the cost per tween, and the heap
// allocations per frame in steady state (the goal is none). Global operator new is replaced in this
// binary to count them. Three shapes: endless float tweens; the same with a churn of short tweens that
// finish and are replaced every frame (pooled slots reused); endless two-tween sequences.
#include "engine/math/Vector.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenRunner.h"

#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

using namespace engine;

struct Target : HandleTarget {
    float value = 0.0f;
    Vec3 position;
};

constexpr float kFrame = 1.0f / 60.0f;

Tween Endless(TweenRunner& runner, Target& target) {
    return runner.To(Handle<HandleTarget>(&target), [&target] { return target.value; },
                     [&target](float v) { target.value = v; }, 1.0f, 1.0f)
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::InOutQuad);
}

void Report(benchmark::State& state, std::size_t allocationsBefore, int tweens) {
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(static_cast<std::size_t>(counting::AllocationCount()) - allocationsBefore) / frames;
    // Seconds per tween per frame, printed with an SI prefix ("59n" is 59 ns).
    state.counters["time_per_tween"] =
        benchmark::Counter(frames * tweens, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_LiveTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TweenRunner runner;
    std::vector<Target> targets(count);
    for (Target& t : targets) Endless(runner, t);
    for (int i = 0; i < 10; ++i) runner.Update(UpdateType::GameTime, kFrame);  // warm
    const std::size_t before = static_cast<std::size_t>(counting::AllocationCount());
    for (auto _ : state) runner.Update(UpdateType::GameTime, kFrame);
    Report(state, before, count);
}
BENCHMARK(BM_LiveTweens)->Arg(10)->Arg(100)->Arg(1000);

// Live tweens plus one in ten replaced every frame: short tweens end and new ones take their slots.
void BM_LiveTweensWithChurn(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int churn = std::max(1, count / 10);
    TweenRunner runner;
    std::vector<Target> targets(count + churn);
    for (int i = 0; i < count; ++i) Endless(runner, targets[i]);
    auto spawn = [&] {
        for (int i = 0; i < churn; ++i) {
            Target& t = targets[count + i];
            runner.To(Handle<HandleTarget>(&t), [&t] { return t.value; }, [&t](float v) { t.value = v; }, 1.0f,
                      kFrame * 0.5f);
        }
    };
    for (int i = 0; i < 10; ++i) {
        spawn();
        runner.Update(UpdateType::GameTime, kFrame);
    }
    const std::size_t before = static_cast<std::size_t>(counting::AllocationCount());
    for (auto _ : state) {
        spawn();
        runner.Update(UpdateType::GameTime, kFrame);
    }
    Report(state, before, count + churn);
}
BENCHMARK(BM_LiveTweensWithChurn)->Arg(10)->Arg(100)->Arg(1000);

// Endless sequences of a move and a joined fade, on real time (the toast and view shapes).
void BM_LiveSequences(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TweenRunner runner;
    std::vector<Target> targets(count);
    for (Target& t : targets) {
        const Handle<HandleTarget> owner(&t);
        runner.CreateSequence(owner)
            .Append(runner.To(owner, [&t] { return t.position; }, [&t](const Vec3& p) { t.position = p; },
                              Vec3{0, 300, 0}, 0.3f)
                        .SetRelative()
                        .SetEase(Ease::OutQuart))
            .Join(runner.To(owner, [&t] { return t.value; }, [&t](float v) { t.value = v; }, 1.0f, 0.15f))
            .AppendInterval(0.7f)
            .SetLoops(-1)
            .SetUpdate(UpdateType::Unscaled);
    }
    for (int i = 0; i < 10; ++i) runner.Update(UpdateType::Unscaled, kFrame);
    const std::size_t before = static_cast<std::size_t>(counting::AllocationCount());
    for (auto _ : state) runner.Update(UpdateType::Unscaled, kFrame);
    Report(state, before, count);
}
BENCHMARK(BM_LiveSequences)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
