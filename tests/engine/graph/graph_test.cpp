#include "engine/graph/Graph.h"
#include "engine/graph/NodeRegistry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::ContentError;
using engine::graph::Graph;
using engine::graph::Node;
using engine::graph::NodeRegistry;
using engine::json::Json;

// Two small node kinds: a source with one output, and a step with an input, two outputs and a datum.
class Source : public Node {
public:
    Source() : Node("Source") { AddOutput("out"); }
};

class Step : public Node {
public:
    explicit Step(int w = 0) : Node("Step"), weight(w) {
        AddInput("in");
        AddOutput("out");
        AddOutput("alt");
    }
    int weight;
};

NodeRegistry TestRegistry() {
    NodeRegistry r;
    r.Register("Source", [](const Json&) { return std::make_unique<Source>(); });
    r.Register("Step", [](const Json& j) {
        auto w = j.find("weight");
        if (w != j.end() && !w->is_number_integer()) throw engine::json::JsonError("member 'weight': expected an integer");
        return std::make_unique<Step>(w == j.end() ? 0 : w->get<int>());
    });
    return r;
}

std::vector<std::string> Targets(const Node& node, const char* port) {
    std::vector<std::string> ids;
    for (const auto& c : node.GetOutputPort(port)->Connections()) ids.push_back(c.node->Id() + "." + c.port);
    return ids;
}

TEST(GraphInCode, KeepsNodeAndConnectionOrderAndRejectsFaults) {
    Graph g;
    auto& s = g.AddNode<Source>("s");
    auto& b = g.AddNode<Step>("b", 2);
    auto& a = g.AddNode<Step>("a", 1);
    g.Connect(s, "out", b, "in");
    g.Connect(s, "out", a, "in");
    g.Connect(a, "alt", b, "in");

    ASSERT_EQ(g.NodeCount(), 3u);
    EXPECT_EQ(g.Nodes()[0]->Id(), "s");
    EXPECT_EQ(g.Nodes()[2]->Id(), "a");
    EXPECT_EQ(Targets(s, "out"), (std::vector<std::string>{"b.in", "a.in"}));
    EXPECT_EQ(Targets(a, "alt"), (std::vector<std::string>{"b.in"}));
    EXPECT_FALSE(a.GetOutputPort("out")->IsConnected());
    EXPECT_TRUE(b.GetInputPort("in")->Connections().empty());  // inputs keep no list
    EXPECT_EQ(g.FindNode("a"), &a);
    EXPECT_EQ(g.FindNode("zz"), nullptr);
    EXPECT_TRUE(s.GetValue(*s.GetOutputPort("out")).is_null());
    EXPECT_EQ(b.GetInputPort("out"), nullptr);  // an output is not an input

    EXPECT_THROW(g.AddNode<Source>("s"), std::invalid_argument);
    EXPECT_THROW(g.AddNode<Source>(""), std::invalid_argument);
    EXPECT_THROW(g.Connect(s, "nope", a, "in"), std::invalid_argument);
    EXPECT_THROW(g.Connect(s, "out", a, "out"), std::invalid_argument);
    EXPECT_THROW(g.Connect(a, "in", b, "in"), std::invalid_argument);  // an input cannot start one
    Graph other;
    auto& stranger = other.AddNode<Step>("x");
    EXPECT_THROW(g.Connect(s, "out", stranger, "in"), std::invalid_argument);
    EXPECT_EQ(g.NodeCount(), 3u);
}

