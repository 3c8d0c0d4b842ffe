// One frame of the main scene's hub: the bundled game booted from an empty data folder, sent to the main
// scene as the pause menu's exit does, and taken from the closet to the hub by its home button. The hub
// keeps its idle timeline and its notice wiggle running every frame. Each iteration is one
// session.Tick(1/60). Reported: the frame's cost in percent of a 60 Hz frame (16.67 ms) and the heap
// allocations per frame (goal 0), counted by a replaced global operator new over the ticks only.
#include "app/GameSession.h"
#include "bench/BenchGame.h"
#include "bench/FrameMeter.h"
#include "engine/core/Object.h"
#include "game/boot/GameSetup.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIManager.h"
#include "game/dressup/MainMenuController.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

constexpr int kWarmFrames = 60 * 5;

using orvo::bench::kFrame;
using orvo::bench::RunUntil;

void BM_HubFrame(benchmark::State& state) {
    orvo::bench::FreshSession session("hub-frame");
    orvo::app::GameSession& game = *session;
    if (!orvo::bench::BootToFirstScreen(game)) {
        state.SkipWithError("the start-up did not reach the first episode");
        return;
    }
    // As the pause menu's exit: the loading screen brings the main scene.
    orvo::bench::ExitToMainScene();
    orvo::MainMenuController* hub = nullptr;
    if (!RunUntil(game, [&hub] {
            hub = engine::Object::FindFirstOfType<orvo::MainMenuController>();
            return hub != nullptr && !orvo::UIManager::PanelIsOpen(orvo::PanelName::LoadingPanel);
        })) {
        state.SkipWithError("the main scene did not take over");
        return;
    }
    hub->GoHome();
    for (int i = 0; i < kWarmFrames; ++i) session->Tick(kFrame);
    if (!orvo::UIManager::PanelIsOpen(orvo::PanelName::MainMenuPanel)) {
        state.SkipWithError("the hub did not open");
        return;
    }

    orvo::bench::FrameMeter meter;
    for (auto _ : state) meter.Measure([&game] { game.Tick(kFrame); });
    meter.Report(state);
}
BENCHMARK(BM_HubFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
