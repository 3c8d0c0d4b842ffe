#pragma once
// A node of a node graph: a type name, a stable id, and named input and output ports.
//
// Node kinds derive from Node and declare their ports in their constructor (AddInput/AddOutput); the
// port set is fixed from then on. Connections live on output ports, in the order they were made, and
// point at an input port of another node of the same graph. Input ports keep no list of their own.
//
// A node belongs to exactly one Graph, which owns it and never moves it, so a Connection's node pointer
// stays valid for as long as the graph lives.
#include "engine/storage/Json.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::graph {

class Node;

enum class PortDirection { Input, Output };

// The far end of a connection: a node of the same graph and the name of one of its input ports.
struct Connection {
    const Node* node = nullptr;
    std::string port;
};

class Port {
public:
    Port(std::string name, PortDirection direction) : name_(std::move(name)), direction_(direction) {}

    const std::string& Name() const { return name_; }
    PortDirection Direction() const { return direction_; }
    bool IsInput() const { return direction_ == PortDirection::Input; }
    bool IsOutput() const { return direction_ == PortDirection::Output; }

    // Output ports: the connections in the order they were made (that order breaks ties). Input
    // ports: always empty.
    const std::vector<Connection>& Connections() const { return connections_; }
    bool IsConnected() const { return !connections_.empty(); }

private:
    friend class Graph;
    std::string name_;
    PortDirection direction_;
    std::vector<Connection> connections_;
};

class Node {
public:
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Identity.
    const std::string& TypeName() const { return typeName_; }  // the registry key of the node's kind
    const std::string& Id() const { return id_; }              // unique within its graph; given when added

    // Ports, in declaration order.
    const std::vector<Port>& Ports() const { return ports_; }
    const Port* GetPort(std::string_view name) const;  // none when the node has no such port
    const Port* GetInputPort(std::string_view name) const;
    const Port* GetOutputPort(std::string_view name) const;

    // The value a port yields when asked; none (JSON null) unless a node kind computes one.
    virtual json::Json GetValue(const Port& port) const;

protected:
    explicit Node(std::string typeName) : typeName_(std::move(typeName)) {}
    // For the constructors of node kinds only.
    void AddInput(std::string name);
    void AddOutput(std::string name);

private:
    friend class Graph;
    Port* MutablePort(std::string_view name);

    std::string typeName_;
    std::string id_;
    std::vector<Port> ports_;
};

}  // namespace engine::graph
