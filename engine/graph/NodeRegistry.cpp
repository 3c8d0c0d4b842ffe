/*
 * Turns a JSON document into a graph in two passes over the same array: the first makes and adds
 * the nodes, the second links their ports. The second pass relies on entry i having become node i.
 * Loading stops with an exception at the first fault, and nodes or links added before it stay in
 * the graph, so a graph whose load failed is only partly filled.
 */
#include "engine/graph/NodeRegistry.h"

#include <stdexcept>

namespace engine::graph {
namespace {

// An entry without a usable id is named by its zero-based position: the third entry becomes "node
// #2". The end() value for a non-object is only a placeholder; the is_object test below keeps it
// from being used.
std::string NodeLabel(const json::Json& node, std::size_t index) {
    auto id = node.is_object() ? node.find("id") : node.end();
    if (node.is_object() && id != node.end() && id->is_string() && !id->get_ref<const std::string&>().empty())
        return "node '" + id->get<std::string>() + "'";
    return "node #" + std::to_string(index);
}

// The result points into the JSON value and lives only as long as that value does. `object` must
// be a JSON object, which callers check first.
const std::string* StringMember(const json::Json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_string()) return nullptr;
    return &it->get_ref<const std::string&>();
}

[[noreturn]] void Fail(const std::string& file, const std::string& what) { throw ContentError(file, what); }

}  // namespace

void NodeRegistry::Register(std::string typeName, Factory factory) {
    factories_[std::move(typeName)] = std::move(factory);
}

bool NodeRegistry::Knows(std::string_view typeName) const { return factories_.find(typeName) != factories_.end(); }

void NodeRegistry::Load(Graph& graph, const json::Json& document, const std::string& file) const {
    // Fail never returns, so the lines after each call may rely on the condition just tested, such
    // as a non-null id.
    auto fail = [&file](const std::string& what) { Fail(file, what); };
    if (graph.NodeCount() != 0) throw std::invalid_argument("graph: load into a graph that already has nodes");
    if (!document.is_object()) fail("expected an object with a \"nodes\" array");
    auto nodes = document.find("nodes");
    if (nodes == document.end() || !nodes->is_array()) fail("expected an object with a \"nodes\" array");

    // First every node, so that connections may point forwards.
    std::size_t index = 0;
    for (const json::Json& entry : *nodes) {
        const std::string label = NodeLabel(entry, index++);
        if (!entry.is_object()) fail(label + ": expected an object");
        const std::string* id = StringMember(entry, "id");
        if (!id || id->empty()) fail(label + ": needs a non-empty text \"id\"");
        const std::string* type = StringMember(entry, "type");
        if (!type) fail(label + ": needs a text \"type\"");
        auto factory = factories_.find(*type);
        if (factory == factories_.end()) fail(label + ": unknown node type '" + *type + "'");
        if (graph.FindNode(*id)) fail(label + ": duplicate id");
        std::unique_ptr<Node> node;
        // Only JsonError gets the file and entry label added; other exceptions from a factory pass
        // through unchanged.
        try {
            node = factory->second(entry);
        } catch (const json::JsonError& e) {
            fail(label + ": " + e.what());
        }
        if (!node) fail(label + ": its factory made no node");
        graph.AddNode(std::move(node), *id);
    }

    // Then the connections, port by port, in the order given.
    index = 0;
    for (const json::Json& entry : *nodes) {
        // The graph began empty and each entry added exactly one node, so the index fits both
        // lists. Entries are also known to be objects by now, which makes the find below valid.
        const Node& from = *graph.Nodes()[index];
        const std::string label = NodeLabel(entry, index++);
        auto outputs = entry.find("outputs");
        if (outputs == entry.end()) continue;
        if (!outputs->is_object()) fail(label + ": \"outputs\" must map port names to connection lists");
        for (const auto& [portName, list] : outputs->items()) {
            if (!from.GetOutputPort(portName)) fail(label + ": no output port '" + portName + "'");
            if (!list.is_array()) fail(label + ": the connections of '" + portName + "' must be an array");
            std::size_t k = 0;
            for (const json::Json& c : list) {
                const std::string* target = c.is_object() ? StringMember(c, "node") : nullptr;
                const std::string* port = c.is_object() ? StringMember(c, "port") : nullptr;
                if (!target || !port)
                    fail(label + ": connection #" + std::to_string(k) + " of '" + portName +
                         "' needs a text \"node\" and a text \"port\"");
                ++k;
                const Node* to = graph.FindNode(*target);
                if (!to) fail(label + ": connection to missing node '" + *target + "'");
                // Checked here so that the fault is reported as ContentError; Connect would throw
                // invalid_argument for it.
                if (!to->GetInputPort(*port))
                    fail(label + ": connection to missing input port '" + *port + "' of node '" + *target + "'");
                graph.Connect(from, portName, *to, *port);
            }
        }
    }
}

}  // namespace engine::graph
