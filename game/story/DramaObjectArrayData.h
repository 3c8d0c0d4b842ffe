#pragma once
// The drama catalogue: every drama the game can play, with its chest and unlock numbers and its
// episode graph. Read-only after loading.
#include "engine/assets/Resources.h"

#include <memory>
#include <string>
#include <vector>

namespace orvo {

class SceneDataGraph;
class SceneDataNode;
struct SceneData;

struct EpisodeDownloadData {
    std::string sprite;  // cover picture name
    std::string URL;     // web link the story selection opens for the cover

    template <class V>
    void Visit(V& v) {
        v("sprite", sprite);
        v("URL", URL);
    }
};

struct DramaObjectItem {
    std::string dramaName;
    std::string sprite;  // cover picture name
    int rewardInterval = 4;
    int rewardGemCount = 3;
    int unlockLevel = 18;
    int DecoLevel = 20;
    int CatLevel = 21;
    std::shared_ptr<SceneDataGraph> dramaNameTree;  // the episode graph; none until one is given

    // The node of this drama's graph to load for an episode name (its first episode when the name is
    // not in the graph); null when the graph has no usable entry.
    const SceneDataNode* GetEpisodeDepend(const std::string& episode) const;
};

struct DramaObjectArrayData {
    std::vector<DramaObjectItem> deamaObjectArray;
    std::vector<EpisodeDownloadData> episodeDownloadDatas;

    // Lookups take the first item with that exact name; null (with an error log) when there is none.
    const SceneDataGraph* GetDramaNameTree(const std::string& dramaName) const;
    const DramaObjectItem* GetDramaObjectItem(const std::string& dramaName) const;

    // Editor operations, not used at run time.
    // The record of an episode of a drama; none (with an error log) when either is missing.
    const SceneData* GetDramaObject(const std::string& dramaName, const std::string& objectName) const;
    // Appends an item with the defaults and returns it.
    DramaObjectItem& AddQuestion();
    void Clear();

    // The catalogue from its content file and the graph files it names; throws engine::ContentError.
    static DramaObjectArrayData FromResource(const engine::json::Json& json, const engine::ResourceFile& file);
};

}  // namespace orvo
