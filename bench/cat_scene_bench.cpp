// A frame of the cat scene while its graph ticks, a feeding sequence eats in step with its timeline and
// a finger held on the cat raycasts through the main camera each frame. Time per frame against the
// 16.67 ms frame, and heap allocations per frame (the goal is none). Global operator new is replaced in
// this binary to count them.
#include "engine/assets/Resources.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "game/core/data/DataManager.h"
#include "game/home/cat/KeepCat_Cat.h"
#include "game/home/templates/KeepCatTemplate.h"

#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orvo;

void BM_CatSceneFrame(benchmark::State& state) {
    engine::Resources::SetRoot(ORVO_SOURCE_DIR "/content");
    engine::Runtime runtime;
    DataManager::_playerData = PlayerData{};
    KeepCatData& saved = DataManager::_playerData.keepCatData;
    saved.isAdoptCat = saved.isOnceMore = true;
    saved.bowl = "bowl1";
    saved.catNest = "nest1";
    saved.shelf = "shelf1";
    engine::Object::Create("Camera Brain").AddComponent<engine::CameraBrain>();
    auto& cat = *engine::Object::Instantiate(BuildKeepCatTemplate()).GetComponent<KeepCat::KeepCat_Cat>();
    cat.Init();
    cat.Play();
    cat.CatEnter(nullptr);
    for (int i = 0; i < 240; ++i) runtime.Tick(1.0f / 60.0f);  // the cat has come in
    engine::Input::Main().forwardToEventSystem = false;
    engine::Input::Main().BeginTouch(0, engine::Vec2{540, 960});

    long long allocations = 0;
    long long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new feeding now and then: laying the food allocates, eating it must not.
        const bool feeding = frames % 900 == 0;
        if (feeding) cat.CatFeedingCallback.Invoke("catfood1", nullptr);
        state.ResumeTiming();
        const long long before = counting::AllocationCount();
        runtime.Tick(1.0f / 60.0f);
        if (!feeding && frames % 900 > 60) allocations += counting::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["share_of_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 0.016667, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CatSceneFrame);

}  // namespace
