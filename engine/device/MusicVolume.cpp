/*
 * Stores a clamped volume step and tells the listener when Set really changes it; Reset notifies
 * no one.
 */
#include "engine/device/MusicVolume.h"

#include <algorithm>

namespace engine {

MusicVolume& MusicVolume::Instance() {
    static MusicVolume volume;
    return volume;
}

void MusicVolume::Reset() {
    current_ = 8;
    muted_ = false;
    listener_ = nullptr;
}

void MusicVolume::Set(int step) {
    const int clamped = std::clamp(step, kMin, kMax);
    if (clamped == current_) return;
    // Stored before the call, so a listener that reads Current() already sees the new step.
    current_ = clamped;
    if (listener_) listener_(current_);
}

float MusicVolume::Fraction() const {
    if (muted_) return 0.0f;
    return static_cast<float>(current_ - kMin) / static_cast<float>(kMax - kMin);
}

}  // namespace engine
