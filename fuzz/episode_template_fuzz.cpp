// Bytes as an episode timeline file or a scene asset file, built by the builders the asset manifest
// names ("episode", "scene"). The first byte picks the builder (even: episode, odd: scene), the rest is
// the file. A file either builds a root template or is refused with engine::ContentError; anything else is
// a fault. A built episode is then instantiated and its groups played to their ends, as a screen does.
// Files the episode names (timelines, the dialogue database) are looked up in the content folder set
// with Resources::SetRoot (the bundled content when the fuzzer runs from the source tree).
#include "engine/assets/Resources.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/core/scene/LoadingCallback.h"
#include "game/story/EpisodeController.h"
#include "game/story/templates/EpisodeTemplates.h"
#include "game/story/timeline/StoryTrackKinds.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Checks the shape the header promises and plays the copy's groups for a few frames.
void PlayEpisode(const engine::Object& episode, engine::Runtime& runtime) {
    const auto* controller = episode.GetComponent<orvo::EpisodeController>();
    if (controller == nullptr || episode.GetComponent<orvo::AllTimelineController>() == nullptr) std::abort();
    // Every group is a child of the root (the actors, cameras, switches and other directors are too).
    if (controller->episodeGroups.size() > episode.childCount()) std::abort();
    for (const auto& group : controller->episodeGroups) {
        if (!group || group->object().parent() != &episode) std::abort();
    }

    engine::Object& copy = engine::Object::Instantiate(episode);
    auto* live = copy.GetComponent<orvo::EpisodeController>();
    for (const auto& group : live->episodeGroups) {
        if (engine::PlayableDirector* director = group.Get()) director->Play();
    }
    for (int frame = 0; frame < 3; ++frame) runtime.Tick(0.5f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const bool ready = [] {
        engine::Resources::SetRoot("content");  // scripts/fuzz runs from the source tree
        orvo::RegisterStoryTrackKinds();         // the bundled timelines use them
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const bool isEpisode = (bytes[0] & 1) == 0;
    const std::string text(reinterpret_cast<const char*>(bytes + 1), size - 1);
    const engine::ResourceFile file(".", isEpisode ? "story/episodes/Fuzz/Ep01.json" : "story/scenes/Fuzz/S.json");
    engine::Runtime runtime;
    try {
        const engine::json::Json content = engine::Resources::ParseText(text, file.Name());
        engine::Object& made = isEpisode ? orvo::BuildEpisodeTemplate(content, file)
                                         : orvo::BuildSceneAssetTemplate(content, file);
        if (!made.isTemplate() || made.parent() != nullptr || made.name().empty()) std::abort();
        if (isEpisode) PlayEpisode(made, runtime);
    } catch (const engine::ContentError&) {
        // Refused with the file and the fault: the wanted outcome for a bad file.
    }
    orvo::LoadingCallback::Reset();
    return 0;
}
