#pragma once
// Game time and real time of the frame loop.
//
// Each Runtime::Tick(dt) advances both clocks: real ("unscaled") time by dt, game time by dt × timeScale.
// A time scale of 0 freezes game time, fixed steps and game-time waits while real time goes on (the pause
// menu and the modal popups rely on this). Fixed steps come from game time accumulated across frames, so
// a frame of 0.05 s with the default step of 0.02 s runs two or three steps as the remainder builds up.
// Read it through Time::Main() (the current Runtime's) or Runtime::time().
#include <cstdint>

namespace engine {

class Time {
public:
    // ---- this frame ----------------------------------------------------------------------------
    // Game seconds of the current frame (0 at time scale 0). Also during fixed steps: fixed-step code
    // reads fixedDeltaTime.
    float deltaTime() const { return deltaTime_; }
    // Real seconds of the current frame.
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Frames begun so far: 1 during the first Tick, 0 before it.
    std::uint64_t frameCount() const { return frameCount_; }

    // ---- totals since start --------------------------------------------------------------------
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }

    // ---- settings ------------------------------------------------------------------------------
    float timeScale() const { return timeScale_; }
    // Negative values are refused (logged) and the scale stays as it was.
    void SetTimeScale(float scale);
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    // Must be positive; other values are refused (logged).
    void SetFixedDeltaTime(float seconds);

    // The current Runtime's time.
    static Time& Main();

    // ---- driven by the frame loop --------------------------------------------------------------
    void BeginFrame(float unscaledDelta);
    // True (and consumes one step of accumulated game time) while a fixed step is due.
    bool TakeFixedStep();

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    float fixedDeltaTime_ = 0.02f;
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedAccumulator_ = 0;
    std::uint64_t frameCount_ = 0;
};

}  // namespace engine
