// One frame of the game with the story selection open and a finger dragging its covers: the bundled game
// booted from an empty data folder, the story selection opened over the first episode, then a drag that
// moves 8 pixels a frame, turning back every kTurnEveryFrames frames and lifted and pressed again every
// kReleaseEveryFrames frames (so the snap runs too). Each iteration is one pointer move and one
// session.Tick(1/60). Reported: the frame's cost in percent of a 60 Hz frame (16.67 ms) and the heap
// allocations per frame (goal 0), counted by a replaced global operator new over the moves and ticks.
#include "app/GameSession.h"
#include "bench/BenchGame.h"
#include "bench/FrameMeter.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/GameSetup.h"
#include "game/core/ui/UIManager.h"
#include "game/story/selection/CustomHorizontalScrollView.h"
#include "game/story/selection/EpisodesPanel.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBootFrames = 60 * 30;
constexpr float kMovePixels = 8.0f;
constexpr int kTurnEveryFrames = 240;
constexpr int kReleaseEveryFrames = 100;

void BM_CarouselDragFrame(benchmark::State& state) {
    orvo::bench::FreshSession session("carousel-frame");
    for (int frame = 0; frame < kBootFrames && !session->FirstScreenTookOver(); ++frame) session->Tick(kFrame);
    orvo::UIManager::Open(orvo::PanelName::EpisodesPanel);
    for (int i = 0; i < 60; ++i) session->Tick(kFrame);
    auto* panel = dynamic_cast<orvo::EpisodesPanel*>(orvo::UIManager::GetPanel(orvo::PanelName::EpisodesPanel));
    if (panel == nullptr || !orvo::UIManager::PanelIsOpen(orvo::PanelName::EpisodesPanel) || !panel->view) {
        state.SkipWithError("the story selection did not open");
        return;
    }
    const auto* band = panel->view->object().GetComponent<engine::RectTransform>();
    const engine::Vec2 start = engine::RectTransform::WorldToScreenPoint(orvo::UIManager::Camera(), band->position());
    engine::EventSystem& events = engine::EventSystem::Main();

    engine::Vec2 at = start;
    float direction = -1.0f;
    events.PointerDown(at);
    orvo::bench::FrameMeter meter;
    for (auto _ : state) {
        const bool release = meter.frames() % kReleaseEveryFrames == kReleaseEveryFrames - 1;
        meter.Measure([&] {
            if (release) {
                events.PointerUp(at);
                events.PointerDown(at);
            } else {
                at.x += direction * kMovePixels;
                events.PointerMove(at);
            }
            session->Tick(kFrame);
        });
        if (meter.frames() % kTurnEveryFrames == 0) direction = -direction;
    }
    events.PointerUp(at);
    meter.Report(state);
}
BENCHMARK(BM_CarouselDragFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
