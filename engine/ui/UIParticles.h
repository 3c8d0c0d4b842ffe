#pragma once
// UIParticles: a burst of particles drawn on a canvas (the wallet's coins flying to a counter).
//
// Headless, a burst is its settings and its timing: Play emits burstCount particles at once, they live
// `lifetime` seconds (game time, or real time with useUnscaledTime, so a burst under a paused popup still
// ends), then the burst stops and onStopped runs. The attraction target, start colour, rotation and
// texture are kept for whoever reads them; nothing moves.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

#include <string>

namespace engine {

class UIParticles : public Cloneable<UIParticles, Behaviour> {
public:
    // ---- settings ------------------------------------------------------------------------------
    int burstCount = 10;               // particles emitted at time 0 of a play
    float lifetime = 1.0f;             // seconds from Play to stop
    bool useUnscaledTime = false;
    float startRotation = 0.0f;        // degrees
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::string texture;
    Handle<RectTransform> attractionTarget;

    // ---- playing -------------------------------------------------------------------------------
    // Starts a burst (restarting one under way).
    void Play();
    // Ends the burst now; onStopped runs when one was playing.
    void Stop();
    bool isPlaying() const { return playing_; }
    // Particles alive now.
    int particleCount() const { return playing_ ? burstCount : 0; }

    UIEvent<> onStopped;

    void OnUpdate() override;
    void RemapReferences(const CloneMap& map) override { attractionTarget = map.Remap(attractionTarget); }

private:
    bool playing_ = false;
    float elapsed_ = 0.0f;
};

}  // namespace engine
