/*
 * Each change to the value goes through Set, which clamps, compares, and only then stores and
 * notifies; the range and rounding setters save their setting first so that the current value is
 * judged by the new rules.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetMinValue(float value) {
    minValue_ = value;
    Set(value_, true);
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

float Slider::Clamped(float value) const {
    // A range given upside down still holds the value between its two ends.
    float result = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    if (wholeNumbers_) result = std::round(result);
    return result;
}

void Slider::Set(float value, bool notify) {
    // NaN passes through the clamp and equals nothing, so without this check it would be stored.
    if (std::isnan(value)) return;
    const float clamped = Clamped(value);
    if (clamped == value_) return;
    value_ = clamped;
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (minValue_ == maxValue_) return 0.0f;
    // An upside-down range works too: from 10 to 0, a value of 8 gives -2 / -10 = 0.2.
    return (value_ - minValue_) / (maxValue_ - minValue_);
}

void Slider::SetNormalizedValue(float fraction) { SetValue(minValue_ + (maxValue_ - minValue_) * fraction); }

}  // namespace engine
