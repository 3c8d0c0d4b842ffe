/*
 * Turns a moving play head into clip notifications, frame calls, mixer weights and object
 * activation. The constructor lays the clips of all tracks end to end in one array, where a clip's
 * index is its track's firstClip plus its position in the track. Evaluate takes tracks in order,
 * and within each track enters and leaves clips first, then sends frames, then runs the mixer,
 * then applies activation. The inside flags are the state that evaluation, pause, resume and the
 * queries share. A callback may pause or stop the director, so evaluation asks IsRunning after
 * each one and unwinds with false.
 */
#include "engine/timeline/TimelineGraph.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/timeline/AnimationClip.h"
#include "engine/timeline/CameraClip.h"
#include "engine/timeline/ConversationClip.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TrackTypeRegistry.h"

#include <utility>

namespace engine {
namespace {

// Plays the clip's sound on the track's source: started at the clip's start, held by a director pause,
// ended at the clip's end or by a stop.
class AudioClipBehaviour final : public ClipBehaviour {
public:
    // The clip name must be present in the settings, while a missing volume counts as 1. Volumes
    // multiply: a track at 0.5 and a clip at 0.5 play at 0.25.
    AudioClipBehaviour(AudioSource& source, const TimelineClip& clip, float trackVolume)
        : source_(source), clip_(clip.settings.at("clip").get<std::string>()),
          volume_(trackVolume * clip.settings.value("volume", 1.0f)) {}

