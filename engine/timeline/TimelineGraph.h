#pragma once
// TimelineGraph: the playing state of one asset in one director (the director's own business).
//
// Made when a director starts playing and dropped when it stops: one behaviour per clip, a mixer per
// track that has one, a sound source per audio track, and which clips the play head is inside. It keeps
// its asset alive, so a director may change assets while a notification of this graph is running.
#include "engine/device/Audio.h"
#include "engine/timeline/ClipBehaviour.h"
#include "engine/timeline/TimelineAsset.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class PlayableDirector;

class TimelineGraph {
public:
    explicit TimelineGraph(std::shared_ptr<const TimelineAsset> asset);
    ~TimelineGraph();
    TimelineGraph(const TimelineGraph&) = delete;
    TimelineGraph& operator=(const TimelineGraph&) = delete;

    // Brings every track to `time`, coming from `from` (the previous evaluation, or the start of play):
    // clips entered, left or passed through get their notifications, then every clip inside gets its
    // frame and every mixer its weights. With `holdEnd`, clips that end at `time` count as inside (the
    // hold at the end). False when a notification paused, stopped or re-armed the director: the
    // evaluation ended there.
    bool Evaluate(PlayableDirector& director, double from, double time, bool holdEnd);

    // Director pause / stop: every clip the play head is inside gets a pause. A stop also leaves them.
    void NotifyPause(PlayableDirector& director, PauseCause cause);
    // Director resume: every clip the play head is inside gets a play.
    void NotifyResume(PlayableDirector& director);

    // The first clip of a track that the play head is inside, or nullptr.
    const TimelineClip* ActiveClip(std::size_t track) const;
    // The sound source of an audio track, or nullptr for other kinds.
    const AudioSource* TrackAudio(std::size_t track) const;

private:
    struct ClipState {
        std::unique_ptr<ClipBehaviour> behaviour;
        bool inside = false;
    };
    struct TrackState {
        std::size_t firstClip = 0;
        std::unique_ptr<TrackMixer> mixer;
        std::unique_ptr<AudioSource> audio;
        std::vector<double> weights;  // one per clip, kept so evaluation does not allocate
        int appliedActive = -1;       // activation tracks: the state last given to the binding (-1: none yet)
    };

    bool EvaluateTrack(PlayableDirector& director, std::size_t track, double from, double time, bool holdEnd);
    bool Enter(PlayableDirector& director, std::size_t track, std::size_t clip, PlayCause cause);
    bool Leave(PlayableDirector& director, std::size_t track, std::size_t clip, PauseCause cause);
    void ApplyActivation(PlayableDirector& director, std::size_t track);

    std::shared_ptr<const TimelineAsset> asset_;
    std::vector<TrackState> tracks_;
    std::vector<ClipState> clips_;  // every clip of every track, track by track
};

}  // namespace engine
