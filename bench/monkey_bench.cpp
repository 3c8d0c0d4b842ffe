// The monkey's long run: app::RunMonkeySession with 20000 random taps on the bundled content from an
// empty data folder, as `orvo monkey --taps 20000` runs it, for two seeds. Reports taps per wall second
// (the session's start included), simulated seconds per run and per wall second, and the process's
// peak resident memory. A run whose checks did not all hold is reported as an error with its failure.
#include "app/GameSession.h"
#include "app/Monkey.h"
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

double PeakResidentBytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0;  // Linux reports KiB
}

void BM_MonkeyLongRun(benchmark::State& state) {
    const int taps = static_cast<int>(state.range(0));
    const auto seed = static_cast<std::uint64_t>(state.range(1));
    const fs::path root = orvo::bench::BenchDataDir("monkey");
    double wall = 0;
    double simulated = 0;
    int made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const orvo::app::Options options = orvo::bench::FreshGame(root, seed);
        orvo::app::MonkeySettings settings;
        settings.taps = taps;
        settings.seed = seed;
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        orvo::app::GameSession session(options);
        const orvo::app::MonkeySummary summary = orvo::app::RunMonkeySession(session, settings);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!summary.passed) {
            state.SkipWithError(("a check failed " + summary.failure).c_str());
            break;
        }
        simulated += summary.simulatedSeconds;
        made += summary.taps;
    }
    if (wall > 0 && made > 0) {
        state.counters["taps_per_s"] = made / wall;
        state.counters["x_real_time"] = simulated / wall;
        state.counters["simulated_s_per_run"] = simulated / static_cast<double>(state.iterations());
    }
    state.counters["peak_rss_MiB"] = PeakResidentBytes() / (1024.0 * 1024.0);
    orvo::GameSetup::ResetForNewRun();
    fs::remove_all(root);
}
// Arguments: taps, seed.
BENCHMARK(BM_MonkeyLongRun)->Args({20000, 1})->Args({20000, 2})->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
