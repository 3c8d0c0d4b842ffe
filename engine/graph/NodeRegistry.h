#pragma once
// Loading node graphs from JSON: a registry of node factories keyed by type name.
//
// The game registers its node kinds; the loader walks the document, makes each node through the
// factory of its "type", then joins the connections. A graph document:
//
//     {"nodes": [
//        {"id": "start", "type": "StartSceneNode",
//         "outputs": {"_output": [{"node": "Ep01", "port": "_input"}]}},
//        {"id": "Ep01", "type": "SceneDataNode", "sceneData": {...}}
//     ]}
//
// - "nodes" lists the nodes in graph order; "id" is a non-empty text unique within the graph; "type"
//   is a registered type name. Every other member of a node object is the node kind's own data, read
//   by its factory.
// - "outputs" (optional) maps output port names to their connections, each {"node": id, "port": name}
//   naming an input port of a node of the same document, in the order the connections are made.
//
// Any fault - a document of the wrong shape, an unknown type, a duplicate id, node data its factory
// rejects, a connection to a missing node or port - throws ContentError naming the file and the node.
#include "engine/assets/ContentError.h"
#include "engine/graph/Graph.h"
#include "engine/storage/Json.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine::graph {

class NodeRegistry {
public:
    // Makes a node of one kind from its JSON object. Reports bad node data by throwing json::JsonError
    // (the loader adds the file and the node to the message).
    using Factory = std::function<std::unique_ptr<Node>(const json::Json& node)>;

    // Registers (or replaces) the factory of a type name.
    void Register(std::string typeName, Factory factory);
    bool Knows(std::string_view typeName) const;

    // Fills `graph`, which must be empty, from `document`; `file` names the document in errors.
    void Load(Graph& graph, const json::Json& document, const std::string& file) const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine::graph
