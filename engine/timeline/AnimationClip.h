#pragma once
// AnimationClip: what a clip of an animation track does to an Animator bound to the track.
//
// While the play head is inside the clip, the bound animator plays the clip's "animation" at the time
// since the clip's start. Leaving the clip, or a stop, leaves the animator idle, unless another clip (of
// this or another track bound to it) has taken it meanwhile; a director pause holds the pose. When the
// binding changes inside the clip, the new animator takes the clip at the next evaluation and the old
// one is let go. Any other binding gets nothing: the track only records its clip (ActiveClip). Main
// thread only.
#include "engine/timeline/ClipBehaviour.h"

#include <memory>

namespace engine {

struct AnimationClip {
    // The behaviour a director makes for a clip of an animation track.
    static std::unique_ptr<ClipBehaviour> CreateBehaviour(const TimelineClip& clip);
};

}  // namespace engine
