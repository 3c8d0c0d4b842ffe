#pragma once
// Haptic feedback: nine presets behind one global switch.
//
// Nothing vibrates on a desktop, so a play is only counted: every call, and separately the calls made
// while the switch is on (the ones a player would feel). The pause arbitration turns the switch off
// during ads and back on afterwards; the player's haptics setting drives it too. Main thread only.
#include <array>
#include <cstddef>
#include <deque>
#include <string_view>

namespace engine {

// In the order of the haptics library; Selection, the first, is what an unset preset plays.
enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};
inline constexpr std::size_t kHapticPresetCount = 9;

// "LightImpact" for HapticPreset::LightImpact.
std::string_view HapticPresetName(HapticPreset preset);

// One Play call: the preset, and whether the switch was on (it was felt).
struct HapticCall {
    HapticPreset preset = HapticPreset::Selection;
    bool played = false;
};

class Haptics {
public:
    static Haptics& Instance();
    // Switch on, counters at zero, history empty.
    void Reset();

    // ---- The global switch (on at start) -----------------------------------------------------------
    void SetActive(bool active) { active_ = active; }
    bool IsActive() const { return active_; }

    // Plays a preset once; felt only while the switch is on.
    void Play(HapticPreset preset);

    // ---- What was played ----------------------------------------------------------------------------
    int CallCount(HapticPreset preset) const;
    int PlayedCount(HapticPreset preset) const;
    int TotalCalls() const;
    int TotalPlayed() const;
    // The most recent calls, oldest first (the last kHistoryLimit of them).
    const std::deque<HapticCall>& History() const { return history_; }
    static constexpr std::size_t kHistoryLimit = 1024;

private:
    Haptics() = default;
    // Content may hold a preset number outside the list; such a preset plays as the first one.
    static std::size_t Index(HapticPreset preset);

    bool active_ = true;
    std::array<int, kHapticPresetCount> calls_{};
    std::array<int, kHapticPresetCount> played_{};
    std::deque<HapticCall> history_;
};

}  // namespace engine
