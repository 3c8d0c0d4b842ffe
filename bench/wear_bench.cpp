// Wearing items the heroine has worn before: an outfit, its variant, a hair style with its colours and a
// makeup look, all from the rig's cache. Time per wear against the 16.67 ms frame, and heap allocations
// per wear (the goal is none). Global operator new is replaced in this binary to count them.
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Resources.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/core/data/DataManager.h"
#include "game/dressup/ClothChangingController.h"
#include "game/dressup/templates/HeroineRigTemplate.h"
#include "game/dressup/templates/WearableTemplates.h"

#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace orvo;

void BM_WearLoadedItem(benchmark::State& state) {
    engine::Resources::SetRoot(ORVO_SOURCE_DIR "/content");
    engine::Runtime runtime;
    engine::AssetCatalogue catalogue;
    DataManager::_playerData = PlayerData{};
    DataManager::_allConfig.clothChangingData = engine::Resources::Load<ClothChangingData>("Datas/Cloth Changing Data");
    for (const std::string key : {"suit1", "suit2", "body1", "body2", "hair_005", "hair_010"}) {
        catalogue.RegisterTemplate(key, [key]() -> engine::Object& {
            engine::ResourceFile file(engine::Resources::Root(), "dressup/wearables/" + key + ".json");
            return BuildWearableTemplate(file.ReadJson(file.Name()), file);
        });
    }
    engine::Object& rig = BuildHeroineRig(engine::Object::Create("Main Scene"));
    auto& applier = *rig.GetComponent<ClothChangingController>();
    const engine::Color red{1, 0, 0, 1};
    const engine::Color blue{0, 0, 1, 1};
    const RefreshMakeup makeup(1.0f, engine::Texture::Named("Eye_Blue"), red, blue, red, blue);
    const auto wear = [&](int step) {
        switch (step % 4) {
            case 0: applier.Outfit("suit2", ""); break;
            case 1: applier.Outfit("suit1", "suit1_red"); break;
            case 2: applier.Haircut(step % 8 == 2 ? "hair_010" : "hair_005", red, blue); break;
            default: applier.Makeup(makeup); break;
        }
    };
    runtime.Tick(1.0f / 60.0f);  // the rig starts
    for (int i = 0; i < 16; ++i) wear(i);
    for (int i = 0; i < 10; ++i) runtime.Tick(1.0f / 60.0f);  // every first wear has loaded
    for (int i = 0; i < 16; ++i) wear(i);

    const long long before = counting::AllocationCount();
    int step = 0;
    for (auto _ : state) wear(step++);
    state.counters["allocs_per_wear"] =
        static_cast<double>(counting::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["share_of_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 0.016667, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    DataManager::_allConfig.clothChangingData = ClothChangingData{};
}
BENCHMARK(BM_WearLoadedItem);

}  // namespace
