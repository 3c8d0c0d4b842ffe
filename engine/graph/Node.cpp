/*
 * Looks ports up by name in declaration order, where the first match wins. Names have to be unique
 * across both directions: if an input and a later output share one, GetOutputPort finds the input
 * first and returns null.
 */
#include "engine/graph/Node.h"

namespace engine::graph {

const Port* Node::GetPort(std::string_view name) const {
    for (const Port& p : ports_) {
        if (p.Name() == name) return &p;
    }
    return nullptr;
}

const Port* Node::GetInputPort(std::string_view name) const {
    const Port* p = GetPort(name);
    return p && p->IsInput() ? p : nullptr;
}

const Port* Node::GetOutputPort(std::string_view name) const {
    const Port* p = GetPort(name);
    return p && p->IsOutput() ? p : nullptr;
}

json::Json Node::GetValue(const Port&) const { return json::Json(nullptr); }

// Growing ports_ may move its elements, so a Port pointer taken earlier can dangle after this.
void Node::AddInput(std::string name) { ports_.emplace_back(std::move(name), PortDirection::Input); }

void Node::AddOutput(std::string name) { ports_.emplace_back(std::move(name), PortDirection::Output); }

Port* Node::MutablePort(std::string_view name) {
    for (Port& p : ports_) {
        if (p.Name() == name) return &p;
    }
    return nullptr;
}

}  // namespace engine::graph
