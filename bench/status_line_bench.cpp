// One refresh of `orvo play`'s status lines (StatusLine::Update, which the front-end runs every frame) on
// the bundled game's full scenes: the first episode playing, and the main scene with the closet open
// (the heroine, the hub, the house and the cat's scene objects all present). The status line looks the
// camera brain, the hub, the cat and the heroine up by type on every refresh, each a walk over the
// scene's objects. Reported: the refresh's cost in percent of a 60 Hz frame (16.67 ms), the objects the
// scene holds, and the heap allocations per refresh (goal 0).
#include "app/GameSession.h"
#include "app/StatusLine.h"
#include "bench/BenchGame.h"
#include "engine/core/Object.h"
#include "game/boot/GameSetup.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIManager.h"
#include "game/dressup/ClothChangingController.h"
#include "game/dressup/MainMenuController.h"

#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
constexpr int kWarmFrames = 60 * 5;

using orvo::bench::kFrame;
using orvo::bench::RunUntil;

void Measure(benchmark::State& state) {
    orvo::app::StatusLine status;
    status.Update(0, {});  // warm: every buffer has grown to size
    long long objects = 0;
    engine::Object::VisitSceneObjects([&objects](engine::Object&) {
        ++objects;
        return true;
    });
    long long allocations = 0;
    long long refreshes = 0;
    double seconds = 0;
    for (auto _ : state) {
        const long long before = counting::AllocationCount();
        const auto start = Clock::now();
        status.Update(0, {});
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        allocations += counting::AllocationCount() - before;
        ++refreshes;
        benchmark::DoNotOptimize(status.stage().data());
    }
    state.counters["scene_objects"] = static_cast<double>(objects);
    state.counters["allocs_per_refresh"] = static_cast<double>(allocations) / static_cast<double>(refreshes);
    state.counters["pct_of_60hz_frame"] = 100.0 * seconds / static_cast<double>(refreshes) / kFrameBudgetSeconds;
}

void BM_StatusLine(benchmark::State& state) {
    const bool mainScene = state.range(0) != 0;
    orvo::bench::FreshSession session(mainScene ? "status-line-main" : "status-line-episode");
    orvo::app::GameSession& game = *session;
    if (!orvo::bench::BootToFirstScreen(game)) {
        state.SkipWithError("the start-up did not reach the first episode");
        return;
    }
    if (mainScene) {
        // As the pause menu's exit: the loading screen brings the main scene, which opens the closet.
        orvo::bench::ExitToMainScene();
        if (!RunUntil(game, [] {
                return engine::Object::FindFirstOfType<orvo::MainMenuController>() != nullptr &&
                       engine::Object::FindFirstOfType<orvo::ClothChangingController>() != nullptr &&
                       !orvo::UIManager::PanelIsOpen(orvo::PanelName::LoadingPanel);
            })) {
            state.SkipWithError("the main scene did not take over");
            return;
        }
    }
    for (int i = 0; i < kWarmFrames; ++i) session->Tick(kFrame);
    Measure(state);
}
BENCHMARK(BM_StatusLine)->ArgName("main_scene")->Arg(0)->Arg(1)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
