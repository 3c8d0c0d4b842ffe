#pragma once
// A curve of keys with tangents, used as a custom ease: the tween's progress 0..1 is spread over the
// keys' time span and the curve's value there is the eased progress (so a curve from (0,0) to (1,1)
// behaves like an ease; a curve may also overshoot or come back).
//
// Between two keys the curve is a cubic Hermite segment from the first key's outTangent to the second
// key's inTangent (slopes in value per unit of time). A non-finite tangent makes the segment a step: it
// holds the first key's value until the second key. Keys are kept sorted by time; before the first key
// and after the last the curve holds the end values.
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time (keys with a non-finite time are dropped).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (0,0) to (1,1).
    static AnimationCurve Linear();

    // The curve's value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;
    // The curve's value at `progress` 0..1 of its key span (first to last key time).
    float EvaluateNormalized(float progress) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    std::vector<Keyframe> keys_;
};

inline bool operator==(const Keyframe& a, const Keyframe& b) {
    return a.time == b.time && a.value == b.value && a.inTangent == b.inTangent &&
           a.outTangent == b.outTangent;
}

}  // namespace engine
