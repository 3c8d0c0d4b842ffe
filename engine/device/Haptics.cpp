/*
 * Counts haptic plays per preset and keeps a bounded history of them. Play records each call
 * whether or not the switch is on, and the switch decides only if it also counts as played. Array
 * access goes through Index, which keeps it in bounds.
 */
#include "engine/device/Haptics.h"

#include <numeric>

namespace engine {

std::string_view HapticPresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection: return "Selection";
        case HapticPreset::Success: return "Success";
        case HapticPreset::Warning: return "Warning";
        case HapticPreset::Failure: return "Failure";
        case HapticPreset::LightImpact: return "LightImpact";
        case HapticPreset::MediumImpact: return "MediumImpact";
        case HapticPreset::HeavyImpact: return "HeavyImpact";
        case HapticPreset::RigidImpact: return "RigidImpact";
        case HapticPreset::SoftImpact: return "SoftImpact";
    }
    return "Selection";
}

Haptics& Haptics::Instance() {
    static Haptics haptics;
    return haptics;
}

void Haptics::Reset() {
    active_ = true;
    calls_.fill(0);
    played_.fill(0);
    history_.clear();
}

std::size_t Haptics::Index(HapticPreset preset) {
    auto index = static_cast<std::size_t>(preset);
    // A negative preset becomes a huge unsigned number in the cast, so this one comparison catches
    // both ends.
    return index < kHapticPresetCount ? index : 0;
}

void Haptics::Play(HapticPreset preset) {
    // Normalised before recording, so history and counters agree: preset 12 is stored as
    // Selection, not as 12.
    preset = static_cast<HapticPreset>(Index(preset));
    ++calls_[Index(preset)];
    if (active_) ++played_[Index(preset)];
    // Only the history is bounded; the counters still include calls dropped from it.
    if (history_.size() == kHistoryLimit) history_.pop_front();
    history_.push_back({preset, active_});
}

int Haptics::CallCount(HapticPreset preset) const { return calls_[Index(preset)]; }
int Haptics::PlayedCount(HapticPreset preset) const { return played_[Index(preset)]; }

int Haptics::TotalCalls() const { return std::accumulate(calls_.begin(), calls_.end(), 0); }
int Haptics::TotalPlayed() const { return std::accumulate(played_.begin(), played_.end(), 0); }

}  // namespace engine
