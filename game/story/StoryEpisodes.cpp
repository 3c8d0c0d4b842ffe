/*
 * Turns the drama graphs into a flat list of parsed episodes. ReadStoryEpisodes walks the nodes,
 * ReadEpisode gathers the files of one of them, and SourceOf checks every key against the manifest
 * before its file is opened. The first fault ends the whole walk as a ContentError, so a caller
 * gets the complete list or nothing.
 */
#include "game/story/StoryEpisodes.h"

#include "engine/assets/ContentError.h"
#include "game/core/boot/LoadPrefabUtil.h"
#include "game/story/templates/EpisodeTemplates.h"

#include <optional>
#include <utility>

namespace orvo {
namespace {

constexpr const char* kManifest = "assets.json";

// The content behind `key`, which must be declared by the manifest with the builder `kind`.
engine::ContentSource SourceOf(const engine::AssetCatalogue& catalogue, const std::string& key, const char* kind) {
    std::optional<engine::ContentSource> source = catalogue.ContentSourceOf(key);
    if (!source) throw engine::ContentError(kManifest, "no entry \"" + key + "\"");
    // A declared key with another builder is refused too, since the readers below expect the JSON
    // shape of one kind.
    if (source->kind != kind) {
        throw engine::ContentError(kManifest, "entry \"" + key + "\" must use the builder \"" + kind + "\"");
    }
    return std::move(*source);
}

StoryEpisode ReadEpisode(const std::string& drama, const SceneDataNode& node, const engine::AssetCatalogue& catalogue) {
    StoryEpisode episode;
    episode.drama = drama;
    // Points into the catalogue's graph, so the returned episode must not outlive it.
    episode.node = &node;
    episode.key = LoadPrefabUtil::GetEpisodesTimelintPath(drama, node.sceneData.episode);
    const engine::ContentSource source = SourceOf(catalogue, episode.key, "episode");
    episode.file = source.file.Name();
    episode.json = source.file.ReadJson(source.file.Name());
    episode.content = ReadEpisodeContent(episode.json, source.file);
    for (const std::string& path : node.sceneData.dependPrefabs) {
        const engine::ContentSource scene =
            SourceOf(catalogue, LoadPrefabUtil::GetEpisodesScenePath(drama, path), "scene");
        // Run just for its checks: the result is dropped, and a malformed scene asset throws here.
        ReadSceneAssetName(scene.file.ReadJson(scene.file.Name()), scene.file);
    }
    return episode;
}

}  // namespace

std::vector<StoryEpisode> ReadStoryEpisodes(const DramaObjectArrayData& dramas, const engine::AssetCatalogue& catalogue) {
    std::vector<StoryEpisode> episodes;
    for (const DramaObjectItem& drama : dramas.deamaObjectArray) {
        if (!drama.dramaNameTree) continue;  // the catalogue's reader refuses a drama without a graph
        for (const auto& node : drama.dramaNameTree->Nodes()) {
            const auto* scene = dynamic_cast<const SceneDataNode*>(node.get());
            // Entry nodes carry no episode and are passed over.
            if (scene == nullptr) continue;
            try {
                episodes.push_back(ReadEpisode(drama.dramaName, *scene, catalogue));
            } catch (const engine::ContentError& e) {
                // Keeps the faulty file and the fault, and adds which episode led there, as
                // several episodes can reach the same file.
                throw engine::ContentError(e.File(), e.Fault() + " (read for the episode " + drama.dramaName + " " +
                                                         scene->sceneData.episode + ")");
            }
        }
    }
    return episodes;
}

void CheckStoryEpisodes(const DramaObjectArrayData& dramas, const engine::AssetCatalogue& catalogue) {
    // Held until every episode is read: the episodes of a drama share one parse of its lines.
    const std::vector<StoryEpisode> episodes = ReadStoryEpisodes(dramas, catalogue);
}

}  // namespace orvo
