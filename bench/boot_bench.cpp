// Boot: from an empty data folder to the first screen taking over (records and catalogues read, the UI
// root and boot bar built, the simulated SDKs reporting, the first episode preloaded, "Episode" loaded
// and instantiated, the hand-off), on a simulated clock of 60 frames a second. Reports the wall time of
// a whole boot and how many simulated seconds it covers per wall second.
#include "app/GameSession.h"
#include "bench/BenchGame.h"
#include "engine/device/Device.h"
#include "game/boot/GameSetup.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kMaxFrames = 60 * 120;

void BM_BootToFirstScreen(benchmark::State& state) {
    const std::filesystem::path root = orvo::bench::BenchDataDir("boot");
    double simulated = 0;
    int boots = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const orvo::app::Options options = orvo::bench::FreshGame(root);
        state.ResumeTiming();

        orvo::app::GameSession session(options);
        int frames = 0;
        while (frames < kMaxFrames && !(session.FirstScreenTookOver() && !session.BootBarValue())) {
            session.Tick(kStep);
            ++frames;
        }
        if (frames >= kMaxFrames) state.SkipWithError("the boot did not reach the first screen");
        simulated += frames * kStep;
        ++boots;
    }
    state.counters["simulated_s_per_boot"] = simulated / boots;
    state.counters["simulated_s_per_wall_s"] =
        benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_BootToFirstScreen)->Unit(benchmark::kMillisecond);

}  // namespace
