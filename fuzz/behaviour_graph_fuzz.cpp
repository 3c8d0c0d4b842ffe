// Bytes as a behaviour-graph file (the cat's graph, home/cat-graph.json): the loader either gives a graph
// whose machine starts and ticks on a blackboard, or refuses the file with engine::ContentError naming
// it. Anything else escaping is a fault.
#include "engine/assets/ContentError.h"
#include "engine/behaviour/BehaviourGraph.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/home/cat/graph/CatGraphTasks.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const bool registered = [] {
        orvo::KeepCat::RegisterCatGraph();
        return true;
    }();
    (void)registered;
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    std::shared_ptr<const engine::GraphAsset> graph;
    try {
        graph = engine::GraphAsset::ParseText(text, "home/cat-graph.json");
    } catch (const engine::ContentError& error) {
        if (error.File() != "home/cat-graph.json") std::abort();
        return 0;
    }
    if (graph == nullptr || graph->stateCount() == 0) std::abort();
    // A graph that loads runs: on an object without the cat's components its bindings stay unbound.
    engine::Runtime runtime;
    engine::Object& agent = engine::Object::Create("agent");
    auto& owner = agent.AddComponent<engine::GraphOwner>();
    owner.graph = graph;
    for (int frame = 0; frame < 8; ++frame) runtime.Tick(0.25f);
    return 0;
}
