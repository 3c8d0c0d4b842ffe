/*
 * Reads a haptic preset number from a clip's settings and plays it through the shared Haptics
 * instance when the clip starts. There is no pause handler, so the clip's end doesn't cut the
 * preset off.
 */
#include "game/story/timeline/VibrateTrack.h"

#include <stdexcept>

namespace orvo {

void VibrateBehaviour::OnBehaviourPlay(const engine::ClipContext&, engine::PlayCause) {
    engine::Haptics::Instance().Play(presetType);
}

VibrateClip VibrateClip::FromJson(const engine::json::Json& clip) {
    VibrateClip result;
    if (clip.contains("presetType")) {
        const engine::json::Json& preset = clip["presetType"];
        // Compared in 64 bits before the cast to int, so a huge number can't wrap into the valid
        // range. The highest number accepted is kHapticPresetCount - 1.
        if (!preset.is_number_integer() || preset.get<long long>() < 0 ||
            preset.get<long long>() >= static_cast<long long>(engine::kHapticPresetCount)) {
            throw std::invalid_argument("\"presetType\" must be a haptic preset number, 0 to 8");
        }
        result.presetType = static_cast<engine::HapticPreset>(preset.get<int>());
    }
    return result;
}

std::unique_ptr<VibrateBehaviour> VibrateClip::CreatePlayable() const {
    auto behaviour = std::make_unique<VibrateBehaviour>(template_);
    behaviour->presetType = presetType;
    return behaviour;
}

}  // namespace orvo
