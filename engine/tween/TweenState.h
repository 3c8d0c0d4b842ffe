#pragma once
// The pooled record behind a Tween or Sequence handle. Internal to the tween module: game code uses
// Tween.h, Sequence.h and TweenRunner.h.
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::detail {

enum class TweenKind : std::uint8_t { Float, Vec3, Color, Euler, Sequence };

// Up to four floats: a float, a 3-vector, Euler angles or an RGBA colour.
using TweenValue = std::array<float, 4>;

// A copy of a TweenId that reuses its text's capacity when the slot is reused.
struct StoredTweenId {
    bool set = false;
    bool isNumber = false;
    int number = 0;
    std::string text;

    void Assign(TweenId id) {
        set = id.IsSet();
        isNumber = id.IsNumber();
        number = id.number();
        text.assign(id.text());
    }
    bool Matches(TweenId id) const {
        if (!set || !id.IsSet() || isNumber != id.IsNumber()) return false;
        return isNumber ? number == id.number() : text == id.text();
    }
};

// One entry of a sequence's build list, in call order; the layout is computed from it at start.
enum class SequenceStep : std::uint8_t { Append, Join, Insert, AppendInterval, PrependInterval, Callback };

struct SequenceOp {
    SequenceStep kind = SequenceStep::Append;
    float time = 0.0f;        // Insert / InsertCallback time, interval length
    bool atEnd = false;       // Callback: appended (true) or inserted at `time`
    std::uint32_t index = 0;  // child slot (tweens) or callback index (callbacks)
};

struct SequenceCallback {
    double time = 0.0;
    TweenCallback callback;
};

struct TweenState {
    // ---- pool bookkeeping ----
    std::uint32_t generation = 1;  // bumped when the tween dies: handles read empty from then on
    bool inUse = false;
    bool killed = false;
    bool nested = false;  // owned by a sequence

    // ---- what it animates ----
    TweenKind kind = TweenKind::Float;
    Handle<HandleTarget> owner;
    bool hasOwner = false;
    StoredTweenId id;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<Vec3()> getVec3;
    std::function<void(const Vec3&)> setVec3;
    std::function<Color()> getColor;
    std::function<void(const Color&)> setColor;

    // ---- settings ----
    float duration = 0.0f;  // a speed until started, for speed-based tweens
    float delay = 0.0f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    UpdateType update = UpdateType::GameTime;
    Ease ease = Ease::Unset;
    bool useCurve = false;
    AnimationCurve curve;
    bool relative = false;
    bool speedBased = false;
    bool hasFrom = false;
    RotateMode rotateMode = RotateMode::Fast;
    TweenValue endInput{};  // end (or offset) as given
    TweenValue fromInput{};

    // ---- callbacks ----
    TweenCallback onStart;
    TweenCallback onUpdate;
    TweenCallback onStepComplete;
    TweenCallback onComplete;
    TweenCallback onKill;

    // ---- playback ----
    bool valuesReady = false;  // start values captured, length known
    bool started = false;      // OnStart has run
    bool delayDone = false;
    double delayElapsed = 0.0;
    double position = 0.0;  // seconds into all loops, delay excluded
    int loop = 0;           // loop index last rendered
    std::uint32_t serial = 0;  // bumped by every jump; a jump interrupted by a callback stops
    TweenValue from{};
    TweenValue change{};

    // ---- place inside the parent sequence (delay included in start) ----
    double sequenceStart = 0.0;

    // ---- sequence ----
    std::vector<SequenceOp> ops;
    std::vector<std::uint32_t> children;  // slots, by start time once laid out
    std::vector<SequenceCallback> callbacks;
    double localTime = -1.0;  // eased time last rendered; -1 before the first render of a loop
};

}  // namespace engine::detail