TEST(GraphLoad, KeepsStoredOrderAndAllowsForwardReferences) {
    Json doc = Json::parse(R"({"nodes": [
        {"id": "s", "type": "Source", "outputs": {"out": [{"node": "b", "port": "in"}, {"node": "a", "port": "in"}]}},
        {"id": "b", "type": "Step", "weight": 7, "outputs": {"alt": [{"node": "a", "port": "in"}], "out": []}},
        {"id": "a", "type": "Step", "outputs": {"out": [{"node": "a", "port": "in"}]}, "unknown": 1}
    ]})");
    Graph g;
    TestRegistry().Load(g, doc, "g.json");
    ASSERT_EQ(g.NodeCount(), 3u);
    EXPECT_EQ(g.Nodes()[1]->Id(), "b");
    EXPECT_EQ(g.Nodes()[1]->TypeName(), "Step");
    EXPECT_EQ(dynamic_cast<const Step&>(*g.Nodes()[1]).weight, 7);
    EXPECT_EQ(Targets(*g.Nodes()[0], "out"), (std::vector<std::string>{"b.in", "a.in"}));
    EXPECT_EQ(Targets(*g.Nodes()[1], "alt"), (std::vector<std::string>{"a.in"}));
    EXPECT_EQ(Targets(*g.Nodes()[2], "out"), (std::vector<std::string>{"a.in"}));  // a loop is a graph too
}

struct BadGraph {
    const char* name;
    const char* text;
    const char* fault;  // part of the message
};

class GraphLoadFaults : public ::testing::TestWithParam<BadGraph> {};

TEST_P(GraphLoadFaults, NameTheFileAndTheNode) {
    const BadGraph& c = GetParam();
    Graph g;
    try {
        TestRegistry().Load(g, Json::parse(c.text), "graphs/bad.json");
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.File(), "graphs/bad.json");
        EXPECT_NE(e.Fault().find(c.fault), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GraphLoadFaults,
    ::testing::Values(
        BadGraph{"NotAnObject", "[]", "\"nodes\" array"},
        BadGraph{"NodesNotAList", R"({"nodes": {}})", "\"nodes\" array"},
        BadGraph{"NodeNotAnObject", R"({"nodes": [3]})", "node #0: expected an object"},
        BadGraph{"NoId", R"({"nodes": [{"type": "Source"}]})", "node #0: needs a non-empty text \"id\""},
        BadGraph{"NoType", R"({"nodes": [{"id": "s"}]})", "node 's': needs a text \"type\""},
        BadGraph{"UnknownType", R"({"nodes": [{"id": "s", "type": "Sorce"}]})", "node 's': unknown node type 'Sorce'"},
        BadGraph{"DuplicateId", R"({"nodes": [{"id": "s", "type": "Source"}, {"id": "s", "type": "Step"}]})",
                 "node 's': duplicate id"},
        BadGraph{"BadNodeData", R"({"nodes": [{"id": "b", "type": "Step", "weight": "heavy"}]})",
                 "node 'b': member 'weight': expected an integer"},
        BadGraph{"MissingNode", R"({"nodes": [{"id": "s", "type": "Source", "outputs": {"out": [{"node": "x", "port": "in"}]}}]})",
                 "node 's': connection to missing node 'x'"},
        BadGraph{"MissingPort", R"({"nodes": [{"id": "s", "type": "Source", "outputs": {"out": [{"node": "b", "port": "inn"}]}},
                                              {"id": "b", "type": "Step"}]})",
                 "node 's': connection to missing input port 'inn' of node 'b'"},
        BadGraph{"ToAnOutput", R"({"nodes": [{"id": "s", "type": "Source", "outputs": {"out": [{"node": "b", "port": "out"}]}},
                                             {"id": "b", "type": "Step"}]})",
                 "missing input port 'out'"},
        BadGraph{"UnknownOutput", R"({"nodes": [{"id": "b", "type": "Step", "outputs": {"in": []}}]})",
                 "node 'b': no output port 'in'"},
        BadGraph{"OutputsNotAnObject", R"({"nodes": [{"id": "b", "type": "Step", "outputs": []}]})", "\"outputs\""},
        BadGraph{"ConnectionsNotAList", R"({"nodes": [{"id": "b", "type": "Step", "outputs": {"out": {}}}]})",
                 "connections of 'out' must be an array"},
        BadGraph{"ConnectionWithoutPort", R"({"nodes": [{"id": "b", "type": "Step", "outputs": {"out": [{"node": "b"}]}}]})",
                 "connection #0 of 'out'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
