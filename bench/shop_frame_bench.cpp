// One frame of the game with the shop open over the first response menu of Tessaron Ep01: the bundled
// game booted from an empty data folder, played by the robot finger to the menu, then the wallet's "+"
// tapped. While the shop is open the game is paused; to keep the frame busy its scroll to a section is
// started again every kRescrollEveryFrames frames (outside the timed ticks), so a scroll tween is under
// way in most measured frames. Each iteration is one session.Tick(1/60). Reported: the frame's cost in
// percent of a 60 Hz frame (16.67 ms) and the heap allocations per frame (goal 0), counted by a
// replaced global operator new over the ticks only. BM_ShopSpinFrame measures the same frame while the
// lucky wheel turns: a spin is started (its video paying at once) and its prize collected outside the
// timed ticks, so every measured frame has the wheel's turn under way.
#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "bench/BenchGame.h"
#include "bench/FrameMeter.h"
#include "engine/dialogue/DialogueSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/boot/GameSetup.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/CurrencyPanel.h"
#include "game/core/data/DataManager.h"
#include "game/economy/RewardsPanel.h"
#include "game/economy/ShopPanel.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTapEveryFrames = 12;
constexpr int kMaxFramesToMenu = 60 * 600;
constexpr int kRescrollEveryFrames = 90;  // the 0.35 s delay and a scroll of up to 1.5 s
constexpr int kWarmFrames = 60 * 5;

// The bundled game on a fresh data folder, played by the robot finger to the first response menu.
void PlayToFirstMenu(orvo::bench::FreshSession& session) {
    orvo::app::RobotFinger robot(orvo::app::ChoicePolicy::First, 1);
    engine::EventSystem& events = engine::EventSystem::Main();
    for (int frame = 1; frame <= kMaxFramesToMenu && !engine::DialogueSystem::Shared().IsShowingResponses(); ++frame) {
        session->Tick(kFrame);
        if (frame % kTapEveryFrames == 0) robot.Step(events);
    }
}

void BM_ShopOpenFrame(benchmark::State& state) {
    orvo::bench::FreshSession session("shop-frame");
    PlayToFirstMenu(session);
    auto* wallet = dynamic_cast<orvo::CurrencyPanel*>(orvo::UIManager::GetPanel(orvo::PanelName::CurrencyPanel));
    if (wallet == nullptr) {
        state.SkipWithError("the wallet is not up at the first menu");
        return;
    }
    wallet->PlusCurrencyButton();
    for (int i = 0; i < kWarmFrames; ++i) session->Tick(kFrame);
    auto* shop = dynamic_cast<orvo::ShopPanel*>(orvo::UIManager::GetPanel(orvo::PanelName::ShopPanel));
    if (shop == nullptr || !orvo::UIManager::PanelIsOpen(orvo::PanelName::ShopPanel)) {
        state.SkipWithError("the shop did not open");
        return;
    }

    orvo::bench::FrameMeter meter;
    long long scrollingFrames = 0;
    int section = 0;
    for (auto _ : state) {
        if (meter.frames() % kRescrollEveryFrames == 0) {
            state.PauseTiming();
            section = section == orvo::ShopPanel::kLuckSpinSection ? 0 : orvo::ShopPanel::kLuckSpinSection;
            shop->SetScrollViewNormalizedPosition(section, true, 35.0f);
            state.ResumeTiming();
        }
        meter.Measure([&session] { session->Tick(kFrame); });
        if (shop->IsScrolling()) ++scrollingFrames;
    }
    meter.Report(state);
    state.counters["scrolling_share"] = meter.Share(scrollingFrames);
}
BENCHMARK(BM_ShopOpenFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_ShopSpinFrame(benchmark::State& state) {
    orvo::bench::FreshSession session("shop-spin-frame");
    PlayToFirstMenu(session);
    orvo::DataManager::_dontSaveData.shopPosition = orvo::ShopPosition::LuckSpin;
    orvo::UIManager::Open(orvo::PanelName::ShopPanel);
    for (int i = 0; i < kWarmFrames; ++i) session->Tick(kFrame);
    auto* shop = dynamic_cast<orvo::ShopPanel*>(orvo::UIManager::GetPanel(orvo::PanelName::ShopPanel));
    auto* rewards = dynamic_cast<orvo::RewardsPanel*>(orvo::UIManager::GetPanel(orvo::PanelName::RewardsPanel));
    if (shop == nullptr || rewards == nullptr || !orvo::UIManager::PanelIsOpen(orvo::PanelName::ShopPanel)) {
        state.SkipWithError("the shop did not open");
        return;
    }
    orvo::DataManager::_adData.isNoRewardedAd = true;  // the spin's video pays at once

    orvo::bench::FrameMeter meter;
    long long turningFrames = 0;
    for (auto _ : state) {
        if (!shop->isClick) {
            state.PauseTiming();
            if (orvo::UIManager::PanelIsOpen(orvo::PanelName::RewardsPanel)) rewards->OkButton();
            orvo::DataManager::_playerData.luckSpinAdCount = 8;
            shop->LuckSpinButton();
            state.ResumeTiming();
        }
        meter.Measure([&session] { session->Tick(kFrame); });
        if (shop->isClick) ++turningFrames;
    }
    meter.Report(state);
    state.counters["turning_share"] = meter.Share(turningFrames);
}
BENCHMARK(BM_ShopSpinFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
