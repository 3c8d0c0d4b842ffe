#pragma once
// The content builders of the screens' scene assets, for the asset catalogue's manifest (assets.json):
//
//   "episode"  an episode's timeline template, from a file
//                  {"name": "Ep01", "groups": [{"name": "Main", "duration": 20}]}
//              The root, named `name`, carries the EpisodeController and the AllTimelineController;
//              each group is a child object of that name with a PlayableDirector of `duration` game
//              seconds, in file order (the controller's episodeGroups).
//   "scene"    a dependent scene asset, from a file {"name": "Sky Box"}: an object of that name.
//
// `name` is a non-empty text; `groups` a list (may be empty: the episode then logs that it has no group
// to play); a group's `name` a non-empty text and `duration` a finite number of seconds, at least 0.
// Unknown members are ignored. Anything else fails the load with the file and the fault in the log.
#include "engine/assets/AssetCatalogue.h"

#include <string>

namespace orvo {

// Registers the kinds "episode" and "scene"; std::logic_error when a kind is taken.
void RegisterEpisodeBuilders(engine::AssetCatalogue& catalogue);

engine::Object& BuildEpisodeTemplate(const engine::json::Json& content, const engine::ResourceFile& file);
engine::Object& BuildSceneAssetTemplate(const engine::json::Json& content, const engine::ResourceFile& file);
// The checks of BuildSceneAssetTemplate without building: the object's name.
std::string ReadSceneAssetName(const engine::json::Json& content, const engine::ResourceFile& file);

}  // namespace orvo
