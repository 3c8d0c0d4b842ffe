#pragma once
// Sequences: tweens, intervals and callbacks laid out on one timeline and played as a whole.
//
// A sequence is built before its first update; the tweens put in it are owned by it from then on (they
// leave the runner's list and are played, looped, completed and killed with it). The layout is fixed
// when the sequence starts, so speed-based tweens inside it get their length from their values then.
// Within the timeline, "the last tween" is the one appended or inserted last: Join places a tween at the
// same time as it.
//
// A sequence is linear by default (SetEase eases its whole time), and completes when its timeline ends.
// An empty sequence therefore completes at its first update, never while it is being built, so a chain
// of sequences started from each other's OnComplete advances one step per frame instead of recursing.
#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public TweenSettings<Sequence> {
public:
    Sequence() = default;

    // ---- tweens (a tween that has started, or is already in a sequence, is refused and logged) ------
    // At the current end of the sequence.
    Sequence& Append(const TweenRef& tween);
    // At the start time of the last tween appended or inserted.
    Sequence& Join(const TweenRef& tween);
    // At `atSeconds` from the sequence's start.
    Sequence& Insert(float atSeconds, const TweenRef& tween);

    // ---- intervals ------------------------------------------------------------------------------------
    // Empty time at the end.
    Sequence& AppendInterval(float seconds);
    // Empty time at the start: everything laid out so far moves later.
    Sequence& PrependInterval(float seconds);

    // ---- callbacks: run when the playhead passes their time (in either direction) ---------------------
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float atSeconds, TweenCallback callback);

private:
    friend class TweenRunner;
    using TweenSettings<Sequence>::TweenSettings;
};

extern template class TweenSettings<Sequence>;

}  // namespace engine
