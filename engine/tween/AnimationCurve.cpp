/*
 * Cleans and sorts keys once at construction, so that evaluation can binary search them and blend
 * the two neighbours of a time.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Must precede the sort, since a NaN time would break its ordering.
    std::erase_if(keys_, [](const Keyframe& key) { return !std::isfinite(key.time); });
    // Stable, so keys sharing a time keep their given order and form a jump.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear() { return AnimationCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}); }

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (!(time > keys_.front().time)) return keys_.front().value;  // also catches NaN
    if (time >= keys_.back().time) return keys_.back().value;
    // Time is now strictly between the end keys, so `next` is neither the first key nor the end.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    if (span <= 0.0f || !std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Tangents are slopes per unit of time, hence the factor `span` below. With flat tangents from
    // 0 to 1, s = 0.25 gives h01 = 0.15625.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

float AnimationCurve::EvaluateNormalized(float progress) const {
    if (keys_.empty()) return 0.0f;
    const float first = keys_.front().time;
    const float last = keys_.back().time;
    // Keys from 2 to 6 at progress 0.25 are read at time 3.
    return Evaluate(first + (last - first) * std::clamp(progress, 0.0f, 1.0f));
}

}  // namespace engine
