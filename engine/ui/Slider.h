#pragma once
// Slider: a value between a minimum and a maximum (the boot bar, the end screen's multiplier).
//
// The value is always clamped to [min, max] (and rounded when wholeNumbers is on); onValueChanged runs
// only when the stored value actually changes, also when a new range or wholeNumbers moves it. Headless:
// the value is set by code and tweens; there is no handle to drag.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Slider : public Cloneable<Slider, Selectable> {
public:
    // ---- range ---------------------------------------------------------------------------------
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);

    // ---- value ---------------------------------------------------------------------------------
    float value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    UIEvent<float> onValueChanged;

private:
    float Clamped(float value) const;
    void Set(float value, bool notify);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

}  // namespace engine
