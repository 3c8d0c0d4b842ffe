#pragma once
// The current episode of the current drama, for the whole run.
//
// At start-up Init derives the current episode node from the saved progress of the current drama
// (DataManager::_playerData.dramaName); the loaders ask GetEpisodeDepend which episode to load; at the
// end of an episode NextSceneNode moves along the graph by branch label and records the move in the
// drama's progress record. When the graph offers no follow-up, the drama starts over at its first
// episode and is marked as repeated.
//
// The current node is not saved: the saved episode name finds it again after a restart. Whoever
// changes the current drama calls SetCurrentlySceneNode right after, so the current node always
// belongs to the current drama's graph.
#include "game/story/SceneData.h"
#include "game/story/SceneDataGraph.h"

#include <memory>
#include <string>

namespace orvo {

class SceneLoading {
public:
    // State.
    static bool IsInit() { return isInit; }
    // The current episode node; none before Init, or when the drama has no usable first episode.
    static const SceneDataNode* GetCurrentlyScene() { return currentlySceneNode.get(); }

    // Start-up: derives the current node once per run and logs it.
    static void Init();
    // Derives the current node for the current drama from its progress record, creating the record
    // at the first episode for a drama not played before.
    static void SetCurrentlySceneNode();
    // The current drama's first episode node; none (with an error log) when its graph has no usable entry.
    static const SceneDataNode* ReturnStartNode();
    // The node to load: the current drama's node of the current episode's name, or its first episode
    // when the name is not in its graph; none while there is no current node.
    static const SceneDataNode* GetEpisodeDepend();

    // End of an episode: moves to the first connected episode labelled `plotBranch`, which will play
    // the timeline group `timelineName`. Returns false when it found one (or when there is no current
    // node); true when the drama ended and started over at its first episode.
    static bool NextSceneNode(const std::string& timelineName, PlotBranch plotBranch);
    // Developer jump: makes the first episode named `sceneName` current, to play `timelineGroupName`;
    // false, changing nothing, when there is none. `plotBranch` is not used.
    static bool SetSceneNode(const std::string& sceneName, const std::string& timelineGroupName, PlotBranch plotBranch);

    // Back to a fresh process: not initialised, no current node.
    static void Reset();

private:
    static std::shared_ptr<const SceneDataNode> StartNode();

    static inline bool isInit = false;
    // Shares ownership of the node's graph (when the graph is held by a shared_ptr, as loaded graphs
    // are), so a replaced catalogue cannot leave it dangling.
    static inline std::shared_ptr<const SceneDataNode> currentlySceneNode;
};

}  // namespace orvo
