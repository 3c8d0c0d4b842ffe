/*
 * Keeps the playback state of sound sources without producing sound. Sources enter one
 * process-wide registry on construction and leave it on destruction, which lets an output reset
 * stop them all. Playback calls change only the source's own flags; the global pause is consulted
 * when audibility is asked for or a one-shot is recorded.
 */
#include "engine/device/Audio.h"

#include <algorithm>
#include <cmath>

namespace engine {

// ---- AudioSource ------------------------------------------------------------------------------------

// Audio::Instance() is reached before the first source finishes construction, so the registry outlives
// every source, static ones included.
AudioSource::AudioSource() : id_(Audio::Instance().Register(this)) {}

AudioSource::~AudioSource() { Audio::Instance().Unregister(this); }

void AudioSource::SetClip(std::string_view clip) {
    clip_ = clip;
    playing_ = false;
    paused_ = false;
}

// NaN is tested first because std::clamp would pass it through: its comparisons are all false.
void AudioSource::SetVolume(float volume) { volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::Play() {
    playing_ = true;
    paused_ = false;
    ++playCount_;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
}

void AudioSource::Pause() {
    // Pausing a stopped source does nothing, so paused_ is never set without playing_.
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(std::string_view clip, float volumeScale) {
    ++oneShotCount_;
    if (oneShots_.size() == kOneShotLimit) oneShots_.pop_front();
    // Whether it was heard is fixed here; lifting the global pause later does not change the
    // entry.
    oneShots_.push_back({std::string(clip), volumeScale, !Audio::Instance().Paused()});
}

bool AudioSource::IsHeard() const { return IsPlaying() && !Audio::Instance().Paused(); }

// ---- Audio ------------------------------------------------------------------------------------------

Audio& Audio::Instance() {
    static Audio audio;
    return audio;
}

void Audio::Reset() {
    paused_ = false;
    outputResets_ = 0;
}

AudioSource* Audio::Find(std::uint64_t id) const {
    auto it = std::find_if(sources_.begin(), sources_.end(), [id](const AudioSource* s) { return s->Id() == id; });
    return it == sources_.end() ? nullptr : *it;
}

void Audio::ResetOutput() {
    ++outputResets_;
    for (AudioSource* source : sources_) source->Stop();
}

std::uint64_t Audio::Register(AudioSource* source) {
    sources_.push_back(source);
    // Ids start at 1 and Reset leaves the counter alone, so none repeats.
    return nextId_++;
}

void Audio::Unregister(AudioSource* source) { std::erase(sources_, source); }

}  // namespace engine
