/*
 * Drives the story's progress through a drama's episode graph and checks the current node against
 * the player's saved record after each step. A test installs a drama in the catalogue, optionally
 * adds a saved record, and then calls Init, which derives the current node from the two.
 * NextSceneNode follows a connection and SetSceneNode jumps by name; both write the episode, the
 * timeline and the episode just left into the record. The current node is shared by static calls,
 * so the catalogue and the record must be ready before Init, and a changed drama name needs
 * SetCurrentlySceneNode to take effect.
 */
#include "StoryFixture.h"

#include "engine/core/PlayerNotices.h"

#include <optional>

namespace orvo::testing {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using Strings = std::vector<std::string>;

// The start of the line logged when no connection carries the wanted label. The current episode
// and the label are joined straight onto it, as in "Mid-->D".
constexpr const char* kBranchLine = "最后的场景或没有找到分支！/n";

// start -> Ep01 -> Mid -> (the case's targets). Mid is made current by the developer jump.
struct MoveCase {
    const char* name;
    std::vector<std::pair<std::string, PlotBranch>> targets;  // Mid's connections, in stored order
    PlotBranch branch;
    std::string expectCurrent;
    bool expectEnded;  // NextSceneNode's result: the drama started over
    std::string expectLog;  // the branch-not-found line, or empty for none
};

class NextSceneNodeMoves : public StoryTest, public ::testing::WithParamInterface<MoveCase> {};

// Whatever the case, the record must agree with the current node, take the new timeline name and
// list Mid as played, even when the drama starts over.
TEST_P(NextSceneNodeMoves, FollowTheFirstMatchingConnectionOrStartOver) {
    const MoveCase& c = GetParam();
    GraphBuilder b;
    b.Start().Episode("Ep01").Episode("Mid").Link("start", "Ep01").Link("Ep01", "Mid");
    for (const auto& [name, branch] : c.targets) b.Episode(name, branch);
    // The links are added in the order of the targets, which fixes the stored order. With TB
    // before TA, a request for A has to pass over the first connection instead of simply taking
    // it.
    for (const auto& [name, branch] : c.targets) b.Link("Mid", name);
    Install(Drama("Tessaron", b.Build()));
    SceneLoading::Init();
    // The jump leaves Ep01, the episode Init chose. That is why "Ep01" comes before "Mid" in the
    // played list below.
    ASSERT_TRUE(SceneLoading::SetSceneNode("Mid", "", PlotBranch::A));

    // Started after the jump, so it holds just the lines of the move being checked.
    LogCapture log;
    const bool ended = SceneLoading::NextSceneNode("Alt", c.branch);

    EXPECT_EQ(ended, c.expectEnded);
    EXPECT_EQ(Current(), c.expectCurrent);
    DramaSchedule& r = Record();
    EXPECT_EQ(r.sceneData->episode, c.expectCurrent);
    EXPECT_EQ(r.timelineName, "Alt");
    EXPECT_EQ(r.playDramas, (Strings{"Ep01", "Mid"}));
    // Starting over is what marks the record as a repeat, so the flag equals the returned value.
    EXPECT_EQ(r.isRepeat, c.expectEnded);
    if (c.expectLog.empty()) {
        EXPECT_FALSE(log.Contains(kBranchLine));
    } else {
        EXPECT_TRUE(log.Contains(LogLevel::Info, std::string(kBranchLine) + c.expectLog)) << c.expectLog;
    }
}

// The label sits on the target episode, not on the link. An episode with no connections is the
// normal end and starts over without a log line; one whose connections lack the label, here B and
// A when D is asked for, starts over as well but logs it.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextSceneNodeMoves,
    ::testing::Values(
        MoveCase{"BThenA_TakeA", {{"TB", PlotBranch::B}, {"TA", PlotBranch::A}}, PlotBranch::A, "TA", false, ""},
        MoveCase{"BThenA_TakeB", {{"TB", PlotBranch::B}, {"TA", PlotBranch::A}}, PlotBranch::B, "TB", false, ""},
        MoveCase{"TwoLabelledA_FirstWins", {{"A1", PlotBranch::A}, {"A2", PlotBranch::A}}, PlotBranch::A, "A1", false, ""},
        MoveCase{"LastEpisode_StartsOverSilently", {}, PlotBranch::A, "Ep01", true, ""},
        MoveCase{"UnknownLabel_LogsAndStartsOver", {{"TB", PlotBranch::B}, {"TA", PlotBranch::A}}, PlotBranch::D, "Ep01",
                 true, "Mid-->D"}),
    [](const auto& info) { return std::string(info.param.name); });

