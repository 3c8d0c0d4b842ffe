#include "engine/core/Time.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <string>

namespace engine {
namespace {
// Accumulated time is a sum of floats: without a little slack, five frames of 0.02 s could add up to a
// hair under 0.1 s and run four steps instead of five.
constexpr double kFixedStepSlack = 1e-7;
}  // namespace

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0)) {
        Log::Error("Time scale must not be negative: " + std::to_string(scale));
        return;
    }
    timeScale_ = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
    if (!(seconds > 0)) {
        Log::Error("Fixed time step must be positive: " + std::to_string(seconds));
        return;
    }
    fixedDeltaTime_ = seconds;
}

Time& Time::Main() { return Runtime::Current().time(); }

void Time::BeginFrame(float unscaledDelta) {
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDelta;
    deltaTime_ = unscaledDelta * timeScale_;
    unscaledTime_ += unscaledDelta;
    time_ += deltaTime_;
    fixedAccumulator_ += deltaTime_;
}

bool Time::TakeFixedStep() {
    if (fixedAccumulator_ + kFixedStepSlack < fixedDeltaTime_) return false;
    fixedAccumulator_ -= fixedDeltaTime_;
    return true;
}

}  // namespace engine
