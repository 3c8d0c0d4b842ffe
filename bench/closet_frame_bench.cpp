// One frame of the closet with the heroine turning: the bundled game booted from an empty data folder,
// sent to the main scene as the pause menu's exit does (every entry opens the closet), and taken by the
// categories' next buttons to the category whose catalogue list is the longest (found from the bundled
// catalogue). A finger drags across the 3-D stage over kDragFrames frames, the heroine turning in each,
// and on its lift she springs back; when she has settled the next drag starts, the other way round.
// Each iteration is one session.Tick(1/60), with the drag's feeding in the frame that starts it.
// Reported: the frame's cost in percent of a 60 Hz frame (16.67 ms), the heap allocations per frame (goal
// 0), counted by a replaced global operator new over the measured frames only, and the share of frames in
// which the heroine was being dragged or springing back.
#include "app/GameSession.h"
#include "bench/BenchGame.h"
#include "engine/core/Object.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "game/boot/GameSetup.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIManager.h"
#include "game/dressup/ClothChangingCategory.h"
#include "game/dressup/ClothChangingPanel.h"
#include "game/dressup/ClothChangingScene.h"
#include "game/dressup/ClothItemRules.h"

#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;
using View = orvo::ClothChangingScene::SelectPanelItem;

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
constexpr int kWarmFrames = 60 * 5;
constexpr int kDragFrames = 30;
constexpr float kDragPixels = 240.0f;  // 96 degrees at the stage's 0.4 degrees per pixel

using orvo::bench::kFrame;
using orvo::bench::RunUntil;

// The category with the most records in the catalogue, and that count (the first of equals).
std::pair<View, std::size_t> LongestCategory(const orvo::ClothChangingData& data) {
    using namespace orvo;
    const std::array<std::pair<View, std::size_t>, 6> lists{{
        {View::Outfit, ClothItemRules<OutfitData>::Catalogue(data).size()},
        {View::Haircut, ClothItemRules<HairStyleData>::Catalogue(data).size()},
        {View::HaircutColor, ClothItemRules<HairColorData>::Catalogue(data).size()},
        {View::Makeup, ClothItemRules<MakeupColorData>::Catalogue(data).size()},
        {View::Lipstick, ClothItemRules<LipstickColorData>::Catalogue(data).size()},
        {View::ContactLenses, ClothItemRules<ContactLensData>::Catalogue(data).size()},
    }};
    std::pair<View, std::size_t> longest = lists[0];
    for (const auto& list : lists) {
        if (list.second > longest.second) longest = list;
    }
    return longest;
}

bool Shown(const orvo::IClothChangingCategory* category) {
    return category != nullptr && category->slideState() == orvo::IClothChangingCategory::SlideState::Shown;
}

void BM_ClosetTurningFrame(benchmark::State& state) {
    orvo::bench::FreshSession session("closet-frame");
    orvo::app::GameSession& game = *session;
    if (!orvo::bench::BootToFirstScreen(game)) {
        state.SkipWithError("the start-up did not reach the first episode");
        return;
    }
    // A player past the closet's tutorial, whose mask would take every touch of the stage: the closet
    // then also shows the ad bubble and the ad break, as on every visit after the first.
    orvo::DataManager::_playerData.ClothChangingGuide = -1;
    // As the pause menu's exit: the loading screen brings the main scene, which opens in the closet.
    orvo::bench::ExitToMainScene();
    orvo::ClothChangingPanel* closet = nullptr;
    if (!RunUntil(game, [&closet] {
            closet = dynamic_cast<orvo::ClothChangingPanel*>(orvo::UIManager::GetPanel(orvo::PanelName::ClothChangingPanel));
            return closet != nullptr && !orvo::UIManager::PanelIsOpen(orvo::PanelName::LoadingPanel) &&
                   orvo::UIManager::PanelIsOpen(orvo::PanelName::ClothChangingPanel) && Shown(closet->CurrentCategory());
        })) {
        state.SkipWithError("the closet did not open on entering the main scene");
        return;
    }
    auto* stage = engine::Object::FindFirstOfType<orvo::ClothChangingScene>();
    if (stage == nullptr || stage->roleTransform.Get() == nullptr) {
        state.SkipWithError("the closet stage has no heroine to turn");
        return;
    }

    // To the longest list by the next buttons, as a player goes.
    const auto [view, records] = LongestCategory(orvo::DataManager::_allConfig.clothChangingData);
    for (int hop = 0; hop <= orvo::ClothChangingPanel::kCategoryCount; ++hop) {
        orvo::IClothChangingCategory* current = closet->CurrentCategory();
        if (current != nullptr && current->Category() == view) break;
        if (current == nullptr || current->NextControl() == nullptr) break;
        current->NextControl()->Click();
        RunUntil(game, [closet, current] {
            orvo::IClothChangingCategory* next = closet->CurrentCategory();
            return next != current && Shown(next);
        });
    }
    orvo::IClothChangingCategory* shown = closet->CurrentCategory();
    if (!Shown(shown) || shown->Category() != view || shown->ItemList().size() != records) {
        state.SkipWithError("the closet did not show the longest category with all its items");
        return;
    }

    engine::Input& input = engine::Input::Main();
    const engine::Device& device = engine::Device::Instance();
    // The middle of the screen, where the 3-D stage shows through the closet (as the terminal's turn keys).
    const engine::Vec2 from{device.ScreenWidth() * 0.35f, device.ScreenHeight() * 0.5f};
    const auto turning = [stage] { return stage->isDragging || stage->shouldRotateBack; };
    float direction = 1.0f;
    long long drags = 0;
    // One frame: a new drag once the heroine has settled, fed as a front-end feeds it, then the tick.
    const auto frame = [&] {
        if (!input.isInjecting() && !turning()) {
            input.InjectDrag(from, {direction * kDragPixels, 0.0f}, kDragFrames);
            direction = -direction;
            ++drags;
        }
        session->Tick(kFrame);
    };
    // A few drags before the measure: the first touches make what the input and the event system keep.
    for (int i = 0; i < kWarmFrames; ++i) frame();
    drags = 0;

    long long allocations = 0;
    long long frames = 0;
    long long turningFrames = 0;
    double seconds = 0;
    for (auto _ : state) {
        const long long before = counting::AllocationCount();
        const auto start = Clock::now();
        frame();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        allocations += counting::AllocationCount() - before;
        if (turning()) ++turningFrames;
        ++frames;
    }
    if (turningFrames == 0 || closet->CurrentCategory() != shown) {
        state.SkipWithError("the heroine did not turn in the closet's longest category");
        return;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["pct_of_60hz_frame"] = 100.0 * seconds / static_cast<double>(frames) / kFrameBudgetSeconds;
    state.counters["turning_share"] = static_cast<double>(turningFrames) / static_cast<double>(frames);
    state.counters["items_shown"] = static_cast<double>(records);
    state.counters["drags"] = static_cast<double>(drags);
}
BENCHMARK(BM_ClosetTurningFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
