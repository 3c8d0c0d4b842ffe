#pragma once
// AudioSourceComponent: a sound source carried by an object (an episode's music, for example).
//
// It owns one AudioSource (Audio.h). A copy takes the template's clip, loop and volume and starts
// silent; the clip plays only when asked. Main thread only.
#include "engine/core/Component.h"
#include "engine/device/Audio.h"

#include <string>

namespace engine {

class AudioSourceComponent : public Cloneable<AudioSourceComponent, Component> {
public:
    AudioSourceComponent() = default;
    AudioSourceComponent(const AudioSourceComponent& other) : Cloneable(other) {
        source_.SetClip(other.source_.Clip());
        source_.SetLoop(other.source_.Loop());
        source_.SetVolume(other.source_.Volume());
    }

    AudioSource& source() { return source_; }
    const AudioSource& source() const { return source_; }

private:
    AudioSource source_;
};

}  // namespace engine
