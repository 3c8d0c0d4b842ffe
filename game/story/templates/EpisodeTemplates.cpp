#include "game/story/templates/EpisodeTemplates.h"

#include "engine/timeline/PlayableDirector.h"
#include "game/story/AllTimelineController.h"
#include "game/story/EpisodeController.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace orvo {
namespace {

using engine::json::Json;

struct GroupSpec {
    std::string name;
    double duration = 0;
};

std::string RequireName(const Json& object, const engine::ResourceFile& file, const std::string& where) {
    const auto it = object.find("name");
    if (it == object.end() || !it->is_string() || it->get<std::string>().empty()) {
        file.Fail(where + "\"name\" must be a non-empty text");
    }
    return it->get<std::string>();
}

void RequireObject(const Json& content, const engine::ResourceFile& file) {
    if (!content.is_object()) file.Fail("the file must hold a JSON object");
}

// Reads every group before anything is built, so a fault leaves no half-made template behind.
std::vector<GroupSpec> ReadGroups(const Json& content, const engine::ResourceFile& file) {
    std::vector<GroupSpec> groups;
    const auto it = content.find("groups");
    if (it == content.end()) return groups;
    if (!it->is_array()) file.Fail("\"groups\" must be a list");
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& entry = (*it)[i];
        const std::string where = "groups[" + std::to_string(i) + "]: ";
        if (!entry.is_object()) file.Fail(where + "a group must be an object");
        GroupSpec group{RequireName(entry, file, where), 0};
        const auto duration = entry.find("duration");
        if (duration == entry.end() || !duration->is_number()) file.Fail(where + "\"duration\" must be a number");
        group.duration = duration->get<double>();
        if (!std::isfinite(group.duration) || group.duration < 0) {
            file.Fail(where + "\"duration\" must be a finite number of seconds, at least 0");
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

}  // namespace

engine::Object& BuildEpisodeTemplate(const Json& content, const engine::ResourceFile& file) {
    RequireObject(content, file);
    const std::string name = RequireName(content, file, "");
    const std::vector<GroupSpec> groups = ReadGroups(content, file);

    engine::Object& root = engine::Object::CreateTemplate(name);
    auto& controller = root.AddComponent<EpisodeController>();
    root.AddComponent<AllTimelineController>();
    for (const GroupSpec& group : groups) {
        engine::Object& object = engine::Object::Create(group.name, &root);
        auto& director = object.AddComponent<engine::PlayableDirector>();
        director.duration = group.duration;
        controller.episodeGroups.emplace_back(&director);
    }
    return root;
}

engine::Object& BuildSceneAssetTemplate(const Json& content, const engine::ResourceFile& file) {
    RequireObject(content, file);
    return engine::Object::CreateTemplate(RequireName(content, file, ""));
}

void RegisterEpisodeBuilders(engine::AssetCatalogue& catalogue) {
    catalogue.RegisterBuilder("episode", BuildEpisodeTemplate);
    catalogue.RegisterBuilder("scene", BuildSceneAssetTemplate);
}

}  // namespace orvo
