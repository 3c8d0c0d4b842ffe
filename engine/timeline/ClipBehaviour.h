#pragma once
// ClipBehaviour and TrackMixer: what a track does while a director plays it.
//
// When a director starts playing an asset it makes one behaviour per clip (the track kind's
// CreatePlayable) and, for tracks that have one, a mixer. Then, on game time:
//   OnBehaviourPlay    the play head entered the clip (ClipStarted), or the director resumed while the
//                      play head was inside it (DirectorResumed).
//   ProcessFrame       each evaluation while the play head is inside the clip: weight 1 and the time
//                      since the clip's start.
//   OnBehaviourPause   the play head left the clip (ClipEnded), or the director was paused (DirectorPaused)
//                      or stopped (DirectorStopped) while inside it.
// A clip shorter than one frame still gets its play and its pause, in that frame. A track's mixer sees
// every evaluation with one weight per clip (1 inside, 0 outside). Notifications may pause, stop or
// destroy the director; the evaluation then ends at once.
#include "engine/timeline/TimelineAsset.h"

#include <cstddef>
#include <span>

namespace engine {

class HandleTarget;
class PlayableDirector;

enum class PlayCause { ClipStarted, DirectorResumed };
enum class PauseCause { ClipEnded, DirectorPaused, DirectorStopped };

// What a notification is about. `binding` is the track's bound object or component, or nullptr.
struct TrackContext {
    PlayableDirector& director;
    std::size_t trackIndex;
    const TimelineTrack& track;
    HandleTarget* binding;
};

struct ClipContext {
    PlayableDirector& director;
    std::size_t trackIndex;
    const TimelineTrack& track;
    const TimelineClip& clip;
    HandleTarget* binding;
};

class ClipBehaviour {
public:
    virtual ~ClipBehaviour() = default;
    virtual void OnBehaviourPlay(const ClipContext& /*context*/, PlayCause /*cause*/) {}
    virtual void OnBehaviourPause(const ClipContext& /*context*/, PauseCause /*cause*/) {}
    virtual void ProcessFrame(const ClipContext& /*context*/, double /*weight*/, double /*localTime*/) {}
};

class TrackMixer {
public:
    virtual ~TrackMixer() = default;
    // `weights` has one entry per clip of the track, in clip order.
    virtual void ProcessFrame(const TrackContext& /*context*/, std::span<const double> /*weights*/) {}
};

}  // namespace engine
