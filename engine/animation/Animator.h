#pragma once
// Animator: the animation state of a character model, as recorded state.
//
// Nothing is posed here: the animator records which animation clip drives the model now and how far into
// it the model is, so that tests and the terminal can read what a scene plays. Timeline animation tracks
// bound to an animator (TimelineAsset.h, kind "animation") write it: while the play head is inside one of
// the track's clips the animator plays that clip's "animation" at the time since the clip's start; when
// the play head leaves the clip (or the director stops) the animator is idle again, unless another clip
// has taken it meanwhile. A director pause holds the pose. Main thread only.
#include "engine/core/Behaviour.h"

#include <string>
#include <string_view>

namespace engine {

class Animator : public Cloneable<Animator, Behaviour> {
public:
    // ---- recorded state ------------------------------------------------------------------------
    // The animation clip that plays; empty while idle.
    std::string clip;
    // Seconds into `clip`.
    double localTime = 0;

    bool IsPlaying() const { return !clip.empty(); }
    // Plays `clip` from `time` seconds into it.
    void Play(std::string_view clipName, double time = 0);
    // Idle: no clip, time 0.
    void Clear();
};

}  // namespace engine
