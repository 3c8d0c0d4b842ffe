#pragma once
// Tweens: a value of an owner moved from where it is (or a given start) to an end value over time.
//
// A tween does not know what it animates: it reads the start through a getter and writes each frame
// through a setter, on behalf of an owner (any HandleTarget: an object, a component). When the owner's
// handle reads empty the tween is dropped at its next update without another setter call or callback,
// so nothing dangles. The UI module adds shortcuts ("move anchored", "fade canvas group") on top.
//
// Tweens are made by a TweenRunner (TweenRunner::Main() for the game) and start playing on the next
// runner update of their clock. A Tween value is a weak handle into the runner's pool: copy it freely;
// once the tween has completed, been killed or dropped, every call on it does nothing and IsActive()
// is false. A tween inside a sequence is played and controlled by its sequence only.
//
// Order of events of one tween: delay -> OnStart (values captured) -> OnUpdate each frame ->
// OnStepComplete at the end of each loop -> OnComplete -> OnKill (also on a kill without completion).
//
// Callbacks and accessors are std::function: captures up to 16 bytes of trivially copyable data (two
// pointers) are stored inline; larger captures allocate once when the tween is made, never per frame.
#include "engine/core/Handle.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

namespace detail {
struct TweenState;
}
class TweenRunner;
class Sequence;
struct Vec3;
struct Color;

using TweenCallback = std::function<void()>;

// What happens at the end of each loop but the last.
enum class LoopType {
    Restart,      // jump back to the start
    Yoyo,         // play backwards, then forwards again
    Incremental,  // go on from the end by the same change (a sequence restarts instead)
};

// The clock a tween runs on.
enum class UpdateType {
    GameTime,  // scaled: frozen at time scale 0
    Unscaled,  // real time: runs on while the game is paused
};

// How a rotation between Euler angles (degrees) travels.
enum class RotateMode {
    Fast,           // the shortest way on each axis, never more than 180 degrees
    FastBeyond360,  // exactly from start to end, so 0 -> -360 is one full turn
};

// The id a tween or sequence can be found by: a number or a text. Kill and IsTweening take it by view;
// SetId stores a copy.
class TweenId {
public:
    TweenId() = default;
    TweenId(int number) : kind_(Kind::Number), number_(number) {}
    TweenId(const char* text) : kind_(Kind::Text), text_(text) {}
    TweenId(std::string_view text) : kind_(Kind::Text), text_(text) {}
    TweenId(const std::string& text) : kind_(Kind::Text), text_(text) {}

    bool IsSet() const { return kind_ != Kind::None; }
    bool IsNumber() const { return kind_ == Kind::Number; }
    int number() const { return number_; }
    std::string_view text() const { return text_; }

private:
    enum class Kind : std::uint8_t { None, Number, Text };
    Kind kind_ = Kind::None;
    int number_ = 0;
    std::string_view text_;
};

// ---- the handle: identity and control, shared by tweens and sequences ------------------------------
class TweenRef {
public:
    TweenRef() = default;

    // True until the tween completes, is killed or is dropped (its owner died).
    bool IsActive() const;
    // Stops the tween. With `complete`, it first jumps to its end values and runs OnComplete (an
    // infinitely looping tween ends its current loop). OnKill runs in both cases. Ignored on a tween
    // inside a sequence: kill the sequence.
    void Kill(bool complete = false);
    // Kill(true).
    void Complete() { Kill(true); }
    // Length of one loop in seconds, without the delay. A speed-based tween or a sequence holding one
    // knows it once started; 0 for an inactive handle.
    float Duration() const;

    friend bool operator==(const TweenRef&, const TweenRef&) = default;

protected:
    TweenRef(Handle<TweenRunner> runner, std::uint32_t slot, std::uint32_t generation)
        : runner_(runner), slot_(slot), generation_(generation) {}
    // The live state this handle names, or nullptr.
    detail::TweenState* State() const;
    TweenRunner* Runner() const { return runner_.Get(); }

private:
    friend class TweenRunner;
    friend class Sequence;
    Handle<TweenRunner> runner_;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// ---- settings shared by tweens and sequences; each returns the handle for chaining ------------------
// Settings take effect when the tween starts; change them before its first update.
template <class Self>
class TweenSettings : public TweenRef {
public:
    using TweenRef::TweenRef;

    // Seconds to wait before starting (inside a sequence it shifts the tween's place).
    Self& SetDelay(float seconds);
    // Number of loops; -1 loops forever (inside a sequence: once).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Clock of a tween that is not inside a sequence (nested tweens follow their sequence).
    Self& SetUpdate(UpdateType type);
    Self& SetEase(Ease ease);
    // A curve as the ease (AnimationCurve.h); a curve without keys eases linearly.
    Self& SetEase(const AnimationCurve& curve);
    Self& SetId(TweenId id);

    Self& OnStart(TweenCallback callback);
    Self& OnUpdate(TweenCallback callback);
    Self& OnStepComplete(TweenCallback callback);
    Self& OnComplete(TweenCallback callback);
    Self& OnKill(TweenCallback callback);

private:
    Self& self() { return static_cast<Self&>(*this); }
};

// ---- a value tween: float, 3-vector, colour or Euler rotation ----------------------------------------
class Tween : public TweenSettings<Tween> {
public:
    Tween() = default;

    // The end value is an offset from the start ("by"), not an absolute value.
    Tween& SetRelative(bool relative = true);
    // Read the duration as a speed in units of the value per second: the length becomes
    // distance / speed when the tween starts (a speed of 0 or less ends at once).
    Tween& SetSpeedBased(bool speedBased = true);
    // Start from this value instead of the getter's (put on the owner when the tween starts).
    // The value's kind must match the tween's (a Euler tween takes a Vec3).
    Tween& From(float value);
    Tween& From(const Vec3& value);
    Tween& From(const Color& value);

private:
    friend class TweenRunner;
    using TweenSettings<Tween>::TweenSettings;
};

extern template class TweenSettings<Tween>;

}  // namespace engine
