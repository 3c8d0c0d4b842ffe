#pragma once
// The cost of a frame benchmark's measured frames: their time and their heap allocations, counted by the
// replaced global operator new over the measured work only (set-ups between frames are left out), and
// the counters every frame benchmark reports: "allocs_per_frame" (goal 0) and "pct_of_60hz_frame" (the
// mean frame in percent of 16.67 ms). Shares of frames (a scroll under way, a slide) are reported beside
// them through Share.
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace orvo::bench {

class FrameMeter {
public:
    static constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

    // Runs `frame` as one measured frame; returns the heap allocations it made.
    template <class Frame>
    long long Measure(Frame&& frame) {
        const long long before = counting::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        frame();
        seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const long long made = counting::AllocationCount() - before;
        allocations_ += made;
        ++frames_;
        return made;
    }

    long long frames() const { return frames_; }
    // `count` frames as a share of the measured ones.
    double Share(long long count) const { return static_cast<double>(count) / static_cast<double>(frames_); }
    void Report(benchmark::State& state) const {
        state.counters["allocs_per_frame"] = Share(allocations_);
        state.counters["pct_of_60hz_frame"] = 100.0 * seconds_ / static_cast<double>(frames_) / kFrameBudgetSeconds;
    }

private:
    long long allocations_ = 0;
    long long frames_ = 0;
    double seconds_ = 0;
};

}  // namespace orvo::bench
