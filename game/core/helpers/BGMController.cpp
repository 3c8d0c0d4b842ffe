/*
 * Plays a background clip and fades it out across frames. FadeOutAndStopBGM just marks the start,
 * and OnUpdate derives the volume from the elapsed time until the source is stopped.
 */
#include "game/core/helpers/BGMController.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace orvo {

void BGMController::OnBeforeFirstFrame() {
    if (bgmSource) initialVolume = bgmSource->source().Volume();
}

void BGMController::PlayBGM(std::string_view bgmClip) {
    isFadingOut = false;
    if (!bgmSource) return;
    bgmSource->source().SetClip(bgmClip);
    bgmSource->source().Play();
}

void BGMController::FadeOutAndStopBGM() {
    // A repeated request keeps the first start time, so the fade does not begin again.
    if (isFadingOut) return;
    isFadingOut = true;
    fadeStartTime = engine::Time::Main().time();
}

void BGMController::OnUpdate() {
    if (!isFadingOut) return;
    const double elapsed = engine::Time::Main().time() - fadeStartTime;
    // A zero or negative duration is an instant fade rather than a division by zero.
    const double t = fadeDuration > 0.0f ? std::clamp(elapsed / fadeDuration, 0.0, 1.0) : 1.0;
    if (!bgmSource) {
        if (t >= 1.0) isFadingOut = false;
        return;
    }
    auto& source = bgmSource->source();
    // With an initial volume of 0.8, a 2 s fade is at t = 0.25 after 0.5 s, giving 0.6.
    source.SetVolume(static_cast<float>(initialVolume * (1.0 - t)));
    if (t >= 1.0) {
        isFadingOut = false;
        source.Stop();
        // Restored after Stop, so the next clip does not start silent.
        source.SetVolume(initialVolume);
    }
}

}  // namespace orvo
