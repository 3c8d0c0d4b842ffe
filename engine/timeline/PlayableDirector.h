#pragma once
// PlayableDirector: plays one timeline on game time.
//
// A director has a duration and a play head. Play starts it (from the start when it was stopped, from
// where it stands when it was paused); Pause holds the play head; Resume goes on from a pause; Stop puts
// the play head back to 0 and tells the stopped listeners. While playing and live, the play head moves
// by the frame's game time in the "timelines" stage of the frame (Runtime.h), so a frozen game (time
// scale 0) freezes it too. A director that reaches its duration stops there: state Stopped, the stopped
// event, play head back to 0.
//
// This is the director's core: the timeline module adds the timeline asset (tracks, clips, signals), the
// wrap modes and the bindings on top of it. Main thread only.
#include "engine/core/Behaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine {

enum class PlayState { Stopped, Playing, Paused };

class PlayableDirector : public Cloneable<PlayableDirector, Behaviour> {
public:
    PlayableDirector() = default;
    // A copy keeps the duration; it starts stopped, with no listeners.
    PlayableDirector(const PlayableDirector& other);

    // ---- set by the template ---------------------------------------------------------------------
    // Length of the timeline in seconds (not negative).
    double duration = 0;

    // ---- control -------------------------------------------------------------------------------
    void Play();
    void Pause();
    // From Paused only; otherwise nothing.
    void Resume();
    void Stop();

    // ---- state ---------------------------------------------------------------------------------
    PlayState state() const { return state_; }
    // The play head, in seconds from the start.
    double time() const { return time_; }
    // Moves the play head (clamped to 0..duration) without changing the state.
    void SetTime(double seconds);

    // After every stop: by Stop or by reaching the end.
    UIEvent<PlayableDirector&> stopped;

    // ---- driven by the frame loop ------------------------------------------------------------------
    // Moves the play head by `deltaSeconds` of game time; stops at the end.
    void Advance(double deltaSeconds);

    void OnDestroyed() override;

private:
    PlayState state_ = PlayState::Stopped;
    double time_ = 0;
};

}  // namespace engine