// start -> Ep01 -> Ep02 -> Ep03
std::shared_ptr<SceneDataGraph> Line() {
    // All three episodes are labelled A, so repeated moves with A walk straight to the end. The
    // last number is the episode's level, which the record takes over: 1 at Ep01. Each call builds
    // a separate graph, so two dramas made from it share no nodes.
    return GraphBuilder()
        .Start()
        .Episode("Ep01", PlotBranch::A, 1)
        .Episode("Ep02", PlotBranch::A, 2)
        .Episode("Ep03", PlotBranch::A, 3)
        .Link("start", "Ep01")
        .Link("Ep01", "Ep02")
        .Link("Ep02", "Ep03")
        .Build();
}

using SceneLoadingInit = StoryTest;

TEST_F(SceneLoadingInit, FreshPlayerStartsAtTheFirstEpisodeOnce) {
    Install(Drama("Tessaron", Line()));
    LogCapture log;
    SceneLoading::Init();

    EXPECT_TRUE(SceneLoading::IsInit());
    EXPECT_EQ(Current(), "Ep01");
    ASSERT_EQ(Player().dramaSchedule.size(), 1u);
    DramaSchedule& r = Record();
    EXPECT_EQ(r.dramaName, "Tessaron");
    EXPECT_EQ(r.sceneData->episode, "Ep01");
    EXPECT_EQ(r.dramaLevel, 1);
    // Arriving at the first episode is not a departure, so nothing counts as played yet.
    EXPECT_TRUE(r.playDramas.empty());
    EXPECT_EQ(r.timelineName, "");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "当前的场景:Ep01"));

    // A second Init keeps what the first derived, even when the record moved on meanwhile.
    Player().CreateSceneData(Scene("Ep03"), "Tessaron", "");
    // The record now says Ep03 while the node stays at Ep01, and the episode is not logged a
    // second time. Init does its work once; code that changes the record directly has to ask for a
    // new derivation.
    SceneLoading::Init();
    EXPECT_EQ(Current(), "Ep01");
    EXPECT_EQ(log.Count("当前的场景:"), 1u);
}

TEST_F(SceneLoadingInit, RestartFindsTheSavedEpisodeAndKeepsItsTimeline) {
    Install(Drama("Tessaron", Line()));
    // The record is in place before Init, as it would be after loading a save.
    Player().dramaSchedule.emplace_back("Tessaron", "Alt", Scene("Ep02"));
    Player().dramaSchedule.back().playDramas = {"Ep01"};

    SceneLoading::Init();

    EXPECT_EQ(Current(), "Ep02");
    EXPECT_EQ(Record().timelineName, "Alt");
    EXPECT_EQ(Record().playDramas, (Strings{"Ep01"}));
    EXPECT_EQ(Player().dramaSchedule.size(), 1u);
}

TEST_F(SceneLoadingInit, LostEpisodeStartsTheDramaAgain) {
    Install(Drama("Tessaron", Line()));
    // Ep99 is not in the graph, so the saved position cannot be found.
    Player().dramaSchedule.emplace_back("Tessaron", "Alt", Scene("Ep99"));
    LogCapture log;

    SceneLoading::Init();

    EXPECT_EQ(Current(), "Ep01");
    EXPECT_EQ(Record().sceneData->episode, "Ep01");
    EXPECT_EQ(Record().timelineName, "");
    // The lost episode is still entered as played, because starting again goes through the same
    // departure step as a move. The timeline name is dropped, since it belonged to the lost
    // episode.
    EXPECT_EQ(Record().playDramas, (Strings{"Ep99"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "获取当前节点失败，没有这个节点,重新找节点..."));
}

using SceneLoadingGraphFaults = StoryTest;

TEST_F(SceneLoadingGraphFaults, NoEntryNodeLeavesNoCurrentNodeAndMovesNothing) {
    // The graph has an episode but no start node, so there is nowhere to begin.
    Install(Drama("Tessaron", GraphBuilder().Episode("Ep01").Build()));
    LogCapture log;
    SceneLoading::Init();

    EXPECT_EQ(SceneLoading::GetCurrentlyScene(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "获取初始节点失败"));
    EXPECT_FALSE(log.Contains("当前的场景:"));
    ASSERT_EQ(Player().dramaSchedule.size(), 1u);
    // A record for the drama is created all the same, with no episode in it; readers of the record
    // have to allow for that.
    EXPECT_FALSE(Record().sceneData.has_value());

    // Without a current node there is nothing to load and nothing to move from.
    EXPECT_EQ(SceneLoading::GetEpisodeDepend(), nullptr);
    // False here means that nothing moved, whereas after a successful step it means that the drama
    // goes on. The result alone does not tell the two apart. "Alt" must not reach the record
    // either.
    EXPECT_FALSE(SceneLoading::NextSceneNode("Alt", PlotBranch::A));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "当前节为空！"));
    EXPECT_FALSE(Record().sceneData.has_value());
    EXPECT_FALSE(Record().isRepeat);
    EXPECT_EQ(Record().timelineName, "");
}

