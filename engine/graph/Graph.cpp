/*
 * Stores nodes in a flat list and searches it linearly, by id in FindNode and by address in Owns.
 * AddNode and Connect check their arguments before they change anything, so a rejected call leaves
 * the graph as it was.
 */
#include "engine/graph/Graph.h"

#include <stdexcept>

namespace engine::graph {

const Node* Graph::FindNode(std::string_view id) const {
    for (const auto& n : nodes_) {
        if (n->Id() == id) return n.get();
    }
    return nullptr;
}

bool Graph::Owns(const Node& node) const {
    for (const auto& n : nodes_) {
        if (n.get() == &node) return true;
    }
    return false;
}

Node& Graph::AddNode(std::unique_ptr<Node> node, std::string id) {
    if (!node) throw std::invalid_argument("graph: no node given");
    if (id.empty()) throw std::invalid_argument("graph: a node needs an id");
    if (FindNode(id)) throw std::invalid_argument("graph: duplicate node id '" + id + "'");
    node->id_ = std::move(id);
    nodes_.push_back(std::move(node));
    return *nodes_.back();
}

void Graph::Connect(const Node& from, std::string_view outputPort, const Node& to, std::string_view inputPort) {
    if (!Owns(from) || !Owns(to)) throw std::invalid_argument("graph: connection between nodes of another graph");
    // The graph owns its nodes, so it may change their ports.
    Node& source = const_cast<Node&>(from);
    Port* out = source.MutablePort(outputPort);
    if (!out || !out->IsOutput())
        throw std::invalid_argument("graph: node '" + from.Id() + "' has no output port '" + std::string(outputPort) + "'");
    if (!to.GetInputPort(inputPort))
        throw std::invalid_argument("graph: node '" + to.Id() + "' has no input port '" + std::string(inputPort) + "'");
    // Only the output side records the link. Storing the address works because growth of nodes_
    // moves its unique_ptrs and not the nodes. A repeated call adds a second, identical entry.
    out->connections_.push_back(Connection{&to, std::string(inputPort)});
}

}  // namespace engine::graph
