/*
 * Checks the drama catalogue from three sides: lookups on small hand-built graphs, the content
 * bundled with the game, and broken files that must stop a load. Lookup tests compare returned
 * pointers and captured log lines. The other two groups point the process-wide resource root at
 * their own folder in SetUp and restore it in TearDown, so that later tests find the old root.
 * Bundled content is also played through SceneLoading until the drama starts over, while broken
 * content is written to a temporary folder and judged by the file and message of the thrown
 * ContentError.
 */
#include "StoryFixture.h"

#include "engine/assets/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

namespace orvo::testing {
namespace {

using engine::ContentError;
using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;

// start -> Ep01 -> Ep02
std::shared_ptr<SceneDataGraph> TwoEpisodes(const std::string& first = "Ep01") {
    // The name of the first episode can be changed so that two dramas with the same title can
    // still be told apart by their graphs.
    return GraphBuilder().Start().Episode(first).Episode("Ep02").Link("start", first).Link(first, "Ep02").Build();
}

using DramaLookups = StoryTest;

TEST_F(DramaLookups, FirstItemOfANameWinsAndAMissingNameLogs) {
    DramaObjectArrayData data;
    data.deamaObjectArray.push_back(Drama("Tessaron", TwoEpisodes("First")));
    data.deamaObjectArray.push_back(Drama("Tessaron", TwoEpisodes("Second")));
    data.deamaObjectArray.back().rewardInterval = 9;

    // Both items are called "Tessaron". The search settles on the first one and does not go on to
    // the next, so episode "Second", which exists in the other item's graph alone, is not found
    // below.
    EXPECT_EQ(data.GetDramaObjectItem("Tessaron"), &data.deamaObjectArray[0]);
    EXPECT_EQ(data.GetDramaNameTree("Tessaron"), data.deamaObjectArray[0].dramaNameTree.get());
    EXPECT_EQ(data.GetDramaObject("Tessaron", "Second"), nullptr);
    EXPECT_NE(data.GetDramaObject("Tessaron", "First"), nullptr);

    // Capturing starts here so that the counts cover the two failing lookups and nothing before
    // them. Both methods log the same text with the name they were asked for.
    LogCapture log;
    EXPECT_EQ(data.GetDramaObjectItem("tessaron"), nullptr);  // case-sensitive
    EXPECT_EQ(data.GetDramaNameTree("Nowhere"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "获取剧情场景名称集合失败，剧情名为:tessaron"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "获取剧情场景名称集合失败，剧情名为:Nowhere"), 1u);
}

TEST_F(DramaLookups, DefaultsOfANewItem) {
    DramaObjectArrayData data;
    // The item is already in the array when AddQuestion returns, so item must not be used after
    // Clear.
    DramaObjectItem& item = data.AddQuestion();
    EXPECT_EQ(item.rewardInterval, 4);
    EXPECT_EQ(item.rewardGemCount, 3);
    EXPECT_EQ(item.unlockLevel, 18);
    EXPECT_EQ(item.DecoLevel, 20);
    EXPECT_EQ(item.CatLevel, 21);
    EXPECT_EQ(data.deamaObjectArray.size(), 1u);
    data.Clear();
    EXPECT_TRUE(data.deamaObjectArray.empty());
}

TEST_F(DramaLookups, EditorLookupOfAnEpisodeLogsEachOutcome) {
    DramaObjectArrayData data;
    data.deamaObjectArray.push_back(Drama("Tessaron", TwoEpisodes()));
    LogCapture log;
    const SceneData* found = data.GetDramaObject("Tessaron", "Ep02");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->episode, "Ep02");
    // A hit is logged at Error level as well, so an error line from this lookup does not by itself
    // mean that it failed.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "找到创建物体！"));
    EXPECT_EQ(data.GetDramaObject("Tessaron", "Ep07"), nullptr);
    // The message for a missing episode carries the drama's name, not the episode's; a missing
    // drama has its own text.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "未找到场景物体：Tessaron"));
    EXPECT_EQ(data.GetDramaObject("Velkane", "Ep01"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "未找到类似的剧情名：Velkane"));
}

// One row of the dependency lookup. The graph is a plain function pointer, so the lambdas in the
// table cannot capture anything, and the graph is built inside the test that uses it.
struct DependCase {
    const char* name;
    std::shared_ptr<SceneDataGraph> (*graph)();
    const char* episode;
    const char* expect;   // episode name, or nullptr for none
    bool expectLog;       // "未找到场景的依赖项：" + episode
};

class EpisodeDepend : public StoryTest, public ::testing::WithParamInterface<DependCase> {};

TEST_P(EpisodeDepend, FindsTheNamedEpisodeOrTheFirst) {
    const DependCase& c = GetParam();
    DramaObjectItem item = Drama("Tessaron", c.graph());
    LogCapture log;
    // The node belongs to the item's graph, so the item has to outlive it.
    const SceneDataNode* node = item.GetEpisodeDepend(c.episode);
    if (c.expect) {
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->sceneData.episode, c.expect);
    } else {
        EXPECT_EQ(node, nullptr);
    }
    // Compared with expectLog in both directions, so a row that expects no message fails if one
    // appears. The same text at Error level is ruled out for all rows.
    EXPECT_EQ(log.Contains(LogLevel::Info, std::string("未找到场景的依赖项：") + c.episode), c.expectLog);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "未找到场景的依赖项："));
}

