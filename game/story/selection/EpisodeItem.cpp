/*
 * Turns the player's progress in a drama into a slider range and value, and makes a chosen drama
 * the current one. Both numbers come from the same drama graph: the range from its episode nodes,
 * the value from those nodes whose names the player's record lists. The slider is computed in
 * ItemShow and does not follow later progress until that runs again.
 */
#include "game/story/selection/EpisodeItem.h"

#include "game/core/data/DataManager.h"
#include "game/core/ui/UIManager.h"
#include "game/story/DramaSchedule.h"
#include "game/story/SceneDataGraph.h"
#include "game/story/SceneLoading.h"

#include <algorithm>

namespace orvo {

int EpisodeItem::GatMaxLevel(const std::string& dramaName) {
    const SceneDataGraph* graph = DataManager::_allConfig.dramaObjectArray.GetDramaNameTree(dramaName);
    if (graph == nullptr) return 0;
    int most = 0;
    for (const auto& node : graph->Nodes()) {
        if (const auto* episode = dynamic_cast<const SceneDataNode*>(node.get())) {
            most = std::max(most, episode->sceneData.episodeNumber);
        }
    }
    return most;
}

int EpisodeItem::GetLevel() const {
    const DramaSchedule* record = DataManager::_playerData.GetDramaSchedul(epName);
    if (record == nullptr) return 0;
    const SceneDataGraph* graph = DataManager::_allConfig.dramaObjectArray.GetDramaNameTree(epName);
    if (graph == nullptr) return 0;
    int most = 0;
    // The record holds names, so each one is looked up in the graph for its number, and a name the
    // graph lacks adds nothing. Episodes 1, 2 and 5 played give 5, not a count of 3.
    for (const std::string& played : record->playDramas) {
        for (const auto& node : graph->Nodes()) {
            const auto* episode = dynamic_cast<const SceneDataNode*>(node.get());
            if (episode == nullptr || episode->sceneData.episode != played) continue;
            most = std::max(most, episode->sceneData.episodeNumber);
            break;  // the first node of that name
        }
    }
    return most;
}

void EpisodeItem::SelectEpisodeButton(const std::string& dramaName) {
    PlayerData& player = DataManager::_playerData;
    const bool changed = player.dramaName != dramaName;
    player.dramaName = dramaName;
    // Runs after the new name is stored, because the call takes no drama and has to find it in the
    // player data. Choosing the drama that is already current skips it.
    if (changed) SceneLoading::SetCurrentlySceneNode();
    DataManager::_dontSaveData.loadingScene = LoadingScene::Story;
    UIManager::Close(PanelName::EpisodesPanel);
}

void EpisodeItem::ItemShow() {
    engine::Slider* slider = epSlider.Get();
    if (slider == nullptr) return;
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(static_cast<float>(GatMaxLevel(epName)));
    // A drama without a graph ends up with a range of 0 to 0 and the value 0.
    slider->SetValueWithoutNotify(static_cast<float>(GetLevel()));
}

void EpisodeItem::RemapReferences(const engine::CloneMap& map) {
    ScrollViewItem::RemapReferences(map);
    epSlider = map.Remap(epSlider);
}

}  // namespace orvo