TEST_F(SceneLoadingGraphFaults, EntryWithoutConnectionGivesNoFirstEpisode) {
    Install(Drama("Tessaron", GraphBuilder().Start().Episode("Ep01").Build()));
    LogCapture log;
    // Called without Init: the first episode is looked up in the installed graph directly. A start
    // node that leads nowhere gives the same error as having no start node.
    EXPECT_EQ(SceneLoading::ReturnStartNode(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "获取初始节点失败"));
}

// A saved current drama the catalogue no longer lists (renamed by an update, a damaged name) used to
// leave no current episode, and the start-up waited for one for good. It falls back to the default
// drama, or the catalogue's first when the default is not listed; every progress record is kept.
TEST_F(SceneLoadingGraphFaults, DramaMissingFromTheCatalogueFallsBackKeepingEveryProgress) {
    struct Case {
        const char* name;
        std::vector<std::string> catalogue;
        const char* fallback;
        const char* episode;  // where the fallback drama goes on
    };
    // In the first case Velkane is installed ahead of Tessaron, so choosing Tessaron shows that
    // the default beats catalogue order; its own record then puts it at Ep02. In the second case
    // Velkane has no record and begins at Ep01.
    const Case cases[] = {
        {"the default drama is listed", {"Velkane", "Tessaron"}, "Tessaron", "Ep02"},
        {"only another drama is listed", {"Velkane"}, "Velkane", "Ep01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Init keeps its first result, so the second case depends on this reset to be derived at
        // all.
        Fresh();
        engine::PlayerNotices::Reset();
        for (const std::string& drama : c.catalogue) Install(Drama(drama, Line()));
        Player().dramaName = "Nowhere";
        Player().dramaSchedule.emplace_back("Nowhere", "", Scene("Ep07"));
        Player().dramaSchedule.emplace_back("Tessaron", "", Scene("Ep02"));
        LogCapture log;
        SceneLoading::Init();
        EXPECT_EQ(Player().dramaName, c.fallback);
        EXPECT_EQ(Current(), c.episode);
        ASSERT_NE(SceneLoading::GetEpisodeDepend(), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Nowhere\" is not in the drama catalogue"));
        // The replacement is chosen before the drama's episodes are looked up, so that lookup does
        // not fail on the unlisted name.
        EXPECT_EQ(log.Count(LogLevel::Error, "获取剧情场景名称集合失败"), 0u);
        ASSERT_NE(Player().GetDramaSchedul("Nowhere"), nullptr);
        // The unlisted drama keeps its place, Ep07, ready for the day it is listed again.
        EXPECT_EQ(Player().GetDramaSchedul("Nowhere")->sceneData->episode, "Ep07");
        EXPECT_EQ(Player().GetDramaSchedul("Tessaron")->sceneData->episode, "Ep02");
        // Exactly one notice, and the test must stop otherwise, because the next line reads the
        // first element.
        ASSERT_EQ(engine::PlayerNotices::Current().size(), 1u);
        EXPECT_NE(engine::PlayerNotices::Current()[0].text.find("Nowhere"), std::string::npos);
    }
    // Notices are shared by the whole process, so the last case's is removed for the tests that
    // follow.
    engine::PlayerNotices::Reset();
}

using SceneLoadingMoves = StoryTest;

