#include "game/story/SceneLoading.h"

#include "engine/core/Log.h"
#include "engine/core/PlayerNotices.h"
#include "engine/i18n/Localizer.h"
#include "game/core/data/DataManager.h"

#include <algorithm>

namespace orvo {
namespace {

PlayerData& Player() { return DataManager::_playerData; }

const SceneDataGraph* CurrentGraph() {
    return DataManager::_allConfig.dramaObjectArray.GetDramaNameTree(Player().dramaName);
}

// A handle on a node that keeps its graph alive while the graph is shared-owned.
std::shared_ptr<const SceneDataNode> Hold(const SceneDataGraph& graph, const SceneDataNode* node) {
    if (!node) return nullptr;
    return std::shared_ptr<const SceneDataNode>(graph.weak_from_this().lock(), node);
}

bool InCatalogue(const std::string& dramaName) {
    const auto& items = DataManager::_allConfig.dramaObjectArray.deamaObjectArray;
    return std::any_of(items.begin(), items.end(), [&](const DramaObjectItem& i) { return i.dramaName == dramaName; });
}

// A saved current drama that the content no longer lists (renamed by an update, or a damaged name)
// would leave the start-up without an episode to load, for good. The player goes on with the default
// drama, or the catalogue's first when the default is not listed either; every drama's progress record,
// the unknown one's included, stays as it was.
void FallBackFromUnknownDrama() {
    PlayerData& player = Player();
    const auto& items = DataManager::_allConfig.dramaObjectArray.deamaObjectArray;
    if (items.empty() || InCatalogue(player.dramaName)) return;
    const std::string fallback = InCatalogue(PlayerData{}.dramaName) ? PlayerData{}.dramaName : items.front().dramaName;
    engine::Log::Warning("SceneLoading: the saved current drama \"" + player.dramaName +
                         "\" is not in the drama catalogue; going on with \"" + fallback +
                         "\" (the progress of every drama is kept)");
    engine::PlayerNotices::Post(
        "drama", engine::Localizer::Shared().Format(
                     "Notice/UnknownDrama",
                     "The saved story \"{0}\" is not in this game any more; you go on with \"{1}\". Its progress is kept.",
                     {player.dramaName, fallback}));
    player.dramaName = fallback;
}

}  // namespace

void SceneLoading::Init() {
    if (isInit) return;
    FallBackFromUnknownDrama();
    SetCurrentlySceneNode();
    if (currentlySceneNode) engine::Log::Info("当前的场景:" + currentlySceneNode->sceneData.episode);
    isInit = true;
}

void SceneLoading::SetCurrentlySceneNode() {
    currentlySceneNode.reset();
    PlayerData& player = Player();
    const std::string dramaName = player.dramaName;
    const DramaSchedule* schedule = player.GetDramaSchedul();
    if (!schedule) schedule = &player.CreateSceneData(std::nullopt, dramaName, "");

    if (!schedule->sceneData) {
        currentlySceneNode = StartNode();
        if (currentlySceneNode) player.CreateSceneData(currentlySceneNode->sceneData, dramaName, "");
        return;
    }

    if (const SceneDataGraph* graph = CurrentGraph()) {
        if (const SceneDataNode* node = graph->FindEpisode(schedule->sceneData->episode)) {
            currentlySceneNode = Hold(*graph, node);
            return;
        }
    }

    // The saved episode has left the graph: start the drama again at its first episode.
    currentlySceneNode = StartNode();
    if (currentlySceneNode) player.CreateSceneData(currentlySceneNode->sceneData, dramaName, "");
    engine::Log::Error("获取当前节点失败，没有这个节点,重新找节点...");
}

std::shared_ptr<const SceneDataNode> SceneLoading::StartNode() {
    if (const SceneDataGraph* graph = CurrentGraph()) {
        if (const StartSceneNode* start = graph->FirstStartNode()) {
            if (const SceneDataNode* first = SceneDataGraph::FirstEpisodeOf(*start)) return Hold(*graph, first);
        }
    }
    engine::Log::Error("获取初始节点失败");
    return nullptr;
}

const SceneDataNode* SceneLoading::ReturnStartNode() { return StartNode().get(); }

const SceneDataNode* SceneLoading::GetEpisodeDepend() {
    const DramaObjectItem* item = DataManager::_allConfig.dramaObjectArray.GetDramaObjectItem(Player().dramaName);
    // Without a current node there is no episode name to ask for; the graph's fault is logged already.
    if (!item || !currentlySceneNode) return nullptr;
    return item->GetEpisodeDepend(currentlySceneNode->sceneData.episode);
}

bool SceneLoading::NextSceneNode(const std::string& timelineName, PlotBranch plotBranch) {
    if (!currentlySceneNode) {
        engine::Log::Error("当前节为空！");
        return false;
    }
    PlayerData& player = Player();
    const auto& connections = currentlySceneNode->Output().Connections();
    for (const engine::graph::Connection& c : connections) {
        auto* next = dynamic_cast<const SceneDataNode*>(c.node);
        if (!next || next->sceneData.plotBranch != plotBranch) continue;
        // The next node lives in the same graph: share the current node's hold on it.
        currentlySceneNode = std::shared_ptr<const SceneDataNode>(currentlySceneNode, next);
        player.CreateSceneData(next->sceneData, player.dramaName, timelineName);
        return false;
    }
    if (!connections.empty()) {
        engine::Log::Info("最后的场景或没有找到分支！/n" + currentlySceneNode->sceneData.episode + "-->" +
                          PlotBranchName(plotBranch));
    }

    currentlySceneNode = StartNode();
    player.SetIsRepeat(true);
    if (currentlySceneNode) player.CreateSceneData(currentlySceneNode->sceneData, player.dramaName, timelineName);
    return true;
}

bool SceneLoading::SetSceneNode(const std::string& sceneName, const std::string& timelineGroupName, PlotBranch) {
    const SceneDataGraph* graph = CurrentGraph();
    const SceneDataNode* node = graph ? graph->FindEpisode(sceneName) : nullptr;
    if (!node) return false;
    currentlySceneNode = Hold(*graph, node);
    PlayerData& player = Player();
    player.CreateSceneData(node->sceneData, player.dramaName, timelineGroupName);
    return true;
}

void SceneLoading::Reset() {
    isInit = false;
    currentlySceneNode.reset();
}

}  // namespace orvo
