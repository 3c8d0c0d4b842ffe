#pragma once
// MusicVolume: the device's music volume as a phone's platform plug-ins report it: whole steps from
// Min() to Max() (0 to 15 here, as a phone's music stream has), the current step, whether the app is
// muted, and a listener told of every change while it is registered. The developer tools' volume bridge
// and audio probe read and set it; the terminal's player never changes it. Main thread only.
#include <functional>

namespace engine {

class MusicVolume {
public:
    static constexpr int kMin = 0;
    static constexpr int kMax = 15;

    static MusicVolume& Instance();
    // Back to a fresh device: step 8, not muted, no listener.
    void Reset();

    int Min() const { return kMin; }
    int Max() const { return kMax; }
    int Current() const { return current_; }
    // Clamped to [Min, Max]; the registered listener hears the new step when it changed.
    void Set(int step);
    // The volume as a fraction 0..1 (a muted app reads 0).
    float Fraction() const;
    bool Muted() const { return muted_; }
    void SetMuted(bool muted) { muted_ = muted; }

    // At most one listener, as the platform's volume receiver has.
    void RegisterListener(std::function<void(int step)> listener) { listener_ = std::move(listener); }
    void UnregisterListener() { listener_ = nullptr; }
    bool HasListener() const { return static_cast<bool>(listener_); }

private:
    MusicVolume() = default;
    int current_ = 8;
    bool muted_ = false;
    std::function<void(int)> listener_;
};

}  // namespace engine