TEST_F(SceneLoadingMoves, PlayingThroughRecordsEachDepartureOnceAndRepeats) {
    Install(Drama("Tessaron", Line()));
    SceneLoading::Init();
    EXPECT_FALSE(SceneLoading::NextSceneNode("", PlotBranch::A));
    EXPECT_FALSE(SceneLoading::NextSceneNode("", PlotBranch::A));
    EXPECT_EQ(Current(), "Ep03");
    // At Ep03 there is no connection left: the third move returns true and leads back to Ep01. The
    // fourth then leaves Ep01 again, whose name is already in the list.
    EXPECT_TRUE(SceneLoading::NextSceneNode("", PlotBranch::A));
    EXPECT_EQ(Current(), "Ep01");
    EXPECT_TRUE(Record().isRepeat);
    // Second time round adds no names twice.
    EXPECT_FALSE(SceneLoading::NextSceneNode("", PlotBranch::A));
    EXPECT_EQ(Record().playDramas, (Strings{"Ep01", "Ep02", "Ep03"}));
    EXPECT_EQ(Player().dramaSchedule.size(), 1u);
}

TEST_F(SceneLoadingMoves, DeveloperJumpByName) {
    Install(Drama("Tessaron", Line()));
    SceneLoading::Init();
    // The label C plays no part in finding the episode, since Ep03 is labelled A and is reached by
    // name. Just the episode left behind is recorded; Ep02, which the jump skips, is not.
    EXPECT_TRUE(SceneLoading::SetSceneNode("Ep03", "Alt", PlotBranch::C));
    EXPECT_EQ(Current(), "Ep03");
    EXPECT_EQ(Record().timelineName, "Alt");
    EXPECT_EQ(Record().playDramas, (Strings{"Ep01"}));

    EXPECT_FALSE(SceneLoading::SetSceneNode("Ep99", "", PlotBranch::A));
    EXPECT_EQ(Current(), "Ep03");
    EXPECT_EQ(Record().sceneData->episode, "Ep03");
    // A failed jump changes nothing, so "Alt" survives although the call passed an empty timeline
    // name.
    EXPECT_EQ(Record().timelineName, "Alt");
}

TEST_F(SceneLoadingMoves, ChangingDramaRederivesFromThatDramasRecord) {
    Install(Drama("Tessaron", Line()));
    Install(Drama("Velkane", GraphBuilder().Start().Episode("V01").Episode("V02").Link("start", "V01").Link("V01", "V02").Build()));
    SceneLoading::Init();
    SceneLoading::NextSceneNode("", PlotBranch::A);  // Tessaron at Ep02

    // Changing the name alone leaves the current node at Tessaron's Ep02; it does not move until
    // the derivation below.
    Player().dramaName = "Velkane";
    // Before the re-derive the loader falls back to Velkane's first episode for Tessaron's name.
    ASSERT_NE(SceneLoading::GetEpisodeDepend(), nullptr);
    EXPECT_EQ(SceneLoading::GetEpisodeDepend()->sceneData.episode, "V01");
    // Velkane has no record yet, so it begins at V01. The move after it takes Velkane to V02 in a
    // record of its own.
    SceneLoading::SetCurrentlySceneNode();
    EXPECT_EQ(Current(), "V01");
    SceneLoading::NextSceneNode("", PlotBranch::A);
    EXPECT_EQ(Player().dramaSchedule.size(), 2u);

    Player().dramaName = "Tessaron";
    SceneLoading::SetCurrentlySceneNode();
    // Tessaron resumes from its own record, which the moves in Velkane did not touch.
    EXPECT_EQ(Current(), "Ep02");
    EXPECT_EQ(Player().GetDramaSchedul("Velkane")->sceneData->episode, "V02");
}

TEST_F(SceneLoadingMoves, CurrentNodeOutlivesAReplacedCatalogue) {
    Install(Drama("Tessaron", Line()));
    SceneLoading::Init();
    SceneLoading::NextSceneNode("", PlotBranch::A);
    // Replacing the catalogue drops its hold on the graph, so the current node has to keep the
    // graph alive by itself.
    DataManager::_allConfig = AllConfigData{};  // e.g. a test or tool loading the catalogue again
    ASSERT_NE(SceneLoading::GetCurrentlyScene(), nullptr);
    EXPECT_EQ(SceneLoading::GetCurrentlyScene()->sceneData.episode, "Ep02");
    // The neighbour is read as well: a node that outlived its graph without its connections could
    // not move on.
    EXPECT_EQ(SceneLoading::GetCurrentlyScene()->Output().Connections().front().node->Id(), "Ep03");
}

}  // namespace
}  // namespace orvo::testing
