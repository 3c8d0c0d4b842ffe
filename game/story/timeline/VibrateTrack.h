#pragma once
// The vibrate timeline track: each clip plays one haptic preset at its start (the global haptics switch
// applies). Timeline content names the track kind "VibrateTrack"; a clip's settings:
//   { "start": 1, "duration": 0.5, "presetType": 6 }
// where presetType is the preset's number in the haptics library's order (HapticPreset), 0 when absent.
#include "engine/device/Haptics.h"
#include "engine/storage/Json.h"
#include "engine/timeline/ClipBehaviour.h"

#include <cstddef>
#include <memory>
#include <string>

namespace orvo {

class VibrateBehaviour : public engine::ClipBehaviour {
public:
    engine::HapticPreset presetType = engine::HapticPreset::Selection;

    // Plays the preset once at the clip's start (and when the director resumes inside the clip).
    void OnBehaviourPlay(const engine::ClipContext& context, engine::PlayCause cause) override;
};

struct VibrateClip {
    VibrateBehaviour template_;  // "template"
    engine::HapticPreset presetType = engine::HapticPreset::Selection;

    // Reads a clip's settings; std::invalid_argument naming the bad field.
    static VibrateClip FromJson(const engine::json::Json& clip);
    std::unique_ptr<VibrateBehaviour> CreatePlayable() const;
};

// The track's mixer: adds nothing.
class VibrateMixer : public engine::TrackMixer {
public:
    explicit VibrateMixer(std::size_t inputCount) : inputCount_(inputCount) {}
    std::size_t inputCount() const { return inputCount_; }

private:
    std::size_t inputCount_ = 0;
};

struct VibrateTrack {
    static inline const std::string kKind = "VibrateTrack";
    static std::unique_ptr<VibrateMixer> CreateTrackMixer(std::size_t inputCount) {
        return std::make_unique<VibrateMixer>(inputCount);
    }
};

}  // namespace orvo
