#pragma once
// The tween runner: makes tweens and sequences, plays them each frame, finds and kills them.
//
// Access point for the game: TweenRunner::Main() is the current Runtime's runner. The first call
// installs it on that Runtime (Install): the runner itself at FrameStage::GameTimeTweens, playing the
// game-time tweens with Time::deltaTime, and a small pass at FrameStage::UnscaledTweens playing the
// unscaled ones with Time::unscaledDeltaTime. It dies with the Runtime; handles to its tweens then read
// empty. Tests may also own a TweenRunner and drive it with Update().
//
// One update pass plays the root tweens of its clock in creation order. Tweens made during a pass
// (from a callback) first play in the next pass of their clock, so a callback can never make a pass
// run forever. Killing from inside a callback, the calling tween included, is safe: a killed tween is
// only marked, and its slot is reused after the pass.
//
// Memory: records are pooled and reused, so in steady state (as many tweens made as die) no pass and no
// creation allocates, provided accessor and callback captures fit std::function's inline storage.
#include "engine/core/FrameSystem.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Runtime;
class Time;
namespace detail {
enum class SequenceStep : std::uint8_t;
enum class TweenKind : std::uint8_t;
}

class TweenRunner : public FrameSystem, public HandleTarget {
public:
    using FloatGetter = std::function<float()>;
    using FloatSetter = std::function<void(float)>;
    using Vec3Getter = std::function<Vec3()>;
    using Vec3Setter = std::function<void(const Vec3&)>;
    using ColorGetter = std::function<Color()>;
    using ColorSetter = std::function<void(const Color&)>;

    TweenRunner();
    ~TweenRunner() override;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // ---- access point ------------------------------------------------------------------------------
    // The current Runtime's runner, installed on first use (std::logic_error without a Runtime).
    static TweenRunner& Main();
    // The runtime's runner; adds it and its unscaled pass when it has none.
    static TweenRunner& Install(Runtime& runtime);

    // ---- making tweens: `owner` may be empty (the tween then lives until it ends or is killed) -------
    // The value goes from the getter's value when the tween starts to `end` in `duration` seconds.
    Tween To(Handle<HandleTarget> owner, FloatGetter get, FloatSetter set, float end, float duration);
    Tween To(Handle<HandleTarget> owner, Vec3Getter get, Vec3Setter set, const Vec3& end, float duration);
    Tween To(Handle<HandleTarget> owner, ColorGetter get, ColorSetter set, const Color& end, float duration);
    // Euler angles in degrees, travelling as `mode` says.
    Tween Rotate(Handle<HandleTarget> owner, Vec3Getter get, Vec3Setter set, const Vec3& endEuler,
                 float duration, RotateMode mode = RotateMode::Fast);
    // An empty sequence to build (Sequence.h).
    Sequence CreateSequence(Handle<HandleTarget> owner = {});

    // ---- finding and killing root tweens and sequences (tweens inside a sequence are not matched) ----
    // Each returns how many were killed; with `complete` each first jumps to its end (Tween::Kill).
    int Kill(TweenId id, bool complete = false);
    int Kill(Handle<HandleTarget> target, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(TweenId id) const;
    bool IsTweening(Handle<HandleTarget> target) const;

    // ---- playing -------------------------------------------------------------------------------------
    // One pass over the tweens of `type`, `deltaSeconds` later.
    void Update(UpdateType type, float deltaSeconds);
    // The game-time pass of the frame (the unscaled pass is a separate frame system).
    void RunFrame(const Time& time) override;

    // ---- counters (tests, benchmarks) ----------------------------------------------------------------
    // Live root tweens and sequences.
    std::size_t ActiveCount() const;
    // Records in the pool, live or free.
    std::size_t PoolSize() const { return slots_.size(); }

private:
    friend class TweenRef;
    template <class Self>
    friend class TweenSettings;
    friend class Tween;
    friend class Sequence;

    detail::TweenState* Find(std::uint32_t slot, std::uint32_t generation);
    std::uint32_t Allocate(Handle<HandleTarget> owner, detail::TweenKind kind);

    // Playback.
    void UpdateRoot(detail::TweenState& state, float deltaSeconds);
    void Goto(detail::TweenState& state, double target, bool forceComplete);
    void Startup(detail::TweenState& state);
    // Places the children; with `startChildren`, speed-based children capture their values first.
    void Layout(detail::TweenState& sequence, bool startChildren);
    bool RenderValue(detail::TweenState& state, int loop, double inLoop);
    void RenderSequence(detail::TweenState& sequence, int loop, double inLoop, int previousLoop, bool complete);
    void MoveChildren(detail::TweenState& sequence, double from, double to, std::uint32_t serial);
    void MoveChild(detail::TweenState& child, double sequenceTime);
    void RewindChildren(detail::TweenState& sequence, std::uint32_t serial);
    float Eased(const detail::TweenState& state, float t) const;

    // Ending.
    void KillState(detail::TweenState& state, bool complete);
    void MarkDead(detail::TweenState& state);
    void Recycle(std::uint32_t slot);
    void Compact();
    // Runs `callback` (a member of `state`); false when it killed `state` or moved it elsewhere.
    bool Call(detail::TweenState& state, TweenCallback& callback, std::uint32_t serial);

    // Sequence building.
    bool CanBuild(const detail::TweenState& sequence) const;
    void AddTween(detail::TweenState& sequence, detail::SequenceStep step, float time, const TweenRef& tween);
    void AddStep(detail::TweenState& sequence, detail::SequenceStep step, float time, bool atEnd,
                 TweenCallback callback);

    std::vector<std::unique_ptr<detail::TweenState>> slots_;  // slot 0 unused: a default handle
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> active_;  // root tweens, creation order
    int passDepth_ = 0;
    bool needsCompact_ = false;  // a tween died or went into a sequence since the last compaction
};

}  // namespace engine
