/*
 * Times a burst by adding up frame time until lifetime is reached, then ends it through Stop.
 */
#include "engine/ui/UIParticles.h"

#include "engine/core/Time.h"

namespace engine {

void UIParticles::Play() {
    playing_ = true;
    elapsed_ = 0.0f;
}

void UIParticles::Stop() {
    if (!playing_) return;
    // Cleared before the listeners run, so one that calls Play leaves the new burst running.
    playing_ = false;
    onStopped.Invoke();
}

void UIParticles::OnUpdate() {
    if (!playing_) return;
    const Time& time = Time::Main();
    elapsed_ += useUnscaledTime ? time.unscaledDeltaTime() : time.deltaTime();
    if (elapsed_ >= lifetime) Stop();
}

}  // namespace engine
