/*
 * Keeps one drama's progress with linear searches over its lists: an episode, actor or unlock text
 * is added only when the search does not find it, so repeated calls do not lengthen the saved
 * record.
 */
#include "game/story/DramaSchedule.h"

#include <algorithm>
#include <limits>

namespace orvo {

DramaSchedule::DramaSchedule(std::string drama, std::string timeline, std::optional<SceneData> scene)
    : dramaName(std::move(drama)), timelineName(std::move(timeline)), sceneData(std::move(scene)) {}

void DramaSchedule::Modify(const std::string& timeline, const std::optional<SceneData>& scene) {
    // Must run before sceneData is overwritten, since AddPlayDrama reads the episode being left:
    // going from "ep1" to "ep2" stores "ep1". Without a new scene the old episode is dropped
    // unrecorded.
    if (scene) AddPlayDrama();
    sceneData = scene;
    timelineName = timeline;
}

void DramaSchedule::AddPlayDrama() {
    if (!sceneData || sceneData->episode.empty()) return;
    if (std::find(playDramas.begin(), playDramas.end(), sceneData->episode) != playDramas.end()) return;
    playDramas.push_back(sceneData->episode);
}

void DramaSchedule::PlusFavorability(const std::string& name) {
    for (Favorability& f : favorabilities) {
        if (f.name == name) {
            // A stored record may carry any count; stop at the top rather than wrap.
            if (f.value < std::numeric_limits<int>::max()) ++f.value;
            return;
        }
    }
    favorabilities.emplace_back(name, 1);
}

void DramaSchedule::AddUnliockDrama(const std::string& text) {
    if (!IsUnliockDrama(text)) unliockDramas.push_back(text);
}

bool DramaSchedule::IsUnliockDrama(const std::string& text) const {
    return std::find(unliockDramas.begin(), unliockDramas.end(), text) != unliockDramas.end();
}

}  // namespace orvo
