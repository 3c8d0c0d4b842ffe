// One frame of the house view while a layer slides and a variant previews: the bundled house live in a
// scene with the furnishing panel and the wallet bar (a Runtime of its own, records in memory), the
// first room's cut-scene played, a slot's variant list open. Outside the timed ticks, every
// kPreviewEveryFrames frames another variant is previewed on the house, and every kSlideEveryFrames
// frames the variant list goes back to the slot list and the slot is picked again, so one of the two
// layers is sliding in most measured frames. Each iteration is one Runtime::Tick(1/60). Reported: the
// frame's cost in percent of a 60 Hz frame (16.67 ms) and the heap allocations per frame (goal 0, the
// frames where a slide arrives and opens the next layer aside), with the share of frames that allocated
// and of frames with a slide under way.
#include "bench/FrameMeter.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/storage/PrefStore.h"
#include "engine/tween/TweenRunner.h"
#include "game/core/data/DataManager.h"
#include "game/core/templates/BuiltInTemplates.h"
#include "game/core/templates/CoreTemplates.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/CurrencyPanel.h"
#include "game/economy/templates/EconomyTemplates.h"
#include "game/home/DecoLayer_1.h"
#include "game/home/DecoLayer_2.h"
#include "game/home/DecoLayer_3.h"
#include "game/home/DecoRoomController.h"
#include "game/home/DecoRoomPanel.h"
#include "game/home/templates/HomeTemplates.h"
#include "game/home/templates/HouseTemplate.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPreviewEveryFrames = 20;
constexpr int kSlideEveryFrames = 90;  // out 0.45 s and in 0.55 s: about one second of sliding

void Frames(engine::Runtime& runtime, int count) {
    for (int i = 0; i < count; ++i) runtime.Tick(kFrame);
}

void BM_HouseViewFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Runtime runtime;
    engine::AssetCatalogue catalogue;
    engine::Resources::SetRoot(ORVO_SOURCE_DIR "/content");
    engine::Prefs::Install(engine::PrefStore::OpenInMemory());
    orvo::UIManager::Reset();
    orvo::BuiltInTemplates::Reset();
    orvo::DataManager::Reset();
    orvo::CurrencyPanel::ResetDelegates();
    orvo::RegisterCoreTemplates(catalogue);
    orvo::RegisterEconomyTemplates(catalogue);
    orvo::RegisterHomeTemplates(catalogue);
    orvo::DataManager::_playerData.starCount = 1000;
    orvo::UIManager::Init();
    orvo::UIManager::Open(orvo::PanelName::CurrencyPanel);
    Frames(runtime, 2);
    orvo::BuildHouse(engine::Object::Create("Main Scene"));
    auto* controller = engine::Object::FindFirstOfType<orvo::DecoRoomController>();
    controller->Init();
    controller->Play();
    Frames(runtime, 60 * 3);  // the first room's cut-scene, then the room list
    auto* panel = dynamic_cast<orvo::DecoRoomPanel*>(orvo::UIManager::GetPanel(orvo::PanelName::DecoRoomPanel));
    if (panel == nullptr || !panel->decoLayer_1->isOpen()) {
        state.SkipWithError("the room list did not open");
        return;
    }
    panel->decoLayer_1->SelectRoom(orvo::RoomType::infrastructure);
    Frames(runtime, 60);
    orvo::DecoLayer_2& slots = *panel->decoLayer_2;
    orvo::DecoLayer_3& variants = *panel->decoLayer_3;
    const auto pickSlot = [&slots] {
        auto* door = slots.items.front().Get();
        slots.SelectDecoItem(door->decoKey, *door->roomItem.Get());
    };
    pickSlot();
    Frames(runtime, 60);
    if (!variants.isOpen()) {
        state.SkipWithError("the variant list did not open");
        return;
    }

    orvo::bench::FrameMeter meter;
    long long allocatingFrames = 0;
    long long slidingFrames = 0;
    std::size_t preview = 0;
    for (auto _ : state) {
        const long long frames = meter.frames();
        const long long cycle = frames % kSlideEveryFrames;
        if (cycle == 0 || cycle == kSlideEveryFrames / 2 || frames % kPreviewEveryFrames == 0) {
            state.PauseTiming();
            if (cycle == 0 && variants.isOpen()) variants.BackButton();
            if (cycle == kSlideEveryFrames / 2 && slots.isOpen()) pickSlot();
            if (frames % kPreviewEveryFrames == 0 && !variants.items.empty()) {
                preview = (preview + 1) % variants.items.size();
                orvo::DecoLayer_3_Item& item = *variants.items[preview].Get();
                variants.SelectDecoItem(item, *item.data, item.index);
            }
            state.ResumeTiming();
        }
        if (meter.Measure([&runtime] { runtime.Tick(kFrame); }) > 0) ++allocatingFrames;
        if (!variants.isOpen() && !slots.isOpen()) ++slidingFrames;
    }
    meter.Report(state);
    state.counters["allocating_share"] = meter.Share(allocatingFrames);
    state.counters["sliding_share"] = meter.Share(slidingFrames);
    orvo::UIManager::Reset();
    orvo::BuiltInTemplates::Reset();
    orvo::CurrencyPanel::ResetDelegates();
    orvo::DataManager::Reset();
    engine::Prefs::Reset();
}
BENCHMARK(BM_HouseViewFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

