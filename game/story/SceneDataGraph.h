#pragma once
// A drama's episode graph: one entry node leading to the first episode, and one node per episode whose
// output connections lead to the possible next episodes.
//
// Node order decides every lookup by episode name (the first episode node with that name wins) and
// which entry node counts (the first). Connection order on "_output" decides ties when the story moves
// on by branch label. Neither node kind yields a value on its ports.
//
// Graph files (the drama catalogue names one per drama) use the engine's graph document with the two
// node kinds below; an episode node carries its record under "sceneData":
//
//     {"nodes": [
//        {"id": "start", "type": "StartSceneNode", "outputs": {"_output": [{"node": "Ep01", "port": "_input"}]}},
//        {"id": "Ep01", "type": "SceneDataNode",
//         "sceneData": {"plotBranch": 0, "episode": "Ep01", "episodeNumber": 1, ...},
//         "outputs": {"_output": [{"node": "Ep02", "port": "_input"}]}}
//     ]}
#include "engine/graph/Graph.h"
#include "engine/storage/Json.h"
#include "game/story/SceneData.h"

#include <memory>
#include <string>

namespace orvo {

// The entry node; the node at the far end of its first "_output" connection is the first episode.
class StartSceneNode : public engine::graph::Node {
public:
    static constexpr const char* kTypeName = "StartSceneNode";
    static constexpr const char* kOutput = "_output";

    StartSceneNode();
    const engine::graph::Port& Output() const { return *GetOutputPort(kOutput); }
};

// One episode.
class SceneDataNode : public engine::graph::Node {
public:
    static constexpr const char* kTypeName = "SceneDataNode";
    static constexpr const char* kInput = "_input";
    static constexpr const char* kOutput = "_output";

    SceneDataNode();
    explicit SceneDataNode(SceneData data);

    SceneData sceneData;

    const engine::graph::Port& Input() const { return *GetInputPort(kInput); }
    const engine::graph::Port& Output() const { return *GetOutputPort(kOutput); }
};

class SceneDataGraph : public engine::graph::Graph, public std::enable_shared_from_this<SceneDataGraph> {
public:
    // The first entry node in node order; none when the graph has none.
    const StartSceneNode* FirstStartNode() const;
    // The first episode node whose episode name equals `episode`; none when there is none.
    const SceneDataNode* FindEpisode(const std::string& episode) const;
    // The far end of the first connection of an entry node's "_output", when it is an episode node.
    static const SceneDataNode* FirstEpisodeOf(const StartSceneNode& start);

    // A graph from its file. Beyond the graph document's own checks, a drama's graph must have exactly
    // one entry node, connected to an episode, and every episode node a well-formed "sceneData" with a
    // branch label A to D. Throws engine::ContentError naming `file` and the fault.
    static std::shared_ptr<SceneDataGraph> FromJson(const engine::json::Json& document, const std::string& file);
};

}  // namespace orvo
