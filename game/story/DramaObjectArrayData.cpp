/*
 * Turns the stored drama catalogue into run-time items and answers lookups on it by name. Loading
 * goes through two shapes: the JSON is first read into plain records that only name a graph file,
 * then each record is checked and converted, which reads that graph file and attaches the built
 * graph. One bad record ends the whole load through the resource file's Fail, so there is no
 * partly filled catalogue. Lookups scan the list from the front and hand out pointers into it,
 * which hold only while the list is not changed.
 */
#include "game/story/DramaObjectArrayData.h"

#include "engine/core/Log.h"
#include "game/story/SceneDataGraph.h"

namespace orvo {
namespace {

// An item as the catalogue file stores it: the graph is the name of its own file.
struct StoredItem {
    std::string dramaName;
    std::string sprite;
    // ToItem copies all of these numbers, so for loaded items these defaults count and not the
    // equal ones in DramaObjectItem; change both together.
    int rewardInterval = 4;
    int rewardGemCount = 3;
    int unlockLevel = 18;
    int DecoLevel = 20;
    int CatLevel = 21;
    std::string dramaNameTree;

    template <class V>
    void Visit(V& v) {
        v("dramaName", dramaName);
        v("sprite", sprite);
        v("rewardInterval", rewardInterval);
        v("rewardGemCount", rewardGemCount);
        v("unlockLevel", unlockLevel);
        v("DecoLevel", DecoLevel);
        v("CatLevel", CatLevel);
        v("dramaNameTree", dramaNameTree);
    }
};

struct StoredCatalogue {
    std::vector<StoredItem> deamaObjectArray;
    std::vector<EpisodeDownloadData> episodeDownloadDatas;

    template <class V>
    void Visit(V& v) {
        v("deamaObjectArray", deamaObjectArray);
        v("episodeDownloadDatas", episodeDownloadDatas);
    }
};

void LogMissingDrama(const std::string& dramaName) {
    engine::Log::Error("获取剧情场景名称集合失败，剧情名为:" + dramaName);
}

// Compares exactly and returns the first match, so a second item of the same name cannot be
// reached. It logs nothing, because the callers word their own message.
const DramaObjectItem* FindItem(const std::vector<DramaObjectItem>& items, const std::string& dramaName) {
    for (const DramaObjectItem& item : items) {
        if (item.dramaName == dramaName) return &item;
    }
    return nullptr;
}

// The index serves only the messages: a third record named "Rose" is reported as
// deamaObjectArray[2] ('Rose').
DramaObjectItem ToItem(const StoredItem& stored, std::size_t index, const engine::ResourceFile& file) {
    const std::string where = "deamaObjectArray[" + std::to_string(index) + "]";
    if (stored.dramaName.empty()) file.Fail(where + ": needs a non-empty \"dramaName\"");
    const std::string label = where + " ('" + stored.dramaName + "')";
    if (stored.dramaNameTree.empty()) file.Fail(label + ": needs \"dramaNameTree\", the name of its graph file");
    // The end screen pays a chest every rewardInterval completions; zero would never divide.
    if (stored.rewardInterval < 1) file.Fail(label + ": \"rewardInterval\" must be at least 1");
    if (stored.rewardGemCount < 0) file.Fail(label + ": \"rewardGemCount\" must not be negative");

    DramaObjectItem item;
    item.dramaName = stored.dramaName;
    item.sprite = stored.sprite;
    item.rewardInterval = stored.rewardInterval;
    item.rewardGemCount = stored.rewardGemCount;
    item.unlockLevel = stored.unlockLevel;
    item.DecoLevel = stored.DecoLevel;
    item.CatLevel = stored.CatLevel;
    // Reads a second file for each item. The checks above come first, so a record without a graph
    // name fails under its own label and not as a failed read.
    item.dramaNameTree = SceneDataGraph::FromJson(file.ReadJson(stored.dramaNameTree), stored.dramaNameTree);
    return item;
}

}  // namespace

// An unknown episode falls back to the first episode of the first start node. That result is
// returned as it is, null included; the log line below is reached only when there is no graph or
// no start node.
const SceneDataNode* DramaObjectItem::GetEpisodeDepend(const std::string& episode) const {
    const SceneDataGraph* graph = dramaNameTree.get();
    if (graph) {
        if (const SceneDataNode* node = graph->FindEpisode(episode)) return node;
        if (const StartSceneNode* start = graph->FirstStartNode()) return SceneDataGraph::FirstEpisodeOf(*start);
    }
    engine::Log::Info("未找到场景的依赖项：" + episode);
    return nullptr;
}

const SceneDataGraph* DramaObjectArrayData::GetDramaNameTree(const std::string& dramaName) const {
    const DramaObjectItem* item = FindItem(deamaObjectArray, dramaName);
    if (!item) {
        LogMissingDrama(dramaName);
        return nullptr;
    }
    return item->dramaNameTree.get();
}

const DramaObjectItem* DramaObjectArrayData::GetDramaObjectItem(const std::string& dramaName) const {
    const DramaObjectItem* item = FindItem(deamaObjectArray, dramaName);
    if (!item) LogMissingDrama(dramaName);
    return item;
}

const SceneData* DramaObjectArrayData::GetDramaObject(const std::string& dramaName,
                                                      const std::string& objectName) const {
    const DramaObjectItem* item = FindItem(deamaObjectArray, dramaName);
    if (!item) {
        engine::Log::Error("未找到类似的剧情名：" + dramaName);
        return nullptr;
    }
    // Episode nodes always hold their record here, so the editor's "no record" case cannot arise.
    if (item->dramaNameTree) {
        if (const SceneDataNode* node = item->dramaNameTree->FindEpisode(objectName)) {
            engine::Log::Error("找到创建物体！");
            return &node->sceneData;
        }
    }
    engine::Log::Error("未找到场景物体：" + dramaName);
    return nullptr;
}

// The reference points into the vector, so a later AddQuestion or Clear can leave it dangling.
DramaObjectItem& DramaObjectArrayData::AddQuestion() { return deamaObjectArray.emplace_back(); }

void DramaObjectArrayData::Clear() { deamaObjectArray.clear(); }

DramaObjectArrayData DramaObjectArrayData::FromResource(const engine::json::Json& json, const engine::ResourceFile& file) {
    // The member must be present, but its list may be empty, which gives a catalogue without
    // dramas.
    if (!json.is_object() || !json.contains("deamaObjectArray"))
        file.Fail("expected an object with a \"deamaObjectArray\" list");
    StoredCatalogue stored;
    try {
        engine::json::FromJson(json, stored);
    } catch (const engine::json::JsonError& e) {
        // Passing the parse error on to Fail gives the caller the same kind of error here as for a
        // record that ToItem refuses.
        file.Fail(e.what());
    }
    DramaObjectArrayData data;
    data.deamaObjectArray.reserve(stored.deamaObjectArray.size());
    for (std::size_t i = 0; i < stored.deamaObjectArray.size(); ++i)
        data.deamaObjectArray.push_back(ToItem(stored.deamaObjectArray[i], i, file));
    data.episodeDownloadDatas = std::move(stored.episodeDownloadDatas);
    return data;
}

}  // namespace orvo
