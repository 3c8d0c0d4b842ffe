#pragma once
// PlayableDirector: plays one timeline on game time.
//
// A director has a duration and a play head, and usually a timeline asset (TimelineAsset.h) whose tracks
// it plays against its bindings. Play starts it (from the play head when it was stopped, from where it
// stands when it was paused); Pause holds the play head; Resume goes on from a pause; Stop puts the play
// head back to 0 and tells the stopped listeners. While playing and live, the play head moves by the
// frame's game time in the "timelines" stage of the frame (Runtime.h), so a frozen game (time scale 0)
// freezes it too. Play only arms the director: the tracks are first evaluated in the next timelines stage.
//
// At the end of the timeline the wrap mode decides: None stops (state Stopped, the stopped event, play
// head back to 0), Hold keeps playing at the end, Loop goes on from the start.
//
// Signals fire exactly once each time the play head crosses them, in time order, several in one frame
// one after the other: a signal at the play head's starting point fires in the first evaluation after
// Play (so one at 0 fires), one at the very end fires before the end is handled. A pause and resume
// fires nothing again; a stop fires nothing more. Clip tracks notify their behaviours (ClipBehaviour.h).
// Main thread only.
#include "engine/core/Behaviour.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/UIEvent.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class AudioSource;
class TimelineGraph;

enum class PlayState { Stopped, Playing, Paused };
enum class WrapMode { None, Hold, Loop };

class PlayableDirector : public Cloneable<PlayableDirector, Behaviour> {
public:
    PlayableDirector();
    // A copy keeps the duration, wrap mode, asset and bindings (remapped into the copied tree); it
    // starts stopped, with no listeners.
    PlayableDirector(const PlayableDirector& other);
    ~PlayableDirector() override;

    // ---- set by the template ---------------------------------------------------------------------
    // Length of the timeline in seconds (not negative); SetAsset sets it to the asset's.
    double duration = 0;
    WrapMode wrapMode = WrapMode::None;

    // ---- the timeline ----------------------------------------------------------------------------
    // Plays `asset` from now on; a director that is not stopped is stopped first. Clears the bindings.
    void SetAsset(std::shared_ptr<const TimelineAsset> asset);
    const TimelineAsset* asset() const { return asset_.get(); }

    // ---- bindings: what each track drives (an object or a component), by track ---------------------
    // Binds every track with this name (two tracks may share one); returns how many were bound.
    std::size_t SetBinding(std::string_view trackName, Handle<HandleTarget> target);
    void SetBinding(std::size_t trackIndex, Handle<HandleTarget> target);
    // The binding of the first track with this name; empty when unbound or there is no such track.
    Handle<HandleTarget> GetBinding(std::string_view trackName) const;
    Handle<HandleTarget> GetBinding(std::size_t trackIndex) const;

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
    // Moves the play head (clamped to 0..duration) without changing the state. Signals between the old
    // and the new place do not fire; the next evaluation plays the tracks at the new place and fires the
    // signals that lie exactly there.
    void SetTime(double seconds);

    // What the tracks play now, while the director is not stopped: the first clip the play head is
    // inside on a track (the recorded animation of an animation track), or nullptr.
    const TimelineClip* ActiveClip(std::size_t trackIndex) const;
    // The sound source of an audio track, or nullptr (another kind, or stopped).
    const AudioSource* TrackAudio(std::size_t trackIndex) const;

    // After every stop: by Stop or by reaching the end.
    UIEvent<PlayableDirector&> stopped;

    // ---- driven by the frame loop ------------------------------------------------------------------
    // Moves the play head by `deltaSeconds` of game time and evaluates the tracks.
    void Advance(double deltaSeconds);

    void RemapReferences(const CloneMap& map) override;
    void OnDestroyed() override;

private:
    friend class TimelineGraph;

    // Still playing `graph`: notifications of a graph end the evaluation when this turns false.
    bool IsRunning(const TimelineGraph& graph) const { return state_ == PlayState::Playing && graph_.get() == &graph; }

    // Fires the signals up to `to`, then evaluates the clips there. False when the evaluation was cut.
    bool RunWindow(double to, bool holdEnd);
    void FireSignal(const TimelineSignal& signal);
    void ArmAt(double seconds);
    // Drops the graph; one that is in the middle of a call waits until that call returns.
    void DropGraph();
    void EndGraphCall();

    std::shared_ptr<const TimelineAsset> asset_;
    std::vector<Handle<HandleTarget>> bindings_;  // one per track of the asset

    PlayState state_ = PlayState::Stopped;
    double time_ = 0;

    std::unique_ptr<TimelineGraph> graph_;  // while not stopped, when there is an asset
    std::vector<std::unique_ptr<TimelineGraph>> retired_;
    int graphCalls_ = 0;           // graph calls in progress (notifications may re-enter the director)
    double evaluatedTo_ = 0;       // where the last evaluation left the clips
    std::size_t nextSignal_ = 0;   // the first signal of the asset not yet fired in this pass
};

}  // namespace engine