    void OnBehaviourPlay(const ClipContext&, PlayCause cause) override {
        // A resume only lifts the hold; the start path below would set the clip and call Play
        // again.
        if (cause == PlayCause::DirectorResumed) {
            source_.UnPause();
            return;
        }
        source_.SetClip(clip_);
        source_.SetVolume(volume_);
        source_.Play();
    }
    void OnBehaviourPause(const ClipContext&, PauseCause cause) override {
        // A clip's end and a director stop both take the second branch. The name check matters
        // when clips overlap: with A from 0 to 5 and B from 4, B sets its own sound at 4, so A's
        // end at 5 finds another name and leaves the source alone.
        if (cause == PauseCause::DirectorPaused) {
            source_.Pause();
        } else if (source_.Clip() == clip_) {
            source_.Stop();  // a following clip that already took the source keeps playing
        }
    }

private:
    // Owned by the track's state, not by the behaviour, and shared by the clips of that track.
    AudioSource& source_;
    std::string clip_;
    float volume_;
};

// A null result is valid: such a clip still has its inside flag kept, but gets no callbacks. For
// an audio track the source must already exist, since it is dereferenced here.
std::unique_ptr<ClipBehaviour> MakeBehaviour(const TimelineTrack& track, const TimelineClip& clip, AudioSource* audio) {
    switch (track.kind) {
        case TrackKind::Audio: return std::make_unique<AudioClipBehaviour>(*audio, clip, track.volume);
        case TrackKind::Conversation: return ConversationClips::CreateBehaviour(clip);
        case TrackKind::Animation: return AnimationClip::CreateBehaviour(clip);  // also recorded through ActiveClip
        case TrackKind::Camera: return CameraClip::CreateBehaviour(clip);
        case TrackKind::Custom:
            // The kind is looked up for each clip, so an unregistered kind is logged once per clip
            // and the graph is still built.
            if (const CustomTrackType* type = TrackTypeRegistry::Find(track.kindName)) return type->createBehaviour(clip);
            Log::Warning("timeline: track '" + track.name + "' has the unregistered kind '" + track.kindName + "'");
            return nullptr;
        case TrackKind::Activation:  // handled by the track as a whole
        case TrackKind::Signal: return nullptr;
    }
    return nullptr;
}

// A null target fails both casts, so an unbound track simply yields no object.
Object* ObjectOf(HandleTarget* target) {
    if (auto* object = dynamic_cast<Object*>(target)) return object;
    if (auto* component = dynamic_cast<Component*>(target)) return &component->object();
    return nullptr;
}

}  // namespace

TimelineGraph::TimelineGraph(std::shared_ptr<const TimelineAsset> asset) : asset_(std::move(asset)) {
    tracks_.resize(asset_->tracks.size());
    for (std::size_t t = 0; t < asset_->tracks.size(); ++t) {
        const TimelineTrack& track = asset_->tracks[t];
        TrackState& state = tracks_[t];
        // Tracks with 2, 0 and 3 clips get firstClip 0, 2 and 2.
        state.firstClip = clips_.size();
        state.weights.assign(track.clips.size(), 0.0);
        // Must come before the clip loop, because each audio behaviour binds a reference to this
        // source.
        if (track.kind == TrackKind::Audio) state.audio = std::make_unique<AudioSource>();
        if (track.kind == TrackKind::Custom) {
            const CustomTrackType* type = TrackTypeRegistry::Find(track.kindName);
            if (type != nullptr && type->createMixer) state.mixer = type->createMixer(track.clips.size());
        }
        for (const TimelineClip& clip : track.clips) {
            clips_.push_back(ClipState{MakeBehaviour(track, clip, state.audio.get()), false});
        }
    }
}

// Members are destroyed in reverse order, so the behaviours in clips_ go before the audio sources
// in tracks_ that they refer to. No pause is sent from here; NotifyPause does that.
TimelineGraph::~TimelineGraph() = default;

bool TimelineGraph::Evaluate(PlayableDirector& director, double from, double time, bool holdEnd) {
    for (std::size_t t = 0; t < tracks_.size(); ++t) {
        // Tracks after the one that ended the evaluation are not touched, so their clips keep the
        // inside flags they had.
        if (!EvaluateTrack(director, t, from, time, holdEnd)) return false;
    }
    return true;
}

bool TimelineGraph::EvaluateTrack(PlayableDirector& director, std::size_t t, double from, double time, bool holdEnd) {
    const TimelineTrack& track = asset_->tracks[t];
    TrackState& state = tracks_[t];
    for (std::size_t c = 0; c < track.clips.size(); ++c) {
        const TimelineClip& clip = track.clips[c];
        const std::size_t index = state.firstClip + c;
        const bool was = clips_[index].inside;
        // The end is exclusive, so a clip from 2 to 5 is inside at 2 but not at 5, and a neighbour
        // starting at 5 takes over cleanly. With holdEnd it is still inside at exactly 5.
        const bool inside = clip.start <= time && (time < clip.end() || (holdEnd && time <= clip.end()));
        if (inside && !was) {
            if (!Enter(director, t, index, PlayCause::ClipStarted)) return false;
        } else if (!inside && was) {
            // Going from 1 to 4 over a clip from 2 to 3 takes this branch. `from` is inclusive and
            // `time` exclusive, so without holdEnd a zero-length clip at 2 is skipped by a step
            // from 1 to 2 and fires once in the step from 2 to 3. A backward move never matches.
            if (!Leave(director, t, index, PauseCause::ClipEnded)) return false;
        } else if (!inside && from <= clip.start && clip.start < time && clip.end() <= time) {
            // Began and ended between two evaluations: it still starts and ends, in order.
            if (!Enter(director, t, index, PlayCause::ClipStarted)) return false;
            if (!Leave(director, t, index, PauseCause::ClipEnded)) return false;
        }
    }
    // A second pass, so that no clip gets a frame before the whole track has finished entering and
    // leaving.
    for (std::size_t c = 0; c < track.clips.size(); ++c) {
        const std::size_t index = state.firstClip + c;
        // Overlapping clips each get the full weight of 1; there is no blending here.
        state.weights[c] = clips_[index].inside ? 1.0 : 0.0;
        if (!clips_[index].inside || clips_[index].behaviour == nullptr) continue;
        const TimelineClip& clip = track.clips[c];
        const ClipContext context{director, t, track, clip, director.GetBinding(t).Get()};
        // The last argument is time within the clip: at 3.5, a clip that starts at 2 gets 1.5.
        clips_[index].behaviour->ProcessFrame(context, 1.0, time - clip.start);
        if (!director.IsRunning(*this)) return false;
    }
    if (state.mixer) {
        const TrackContext context{director, t, track, director.GetBinding(t).Get()};
        state.mixer->ProcessFrame(context, state.weights);
        if (!director.IsRunning(*this)) return false;
    }
    if (track.kind == TrackKind::Activation) ApplyActivation(director, t);
    // ApplyActivation reports nothing back, so the director is asked once more after it.
    return director.IsRunning(*this);
}

// The flag is set before the callback, so a NotifyPause that arrives during OnBehaviourPlay
// already finds the clip inside. `index` counts over all tracks; taking off firstClip gives the
// position in this track.
bool TimelineGraph::Enter(PlayableDirector& director, std::size_t t, std::size_t index, PlayCause cause) {
    ClipState& clip = clips_[index];
    clip.inside = true;
    if (clip.behaviour == nullptr) return true;
    const TimelineTrack& track = asset_->tracks[t];
    const ClipContext context{director, t, track, track.clips[index - tracks_[t].firstClip],
                              director.GetBinding(t).Get()};
    clip.behaviour->OnBehaviourPlay(context, cause);
    return director.IsRunning(*this);
}

// Clearing the flag first means that a stop arriving during OnBehaviourPause does not pause this
// clip a second time.
bool TimelineGraph::Leave(PlayableDirector& director, std::size_t t, std::size_t index, PauseCause cause) {
    ClipState& clip = clips_[index];
    clip.inside = false;
    if (clip.behaviour == nullptr) return true;
    const TimelineTrack& track = asset_->tracks[t];
    const ClipContext context{director, t, track, track.clips[index - tracks_[t].firstClip],
                              director.GetBinding(t).Get()};
    clip.behaviour->OnBehaviourPause(context, cause);
    return director.IsRunning(*this);
}

// The track is active while at least one clip is inside. appliedActive starts at -1, which matches
// neither 0 nor 1, so the first evaluation applies a state even when it is inactive.
void TimelineGraph::ApplyActivation(PlayableDirector& director, std::size_t t) {
    TrackState& state = tracks_[t];
    bool active = false;
    for (std::size_t c = 0; c < state.weights.size(); ++c) active = active || clips_[state.firstClip + c].inside;
    // Only a change is applied, so the game may switch the object itself between clips.
    if (state.appliedActive == int(active)) return;
    state.appliedActive = int(active);
    if (Object* object = ObjectOf(director.GetBinding(t).Get())) object->SetActive(active);
}

void TimelineGraph::NotifyPause(PlayableDirector& director, PauseCause cause) {
    for (std::size_t t = 0; t < tracks_.size(); ++t) {
        const TimelineTrack& track = asset_->tracks[t];
        for (std::size_t c = 0; c < track.clips.size(); ++c) {
            ClipState& clip = clips_[tracks_[t].firstClip + c];
            if (!clip.inside) continue;
            // A plain pause keeps the flag, which is how NotifyResume finds the same clips again.
            // A stop clears it ahead of the callback.
            if (cause == PauseCause::DirectorStopped) clip.inside = false;
            if (clip.behaviour == nullptr) continue;
            const ClipContext context{director, t, track, track.clips[c], director.GetBinding(t).Get()};
            clip.behaviour->OnBehaviourPause(context, cause);
        }
    }
}

void TimelineGraph::NotifyResume(PlayableDirector& director) {
    for (std::size_t t = 0; t < tracks_.size(); ++t) {
        const TimelineTrack& track = asset_->tracks[t];
        for (std::size_t c = 0; c < track.clips.size(); ++c) {
            ClipState& clip = clips_[tracks_[t].firstClip + c];
            // Flags are only read here: a resume replays the play notification without entering
            // anything anew.
            if (!clip.inside || clip.behaviour == nullptr) continue;
            const ClipContext context{director, t, track, track.clips[c], director.GetBinding(t).Get()};
            clip.behaviour->OnBehaviourPlay(context, PlayCause::DirectorResumed);
        }
    }
}

// When clips overlap, the one listed first in the track wins, whatever its start time. The pointer
// leads into the asset, which this graph keeps alive.
const TimelineClip* TimelineGraph::ActiveClip(std::size_t t) const {
    if (t >= tracks_.size()) return nullptr;
    const TimelineTrack& track = asset_->tracks[t];
    for (std::size_t c = 0; c < track.clips.size(); ++c) {
        if (clips_[tracks_[t].firstClip + c].inside) return &track.clips[c];
    }
    return nullptr;
}

const AudioSource* TimelineGraph::TrackAudio(std::size_t t) const {
    // An index past the last track also gives nullptr.
    return t < tracks_.size() ? tracks_[t].audio.get() : nullptr;
}

}  // namespace engine
