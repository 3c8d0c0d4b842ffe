/*
 * Forwards each building call to the runner as a step kind with a time, and returns the sequence
 * for chaining. When State() gives null, the call does nothing and the chain carries on.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenRunner.h"
#include "engine/tween/TweenState.h"

namespace engine {

using Kind = detail::SequenceStep;

Sequence& Sequence::Append(const TweenRef& tween) {
    // Append and Join pass a time of 0, as their place follows from the kind; Insert passes its
    // own.
    if (auto* state = State()) Runner()->AddTween(*state, Kind::Append, 0.0f, tween);
    return *this;
}

Sequence& Sequence::Join(const TweenRef& tween) {
    if (auto* state = State()) Runner()->AddTween(*state, Kind::Join, 0.0f, tween);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenRef& tween) {
    if (auto* state = State()) Runner()->AddTween(*state, Kind::Insert, atSeconds, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* state = State()) Runner()->AddStep(*state, Kind::AppendInterval, seconds, false, nullptr);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* state = State()) Runner()->AddStep(*state, Kind::PrependInterval, seconds, false, nullptr);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    // Both callback calls share one kind. The true flag with time 0 marks this one as appended,
    // while InsertCallback passes false and an explicit time.
    if (auto* state = State()) Runner()->AddStep(*state, Kind::Callback, 0.0f, true, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, TweenCallback callback) {
    if (auto* state = State()) {
        Runner()->AddStep(*state, Kind::Callback, atSeconds, false, std::move(callback));
    }
    return *this;
}

}  // namespace engine
