#pragma once
// Every episode the drama catalogue's graphs name, with the files it reaches: its episode file (found
// through the asset catalogue's manifest), the timelines and the dialogue database that file names, and
// the scene assets of its `dependPrefabs`. Each is read with the reader its builder uses, so a file that
// would fail its episode's load later fails here, at start-up, naming the file and the fault.
//
// The start-up calls CheckStoryEpisodes once the manifest is registered; the content tests read the
// bundled story through ReadStoryEpisodes.
#include "engine/assets/AssetCatalogue.h"
#include "engine/storage/Json.h"
#include "game/story/DramaObjectArrayData.h"
#include "game/story/EpisodeContent.h"
#include "game/story/SceneDataGraph.h"

#include <string>
#include <vector>

namespace orvo {

struct StoryEpisode {
    std::string drama;
    const SceneDataNode* node = nullptr;  // its node in the drama's graph (owned by the catalogue)
    std::string key;                      // the asset key of its timeline template
    std::string file;                     // its episode file, relative to the content folder
    engine::json::Json json;              // that file as read
    EpisodeContent content;

    std::string Label() const { return drama + " " + node->sceneData.episode; }
};

// Reads every episode of every drama, in catalogue and node order. engine::ContentError naming the
// faulty file (assets.json for an episode or scene asset it does not declare) and the episode it was
// read for.
std::vector<StoryEpisode> ReadStoryEpisodes(const DramaObjectArrayData& dramas, const engine::AssetCatalogue& catalogue);

// ReadStoryEpisodes without keeping what it read.
void CheckStoryEpisodes(const DramaObjectArrayData& dramas, const engine::AssetCatalogue& catalogue);

}  // namespace orvo
