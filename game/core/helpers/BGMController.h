#pragma once
// BGMController: background music on one audio source, with a fade-out that scenes and timeline signals
// start. Nothing in the game's code calls it; templates bind PlayBGM and FadeOutAndStopBGM.
//
// The fade runs on game time: volume = initialVolume x (1 - t), t = elapsed / fadeDuration clamped to
// [0, 1]; at t = 1 the source stops and its volume goes back to initialVolume, so the next PlayBGM is at
// full level. PlayBGM during a fade ends the fade and keeps the volume the fade had reached.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/device/AudioSourceComponent.h"

#include <string_view>

namespace orvo {

class BGMController : public engine::Cloneable<BGMController, engine::Behaviour> {
public:
    // ---- set by the template ------------------------------------------------------------------------
    engine::Handle<engine::AudioSourceComponent> bgmSource;
    float fadeDuration = 1.0f;  // seconds

    // ---- run state ----------------------------------------------------------------------------------
    bool isFadingOut = false;
    float initialVolume = 1.0f;   // the source's volume before the first frame
    double fadeStartTime = 0.0;   // game time the running fade began

    void PlayBGM(std::string_view bgmClip);
    // Ignored while a fade runs (the first start time holds).
    void FadeOutAndStopBGM();

    void OnBeforeFirstFrame() override;
    void OnUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override { bgmSource = map.Remap(bgmSource); }
};

}  // namespace orvo
