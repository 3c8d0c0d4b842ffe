#pragma once
// Sound: audio sources that play named clips, and the listener-wide pause that silences all of them.
//
// No sound is output; a source keeps the state a real one would have (clip, playing, paused, loop,
// volume, one-shots), so the game's music fades and the ad pause can be tested. The global pause works
// like a listener pause: playing sources stay "playing" but are not heard, and one-shots played during
// it are not heard either. Main thread only.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One PlayOneShot call.
struct OneShot {
    std::string clip;
    float volumeScale = 1.0f;
    bool heard = false;  // false when the global pause was on
};

// A sound emitter. It registers itself with Audio while it lives, so it can be neither copied nor
// moved; owners hold it as a member or through std::unique_ptr.
class AudioSource {
public:
    AudioSource();
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // Stable for the source's life and never reused: the way to find a source again without holding it.
    std::uint64_t Id() const { return id_; }

    // ---- Clip and settings --------------------------------------------------------------------------
    const std::string& Clip() const { return clip_; }
    // A new clip ends what was playing; the next Play starts it.
    void SetClip(std::string_view clip);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float Volume() const { return volume_; }
    // Kept within 0..1; a value that is not a number is taken as silence.
    void SetVolume(float volume);

    // ---- Playback -----------------------------------------------------------------------------------
    // Starts the clip from its beginning (also while playing or paused).
    void Play();
    void Stop();
    // Holds playback where it is; UnPause continues it.
    void Pause();
    void UnPause();
    // Plays a clip once over whatever the source plays, without changing its state.
    void PlayOneShot(std::string_view clip, float volumeScale = 1.0f);

    // Playing (and not paused) a clip; a clip has no length here, so it plays until stopped.
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return paused_; }
    // Playing and not silenced by the global pause.
    bool IsHeard() const;

    // ---- Record -------------------------------------------------------------------------------------
    int PlayCount() const { return playCount_; }
    int OneShotCount() const { return oneShotCount_; }
    // The most recent one-shots, oldest first (the last kOneShotLimit of them).
    const std::deque<OneShot>& OneShots() const { return oneShots_; }
    static constexpr std::size_t kOneShotLimit = 256;

private:
    std::uint64_t id_ = 0;
    std::string clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool playing_ = false;
    bool paused_ = false;
    int playCount_ = 0;
    int oneShotCount_ = 0;
    std::deque<OneShot> oneShots_;
};

// The listener and the output: global pause, the living sources, output resets.
class Audio {
public:
    static Audio& Instance();
    // Global pause off and the reset counter at zero; living sources stay registered as they are.
    void Reset();

    // ---- Global pause -------------------------------------------------------------------------------
    void SetPaused(bool paused) { paused_ = paused; }
    bool Paused() const { return paused_; }

    // ---- Sources ------------------------------------------------------------------------------------
    // Every living source, in creation order.
    const std::vector<AudioSource*>& Sources() const { return sources_; }
    // The living source with this id, or null once it is gone.
    AudioSource* Find(std::uint64_t id) const;

    // ---- Output -------------------------------------------------------------------------------------
    // Restarts the output with its current configuration (after an ad held the device's sound). As on a
    // real device, this stops every source; whoever wants them back plays them again.
    void ResetOutput();
    int OutputResets() const { return outputResets_; }

private:
    friend class AudioSource;
    Audio() = default;
    std::uint64_t Register(AudioSource* source);
    void Unregister(AudioSource* source);

    bool paused_ = false;
    int outputResets_ = 0;
    std::uint64_t nextId_ = 1;
    std::vector<AudioSource*> sources_;
};

}  // namespace engine
