/*
 * Ties each track kind's name to a function that makes a clip's behaviour, an optional mixer
 * function and a check of the settings. The check and the maker both go through the same FromJson,
 * so they can't disagree about what is valid.
 */
#include "game/story/timeline/StoryTrackKinds.h"

#include "engine/timeline/TrackTypeRegistry.h"
#include "game/story/timeline/PlotPromptTrack.h"
#include "game/story/timeline/VibrateTrack.h"

#include <stdexcept>
#include <string>

namespace orvo {
namespace {

// The fault of a clip's settings as the loader wants it: empty when they read.
template <class Clip>
std::string CheckClip(const engine::json::Json& clip) {
    try {
        // The clip read here is dropped; only whether it throws matters. Exceptions other than
        // std::invalid_argument pass through to the caller.
        Clip::FromJson(clip);
        return "";
    } catch (const std::invalid_argument& fault) {
        return fault.what();
    }
}

}  // namespace

void RegisterStoryTrackKinds() {
    // The empty braces leave out the mixer function, which the vibrate kind does supply.
    engine::TrackTypeRegistry::Register(
        PlotPromptTrack::kKind,
        {[](const engine::TimelineClip& clip) { return PlotPromptClip::FromJson(clip.settings).CreatePlayable(); },
         {},
         CheckClip<PlotPromptClip>});
    engine::TrackTypeRegistry::Register(
        VibrateTrack::kKind,
        {[](const engine::TimelineClip& clip) { return VibrateClip::FromJson(clip.settings).CreatePlayable(); },
         [](std::size_t inputCount) { return VibrateTrack::CreateTrackMixer(inputCount); },
         CheckClip<VibrateClip>});
}

void UnregisterStoryTrackKinds() {
    engine::TrackTypeRegistry::Unregister(PlotPromptTrack::kKind);
    engine::TrackTypeRegistry::Unregister(VibrateTrack::kKind);
}

}  // namespace orvo
