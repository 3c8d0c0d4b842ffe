#pragma once
// Episode graphs built in code, installed as the catalogue of a fresh process.
#include "engine/core/Log.h"
#include "game/core/data/DataManager.h"
#include "game/story/SceneDataGraph.h"
#include "game/story/SceneLoading.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace orvo::testing {

inline SceneData Scene(const std::string& episode, PlotBranch branch = PlotBranch::A, int number = 0) {
    SceneData s;
    s.episode = episode;
    s.plotBranch = branch;
    s.episodeNumber = number;
    return s;
}

// A graph under construction: AddEpisode/Link by episode name, the entry node made on request.
class GraphBuilder {
public:
    GraphBuilder() : graph_(std::make_shared<SceneDataGraph>()) {}

    GraphBuilder& Start(const std::string& id = "start") {
        graph_->AddNode<StartSceneNode>(id);
        return *this;
    }
    GraphBuilder& Episode(const std::string& name, PlotBranch branch = PlotBranch::A, int number = 0) {
        graph_->AddNode<SceneDataNode>(name, Scene(name, branch, number));
        return *this;
    }
    // Appends a connection from `from`'s "_output" (an episode, or the entry node) to episode `to`.
    GraphBuilder& Link(const std::string& from, const std::string& to) {
        graph_->Connect(*graph_->FindNode(from), "_output", *graph_->FindNode(to), "_input");
        return *this;
    }
    std::shared_ptr<SceneDataGraph> Build() { return graph_; }

private:
    std::shared_ptr<SceneDataGraph> graph_;
};

inline DramaObjectItem Drama(const std::string& name, std::shared_ptr<SceneDataGraph> graph) {
    DramaObjectItem item;
    item.dramaName = name;
    item.dramaNameTree = std::move(graph);
    return item;
}

// Every test starts as a fresh process: default player record, empty catalogue, no current node.
class StoryTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override { Fresh(); }

    static void Fresh() {
        DataManager::_playerData = PlayerData{};
        DataManager::_allConfig = AllConfigData{};
        SceneLoading::Reset();
    }
    static void Install(DramaObjectItem item) { DataManager::_allConfig.dramaObjectArray.deamaObjectArray.push_back(std::move(item)); }
    static PlayerData& Player() { return DataManager::_playerData; }
    static DramaSchedule& Record() {
        DramaSchedule* r = Player().GetDramaSchedul();
        if (!r) throw std::runtime_error("the current drama has no progress record");
        return *r;
    }
    static std::string Current() {
        const SceneDataNode* n = SceneLoading::GetCurrentlyScene();
        return n ? n->sceneData.episode : "(none)";
    }
};

}  // namespace orvo::testing