// A known name is returned directly. An unknown one such as "V07" falls back to the episode behind
// the entry node, so TwoEpisodes gives "Ep01". The fallback can come up empty in two ways: with no
// entry node it logs, while with an entry node that has no connection it returns null silently.
INSTANTIATE_TEST_SUITE_P(
    Cases, EpisodeDepend,
    ::testing::Values(
        DependCase{"ByName", [] { return TwoEpisodes(); }, "Ep02", "Ep02", false},
        DependCase{"OtherDramasName", [] { return TwoEpisodes(); }, "V07", "Ep01", false},
        // The name lookup does not need an entry node; only the fallback does.
        DependCase{"NoEntryByName", [] { return GraphBuilder().Episode("Ep01").Build(); }, "Ep01", "Ep01", false},
        DependCase{"NoEntry", [] { return GraphBuilder().Episode("Ep01").Build(); }, "V07", nullptr, true},
        DependCase{"EntryWithoutConnection", [] { return GraphBuilder().Start().Episode("Ep01").Build(); }, "V07",
                   nullptr, false},
        DependCase{"FirstEntryCounts",
                   [] {
                       // Ep01 is added before Ep02, but the first entry, s1, leads to Ep02. The
                       // expected "Ep02" therefore shows that the order of the entry nodes
                       // decides, not the order of the episodes.
                       return GraphBuilder().Episode("Ep01").Episode("Ep02").Start("s1").Start("s2")
                           .Link("s1", "Ep02").Link("s2", "Ep01").Build();
                   },
                   "V07", "Ep02", false},
        DependCase{"FirstOfTwoSameNames",
                   [] {
                       auto g = GraphBuilder().Start().Episode("Ep01").Link("start", "Ep01").Build();
                       g->AddNode<SceneDataNode>("dup", Scene("Ep01", PlotBranch::B, 9));
                       return g;
                   },
                   "Ep01", "Ep01", false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the bundled content ----------------------------------------------------------------------

class BundledCatalogue : public StoryTest {
protected:
    // The old root is saved before it is replaced. ORVO_SOURCE_DIR must be a string literal, since
    // it is joined with "/content" at compile time.
    void SetUp() override {
        StoryTest::SetUp();
        previousRoot_ = Resources::Root();
        Resources::SetRoot(ORVO_SOURCE_DIR "/content");
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the root first, then the base class.
        Resources::SetRoot(previousRoot_);
        StoryTest::TearDown();
    }

private:
    std::filesystem::path previousRoot_;
};

TEST_F(BundledCatalogue, LoadsWithAPlayableDefaultDrama) {
    auto data = Resources::Load<DramaObjectArrayData>("Datas/Drama Object Data");
    // An assertion that ends the test, because front() further down needs a non-empty list.
    ASSERT_GE(data.deamaObjectArray.size(), 2u);
    const DramaObjectItem* tessaron = data.GetDramaObjectItem("Tessaron");
    const DramaObjectItem* velkane = data.GetDramaObjectItem("Velkane");
    ASSERT_NE(tessaron, nullptr);
    ASSERT_NE(velkane, nullptr);
    EXPECT_EQ(data.deamaObjectArray.front().dramaName, "Tessaron");
    EXPECT_FALSE(data.episodeDownloadDatas.empty());

    // The house, the cat and the story selection unlock within the bundled episodes.
    int maxNumber = 0;
    std::set<std::string> names;
    const SceneDataNode* closet = nullptr;
    for (const auto& node : tessaron->dramaNameTree->Nodes()) {
        // The graph also holds nodes that are not episodes, such as the entry; the cast gives null
        // for them and they are skipped.
        auto* scene = dynamic_cast<const SceneDataNode*>(node.get());
        if (!scene) continue;
        maxNumber = std::max(maxNumber, scene->sceneData.episodeNumber);
        // insert reports false for a name already seen. Names must be unique within a drama
        // because a lookup by name returns a single node.
        EXPECT_TRUE(names.insert(scene->sceneData.episode).second) << scene->sceneData.episode;
        if (scene->sceneData.isStartClothChanging) closet = scene;
    }
    EXPECT_GE(names.size(), 8u);
    // An unlock level above the highest episode number could not be reached by playing. An item
    // that kept the defaults 18, 20 and 21 would need an episode numbered at least 21.
    EXPECT_LE(tessaron->DecoLevel, maxNumber);
    EXPECT_LE(tessaron->CatLevel, maxNumber);
    EXPECT_LE(tessaron->unlockLevel, maxNumber);
    ASSERT_NE(closet, nullptr);
    // Ends the test if there is no requirement, since the next lines dereference the optional.
    ASSERT_TRUE(closet->sceneData.requirement.has_value());
    EXPECT_TRUE(closet->sceneData.requirement->isOutfit);
    EXPECT_EQ(closet->sceneData.requirement->outfit.suitType, OutfitSuitType::Formal);

    // A two-way branch: B first, then A.
    const SceneDataNode* ep03 = tessaron->dramaNameTree->FindEpisode("Ep03");
    ASSERT_NE(ep03, nullptr);
    const auto& out = ep03->Output().Connections();
    // The size is asserted before out[0] and out[1] are read. The casts below are to references,
    // so a connection to a node that is not an episode throws std::bad_cast and fails the test.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(dynamic_cast<const SceneDataNode&>(*out[0].node).sceneData.plotBranch, PlotBranch::B);
    EXPECT_EQ(dynamic_cast<const SceneDataNode&>(*out[1].node).sceneData.plotBranch, PlotBranch::A);

    int velkaneEpisodes = 0;
    // The comparison adds 1 for each episode node and 0 for any other.
    for (const auto& node : velkane->dramaNameTree->Nodes()) velkaneEpisodes += dynamic_cast<const SceneDataNode*>(node.get()) != nullptr;
    EXPECT_GE(velkaneEpisodes, 2);
}

// Both branches of the default drama reach its end, and the end starts it over.
TEST_F(BundledCatalogue, EveryBranchPlaysThroughToTheRestart) {
    for (PlotBranch atEp03 : {PlotBranch::A, PlotBranch::B}) {
        // Starts the second branch from a clean record; otherwise the first run's playDramas and
        // isRepeat would still be there.
        Fresh();
        DataManager::_allConfig.dramaObjectArray = Resources::Load<DramaObjectArrayData>("Datas/Drama Object Data");
        // Comes after the catalogue is assigned, because the starting episode checked in the next
        // line is taken from it.
        SceneLoading::Init();
        ASSERT_EQ(Current(), "Ep01");
        int moves = 0;
        bool ended = false;
        // The limit of 20 moves turns a graph that never reaches its end into a failed check
        // instead of an endless loop.
        while (!ended && moves < 20) {
            // Read before the move, because NextSceneNode changes the current episode.
            const bool branchPoint = Current() == "Ep03";
            // The episode after a branch ends on the label of the episode where the paths join.
            ended = SceneLoading::NextSceneNode("", branchPoint ? atEp03 : PlotBranch::A);
            ++moves;
        }
        EXPECT_TRUE(ended);
        EXPECT_EQ(Current(), "Ep01");
        EXPECT_TRUE(Record().isRepeat);
        // The move that ends the drama is counted too, so there is one entry for each episode
        // played, the last one included.
        EXPECT_EQ(Record().playDramas.size(), static_cast<std::size_t>(moves));
        // Leaving Ep03 with A leads to "Ep04" and with B to "Ep04B". Finding that name in the
        // record proves that the wanted branch was played, since both runs end in the same place.
        const char* branchEpisode = atEp03 == PlotBranch::A ? "Ep04" : "Ep04B";
        EXPECT_NE(std::find(Record().playDramas.begin(), Record().playDramas.end(), branchEpisode), Record().playDramas.end());
    }
}

// ---- broken content stops start-up with the file and the fault ---------------------------------

struct BadContent {
    std::string name;
    std::string catalogue;             // story/dramas.json
    std::optional<std::string> graph;  // story/graphs/G.json; none: no such file
    std::string file;                  // the file the error names
    std::string fault;                 // part of the message
};

const std::string kGoodCatalogue =
    R"({"deamaObjectArray": [{"dramaName": "Tessaron", "dramaNameTree": "story/graphs/G.json"}]})";
// Links to a node with the id "Ep01", so a graph that uses this text needs such a node or it
// contains a second fault.
const std::string kStart =
    R"({"id": "start", "type": "StartSceneNode", "outputs": {"_output": [{"node": "Ep01", "port": "_input"}]}})";
const std::string kEp01 = R"({"id": "Ep01", "type": "SceneDataNode", "sceneData": {"episode": "Ep01"}})";

// Puts a comma before each node but the first, so two nodes a and b give {"nodes": [a,b]}. The
// texts are not checked, which lets a case pass in a faulty node.
std::string GraphOf(const std::vector<std::string>& nodes) {
    std::string text = R"({"nodes": [)";
    for (std::size_t i = 0; i < nodes.size(); ++i) text += (i ? "," : "") + nodes[i];
    return text + "]}";
}
// The entry node and one episode with the given sceneData text (or none).
std::string OneEpisode(const std::string& sceneData) {
    // An empty text leaves the member out altogether, which is different from an empty object: the
    // first is the fault "needs an object", the second is written as "{}".
    return GraphOf({kStart, R"({"id": "Ep01", "type": "SceneDataNode")" +
                                (sceneData.empty() ? "" : R"(, "sceneData": )" + sceneData) + "}"});
}
// A catalogue of one item with extra members.
std::string OneItem(const std::string& members) { return R"({"deamaObjectArray": [{)" + members + "}]}"; }

// Pairs the faulty catalogue with a good graph, so the catalogue is the one file that can be
// blamed.
BadContent CatalogueFault(std::string name, std::string catalogue, std::string fault) {
    return {std::move(name), std::move(catalogue), OneEpisode(R"({"episode": "Ep01"})"), "story/dramas.json",
            std::move(fault)};
}
// The reverse: a good catalogue that names G.json, with the fault in the graph. Passing nullopt
// means the graph file is not written at all.
BadContent GraphFault(std::string name, std::optional<std::string> graph, std::string fault) {
    return {std::move(name), kGoodCatalogue, std::move(graph), "story/graphs/G.json", std::move(fault)};
}

// Gives each case a content folder of its own, with a resource index that leads to
// story/dramas.json. The test body writes the case's files into it before loading.
class BadContentFiles : public StoryTest, public ::testing::WithParamInterface<BadContent> {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        previousRoot_ = Resources::Root();
        // Named after the case, so cases that run at the same time in separate processes do not
        // share a folder. Whatever an interrupted run left behind is removed first; an old G.json
        // would spoil the case that expects none.
        root_ = std::filesystem::path(::testing::TempDir()) / ("orvo-story-" + GetParam().name);
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "story/graphs");
        // Maps the key used by Load to the catalogue's path, so the load gets as far as the file
        // under test.
        Write("resources.json", R"({"Datas/Drama Object Data": "story/dramas.json"})");
        Resources::SetRoot(root_);
    }
    void TearDown() override {
        // The root is moved away before its folder is deleted.
        Resources::SetRoot(previousRoot_);
        std::filesystem::remove_all(root_);
        StoryTest::TearDown();
    }
    void Write(const std::string& relative, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed when the statement ends,
        // before anything is loaded. Binary mode keeps the text as given on every platform.
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }

private:
    std::filesystem::path previousRoot_;
    std::filesystem::path root_;
};

TEST_P(BadContentFiles, StopTheLoadNamingTheFile) {
    const BadContent& c = GetParam();
    Write("story/dramas.json", c.catalogue);
    if (c.graph) Write("story/graphs/G.json", *c.graph);
    // Written out instead of using EXPECT_THROW because the exception's file and fault are
    // compared. FAIL does not throw, so the handler cannot swallow it, and an exception of another
    // type leaves the test and fails it.
    try {
        Resources::Load<DramaObjectArrayData>("Datas/Drama Object Data");
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.File(), c.file) << e.what();
        // Searches for part of the message, so a row may quote just the words that matter, while
        // the file has to match exactly.
        EXPECT_NE(e.Fault().find(c.fault), std::string::npos) << e.what();
    }
}

