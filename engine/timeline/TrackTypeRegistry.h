#pragma once
// TrackTypeRegistry: the custom track kinds that timeline content may name.
//
// A custom kind says how to make a clip's behaviour from the clip (its CreatePlayable, which copies the
// clip's settings into the behaviour), optionally how to make the track's mixer from its clip count
// (CreateTrackMixer) and how to check a clip's settings when an asset is read, so that a bad setting is a
// content error naming the file rather than a surprise during play, and what the track's binding should
// be (its target, TimelineAsset.h). Kinds are registered at start-up, before content is read; the
// built-in kind names are reserved. Main thread only.
#include "engine/timeline/ClipBehaviour.h"
#include "engine/storage/Json.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct CustomTrackType {
    // Required: one behaviour per clip.
    std::function<std::unique_ptr<ClipBehaviour>(const TimelineClip& clip)> createBehaviour;
    // Optional: the track's mixer, given its clip count.
    std::function<std::unique_ptr<TrackMixer>(std::size_t inputCount)> createMixer;
    // Optional: the fault in a clip's settings (its JSON object), or an empty text when it is fine.
    std::function<std::string(const json::Json& clip)> checkClip;
    // What the track's binding should be (TrackTargetOf).
    TrackTarget target = TrackTarget::None;
};

class TrackTypeRegistry {
public:
    // Adds or replaces a kind. std::invalid_argument for an empty or built-in name or a missing
    // createBehaviour.
    static void Register(const std::string& kind, CustomTrackType type);
    static void Unregister(std::string_view kind);
    // The registered kind, or nullptr.
    static const CustomTrackType* Find(std::string_view kind);
};

}  // namespace engine
