/*
 * Loads a drama's episode graph from JSON and answers lookups in it. FromJson lets the registry
 * build the nodes by type name, then insists on a single entry node whose first connection leads
 * to an episode. FirstStartNode and FindEpisode scan the nodes in order, so the first match wins,
 * and they return null when there is none.
 */
#include "game/story/SceneDataGraph.h"

#include "engine/assets/ContentError.h"
#include "engine/graph/NodeRegistry.h"

namespace orvo {
namespace {

std::unique_ptr<engine::graph::Node> MakeStartNode(const engine::json::Json&) {
    return std::make_unique<StartSceneNode>();
}

std::unique_ptr<engine::graph::Node> MakeSceneDataNode(const engine::json::Json& node) {
    auto data = node.find("sceneData");
    if (data == node.end() || !data->is_object()) throw engine::json::JsonError("needs an object \"sceneData\"");
    SceneData scene;
    try {
        engine::json::FromJson(*data, scene);
    } catch (const engine::json::JsonError& e) {
        // Puts the member's name in front, so that an error from inside the nested object still
        // tells where it arose.
        throw engine::json::JsonError(std::string("sceneData ") + e.what());
    }
    // Stored labels outside A..D would never match a move; content like that is a typo.
    const int branch = static_cast<int>(scene.plotBranch);
    if (branch < static_cast<int>(PlotBranch::A) || branch > static_cast<int>(PlotBranch::D))
        throw engine::json::JsonError("sceneData member 'plotBranch': expected 0 to 3 (A to D), got " +
                                      std::to_string(branch));
    return std::make_unique<SceneDataNode>(std::move(scene));
}

const engine::graph::NodeRegistry& Registry() {
    // Filled on first use and then shared by later loads; a function-local static is initialised
    // once even if several threads arrive together.
    static const engine::graph::NodeRegistry registry = [] {
        engine::graph::NodeRegistry r;
        r.Register(StartSceneNode::kTypeName, MakeStartNode);
        r.Register(SceneDataNode::kTypeName, MakeSceneDataNode);
        return r;
    }();
    return registry;
}

}  // namespace

StartSceneNode::StartSceneNode() : Node(kTypeName) { AddOutput(kOutput); }

// Delegates to the constructor below, so the ports are added in one place.
SceneDataNode::SceneDataNode() : SceneDataNode(SceneData{}) {}

SceneDataNode::SceneDataNode(SceneData data) : Node(kTypeName), sceneData(std::move(data)) {
    AddInput(kInput);
    AddOutput(kOutput);
}

const StartSceneNode* SceneDataGraph::FirstStartNode() const {
    for (const auto& node : Nodes()) {
        if (auto* start = dynamic_cast<const StartSceneNode*>(node.get())) return start;
    }
    return nullptr;
}

const SceneDataNode* SceneDataGraph::FindEpisode(const std::string& episode) const {
    for (const auto& node : Nodes()) {
        // The cast gives null for an entry node, which the test below then skips.
        auto* scene = dynamic_cast<const SceneDataNode*>(node.get());
        if (scene && scene->sceneData.episode == episode) return scene;
    }
    return nullptr;
}

const SceneDataNode* SceneDataGraph::FirstEpisodeOf(const StartSceneNode& start) {
    const auto& connections = start.Output().Connections();
    // Further connections are ignored. An unconnected output and a first connection to something
    // other than an episode both give null, so FromJson reports them with the same message.
    if (connections.empty()) return nullptr;
    return dynamic_cast<const SceneDataNode*>(connections.front().node);
}

std::shared_ptr<SceneDataGraph> SceneDataGraph::FromJson(const engine::json::Json& document, const std::string& file) {
    auto graph = std::make_shared<SceneDataGraph>();
    Registry().Load(*graph, document, file);

    // Only the first entry node ever counts; a second one is dead content, and none leaves the drama
    // without a first episode.
    std::size_t entries = 0;
    for (const auto& node : graph->Nodes()) {
        if (dynamic_cast<const StartSceneNode*>(node.get())) ++entries;
    }
    if (entries != 1)
        throw engine::ContentError(file, "expected exactly one StartSceneNode, found " + std::to_string(entries));
    // The count above has ensured that there is an entry node to dereference.
    const StartSceneNode& start = *graph->FirstStartNode();
    if (!FirstEpisodeOf(start))
        throw engine::ContentError(file, "node '" + start.Id() + "': \"_output\" leads to no episode");
    return graph;
}

}  // namespace orvo
