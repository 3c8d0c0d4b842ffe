// Autoplay of the whole bundled drama: app::RunAutoplaySession with episodes = 0 (the rest of the current
// drama) from an empty data folder, as `orvo autoplay` runs it (robot finger, frames of
// AutoplaySettings::frameSeconds). Reports how many simulated game seconds run per wall second, the
// session's start included (goal: at least 2000), the start's share of it, and the process's peak
// resident memory. A run that does not finish is reported as an error with the summary's reason.
#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "bench/BenchGame.h"
#include "game/boot/GameSetup.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Peak resident set of the process so far, in bytes (Linux reports ru_maxrss in KiB).
double PeakResidentBytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

void BM_AutoplayWholeDrama(benchmark::State& state) {
    const fs::path root = orvo::bench::BenchDataDir("autoplay");
    double simulated = 0;
    double wall = 0;
    double starting = 0;
    int episodes = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const orvo::app::Options options = orvo::bench::FreshGame(root);
        orvo::app::AutoplaySettings settings;
        settings.episodes = 0;
        settings.frameSeconds = 1.0f / static_cast<float>(state.range(0));
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        orvo::app::GameSession session(options);
        starting += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const orvo::app::AutoplaySummary summary = orvo::app::RunAutoplaySession(session, settings, {});
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        if (!summary.finished) {
            state.SkipWithError(("the autoplay stopped: " + summary.failure).c_str());
            break;
        }
        simulated += summary.simulatedSeconds;
        episodes += static_cast<int>(summary.episodes.size());
        ++runs;
    }
    if (runs > 0) {
        state.counters["simulated_s_per_run"] = simulated / runs;
        state.counters["episodes_per_run"] = static_cast<double>(episodes) / runs;
        state.counters["x_real_time"] = simulated / wall;
        state.counters["session_start_ms"] = 1000.0 * starting / runs;
    }
    state.counters["peak_rss_MiB"] = PeakResidentBytes() / (1024.0 * 1024.0);
    orvo::GameSetup::ResetForNewRun();
    fs::remove_all(root);
}
// The argument is the simulated frame rate: 30 is the autoplay's default frame of 1/30 s; the coarser
// frames show how much of the cost follows the frame count (the robot's taps do not: one every 0.2 s).
BENCHMARK(BM_AutoplayWholeDrama)->Arg(30)->Arg(15)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
