#pragma once
// A node graph: an ordered list of nodes that it owns, joined by connections from output ports to
// input ports. Node order and connection order are kept exactly as built or loaded; callers use them
// to break ties ("the first node of that kind", "the first matching connection").
//
// Build one in code with AddNode and Connect, or load one from JSON through a NodeRegistry. Faults in
// code (a taken id, a missing port, a node of another graph) throw std::invalid_argument; faults in
// content are reported by the loader as ContentError.
#include "engine/graph/Node.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::graph {

class Graph {
public:
    Graph() = default;
    virtual ~Graph() = default;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    // Nodes in graph order.
    const std::vector<std::unique_ptr<Node>>& Nodes() const { return nodes_; }
    std::size_t NodeCount() const { return nodes_.size(); }
    // The node with that id; none when there is no such node.
    const Node* FindNode(std::string_view id) const;
    // Whether `node` is one of this graph's nodes.
    bool Owns(const Node& node) const;

    // Appends a node under `id` (unique, not empty) and returns it.
    Node& AddNode(std::unique_ptr<Node> node, std::string id);
    template <class T, class... Args>
    T& AddNode(std::string id, Args&&... args) {
        static_assert(std::is_base_of_v<Node, T>, "graph nodes derive from engine::graph::Node");
        auto node = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *node;
        AddNode(std::move(node), std::move(id));
        return ref;
    }

    // Appends a connection from an output port of `from` to an input port of `to`, both of this graph.
    void Connect(const Node& from, std::string_view outputPort, const Node& to, std::string_view inputPort);

private:
    std::vector<std::unique_ptr<Node>> nodes_;
};

}  // namespace engine::graph