// Each row has a single fault, and the expected text says where it sits: an index and member for
// the catalogue, a node id for a graph. Types are not converted, so the text "4" is no integer and
// 1 is not true. Limits are probed from outside: a reward interval of 0 where at least 1 is
// needed, and a branch of 7 where 0 to 3 are allowed. Entry nodes are tried with none and with
// two, since exactly one is required.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadContentFiles,
    ::testing::Values(
        CatalogueFault("CatalogueDoesNotParse", R"({"deamaObjectArray": [)", "does not parse"),
        CatalogueFault("CatalogueWithoutList", R"({"dramas": []})", "\"deamaObjectArray\""),
        CatalogueFault("ItemMemberOfWrongType",
                       OneItem(R"("dramaName": "T", "rewardInterval": "4", "dramaNameTree": "story/graphs/G.json")"),
                       "member 'deamaObjectArray[0].rewardInterval': expected an integer"),
        CatalogueFault("ItemWithoutName", OneItem(R"("dramaNameTree": "story/graphs/G.json")"),
                       "deamaObjectArray[0]: needs a non-empty \"dramaName\""),
        CatalogueFault("ItemWithoutGraph", OneItem(R"("dramaName": "T")"), "('T'): needs \"dramaNameTree\""),
        CatalogueFault("ZeroRewardInterval",
                       OneItem(R"("dramaName": "T", "rewardInterval": 0, "dramaNameTree": "story/graphs/G.json")"),
                       "\"rewardInterval\" must be at least 1"),
        CatalogueFault("GraphOutsideTheContent", OneItem(R"("dramaName": "T", "dramaNameTree": "../G.json")"),
                       "leaves the content folder"),
        GraphFault("GraphFileMissing", std::nullopt, "file not found"),
        GraphFault("GraphDoesNotParse", R"({"nodes": [})", "does not parse"),
        GraphFault("ConnectionToMissingNode",
                   GraphOf({kStart, R"({"id": "Ep01", "type": "SceneDataNode", "sceneData": {"episode": "Ep01"},
                                        "outputs": {"_output": [{"node": "Ep09", "port": "_input"}]}})"}),
                   "node 'Ep01': connection to missing node 'Ep09'"),
        GraphFault("NoEntryNode", GraphOf({kEp01}), "expected exactly one StartSceneNode, found 0"),
        GraphFault("TwoEntryNodes", GraphOf({kStart, kEp01, R"({"id": "again", "type": "StartSceneNode"})"}),
                   "expected exactly one StartSceneNode, found 2"),
        GraphFault("EntryLeadsNowhere", GraphOf({R"({"id": "start", "type": "StartSceneNode"})", kEp01}),
                   "node 'start': \"_output\" leads to no episode"),
        GraphFault("EpisodeNumberAsText", OneEpisode(R"({"episode": "Ep01", "episodeNumber": "3"})"),
                   "node 'Ep01': sceneData member 'episodeNumber': expected an integer"),
        GraphFault("BranchOutOfRange", OneEpisode(R"({"plotBranch": 7})"),
                   "node 'Ep01': sceneData member 'plotBranch': expected 0 to 3"),
        GraphFault("EpisodeWithoutSceneData", OneEpisode(""), "node 'Ep01': needs an object \"sceneData\""),
        GraphFault("PrefabsNotAList", OneEpisode(R"({"dependPrefabs": "Sky Box.prefab"})"),
                   "sceneData member 'dependPrefabs': expected an array"),
        GraphFault("RequirementMemberOfWrongType", OneEpisode(R"({"requirement": {"isOutfit": 1}})"),
                   "sceneData member 'requirement.isOutfit': expected true or false"),
        GraphFault("DuplicateNodeId", GraphOf({kStart, kEp01, R"({"id": "Ep01", "type": "SceneDataNode", "sceneData": {}})"}),
                   "node 'Ep01': duplicate id")),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace orvo::testing
