#pragma once
// SetTimelineActor: lets a line of dialogue choose which character model a set of timelines animates.
//
// The template lists the timelines, the name of their animation track (trackName) and the characters
// that may play it (timelineActors). SetActor finds a character by name and binds its animator to every
// animation track of that name in every listed timeline, replacing what was bound there; the dialogue
// reaches it through the sequencer command "SetTimelineActor" (SequencerCommandSetTimelineActor.h).
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/timeline/PlayableDirector.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvo {

// One character that may play the track.
struct TimelineActors {
    // The name the dialogue uses; empty: the animator's object name is the character's name.
    std::string actorName;
    engine::Handle<engine::Animator> animator;
};

class SetTimelineActor : public engine::Cloneable<SetTimelineActor, engine::Behaviour> {
public:
    // ---- set by the template ----------------------------------------------------------------------
    std::string trackName;  // the animation tracks to rebind, by name
    std::vector<engine::Handle<engine::PlayableDirector>> timelines;
    std::vector<TimelineActors> timelineActors;

    // ---- operations -------------------------------------------------------------------------------
    // Binds the first character that matches `actorName` to the tracks of every timeline. No match:
    // the error "未找到指定的角色" and every binding stays as it was.
    void SetActor(std::string_view actorName);
    // Binds `animator` to the tracks of every listed timeline.
    void SetTimelines(engine::Animator* animator);
    // Binds `animator` to every animation track named trackName in the director's timeline.
    void SetTimelineAnimator(engine::PlayableDirector& director, engine::Animator* animator);

    // ---- engine hooks -----------------------------------------------------------------------------
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace orvo
