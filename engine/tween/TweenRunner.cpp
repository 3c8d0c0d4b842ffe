/*
 * Keeps tween states in slots and plays them each frame on one of two clocks. Update walks the
 * root tweens, UpdateRoot uses up the delay, and Goto moves a state to an absolute time: it
 * captures values on first use, writes the value or moves a sequence's children, then runs
 * callbacks. Children are driven through the same Goto, so the root loop skips them. Callbacks may
 * kill or move a tween, so Goto checks `killed` and `serial` after running them. Dead states are
 * only marked; Compact frees their slots after the outermost update.
 */
#include "engine/tween/TweenRunner.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenState.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {

using detail::SequenceStep;
using detail::TweenKind;
using detail::TweenState;
using detail::TweenValue;

namespace {

constexpr double kInfinite = std::numeric_limits<double>::infinity();

// The unscaled half of the runner, at its own frame stage.
class UnscaledTweenPass : public FrameSystem {
public:
    explicit UnscaledTweenPass(TweenRunner& runner) : runner_(runner) {}
    void RunFrame(const Time& time) override { runner_.Update(UpdateType::Unscaled, time.unscaledDeltaTime()); }

private:
    // Not owned: the runner must live as long as this pass is run.
    TweenRunner& runner_;
};

int Components(TweenKind kind) {
    switch (kind) {
        case TweenKind::Float: return 1;
        case TweenKind::Vec3:
        case TweenKind::Euler: return 3;
        case TweenKind::Color: return 4;
        case TweenKind::Sequence: return 0;
    }
    return 0;
}

// A negative or NaN duration counts as 0.
double LoopLength(const TweenState& state) { return state.duration > 0.0f ? state.duration : 0.0; }

// All loops; a tween of no length cannot loop forever, so it ends at once.
double FullLength(const TweenState& state) {
    // For example, 0.5 s with 3 loops gives 1.5. Infinity is never reached by a frame's target, so
    // an endless tween does not complete by itself.
    const double length = LoopLength(state);
    if (state.loops < 0) return length > 0.0 ? kInfinite : 0.0;
    return length * std::max(1, state.loops);
}

// Brings an angle into -180 to 180. fmod keeps the sign, so one correction is enough: -340 becomes
// 20, and 270 becomes -90.
float WrapDegrees(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180.0f) degrees -= 360.0f;
    if (degrees < -180.0f) degrees += 360.0f;
    return degrees;
}

// Without `hasOwner`, the empty handle of an ownerless tween would look like a dead owner.
bool OwnerGone(const TweenState& state) { return state.hasOwner && !state.owner.Alive(); }

// Goto raises `serial` on entry, so another number means that a callback has moved this tween
// again. The outer call must then stop, or it would go on with outdated times.
bool Interrupted(const TweenState& state, std::uint32_t serial) { return state.killed || state.serial != serial; }

// Components the kind does not use are 0, and a missing getter reads as all zeros.
TweenValue ReadValue(const TweenState& state) {
    switch (state.kind) {
        case TweenKind::Float:
            if (state.getFloat) return {state.getFloat(), 0.0f, 0.0f, 0.0f};
            break;
        case TweenKind::Vec3:
        case TweenKind::Euler:
            if (state.getVec3) {
                const Vec3 v = state.getVec3();
                return {v.x, v.y, v.z, 0.0f};
            }
            break;
        case TweenKind::Color:
            if (state.getColor) {
                const Color c = state.getColor();
                return {c.r, c.g, c.b, c.a};
            }
            break;
        case TweenKind::Sequence: break;
    }
    return {};
}

void WriteValue(const TweenState& state, const TweenValue& v) {
    switch (state.kind) {
        case TweenKind::Float:
            if (state.setFloat) state.setFloat(v[0]);
            break;
        case TweenKind::Vec3:
        case TweenKind::Euler:
            if (state.setVec3) state.setVec3(Vec3{v[0], v[1], v[2]});
            break;
        case TweenKind::Color:
            if (state.setColor) state.setColor(Color{v[0], v[1], v[2], v[3]});
            break;
        case TweenKind::Sequence: break;
    }
}

// Insertion sort: the lists are short, and unlike std::stable_sort it never allocates.
template <class T, class Key>
void SortBy(std::vector<T>& items, Key key) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        // The strict comparison never swaps equal keys, so tweens starting at the same time keep
        // their order.
        for (std::size_t j = i; j > 0 && key(items[j]) < key(items[j - 1]); --j) std::swap(items[j], items[j - 1]);
    }
}

}  // namespace

// ---- access point ------------------------------------------------------------------------------------

TweenRunner::TweenRunner() { slots_.push_back(std::make_unique<TweenState>()); }

TweenRunner::~TweenRunner() = default;

TweenRunner& TweenRunner::Main() { return Install(Runtime::Current()); }

TweenRunner& TweenRunner::Install(Runtime& runtime) {
    // A later call finds the first runner, so the runner and its unscaled pass are added once per
    // runtime.
    if (TweenRunner* existing = runtime.FindSystem<TweenRunner>()) return *existing;
    TweenRunner& runner = runtime.AddSystem<TweenRunner>(FrameStage::GameTimeTweens);
    runtime.AddSystem<UnscaledTweenPass>(FrameStage::UnscaledTweens, runner);
    return runner;
}

// ---- making tweens -----------------------------------------------------------------------------------

std::uint32_t TweenRunner::Allocate(Handle<HandleTarget> owner, TweenKind kind) {
    // The constructor fills slot 0 and it is never handed out, so a default handle, which names
    // slot 0, matches no tween.
    std::uint32_t slot = 0;
    if (freeSlots_.empty()) {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(std::make_unique<TweenState>());
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    // A reused slot still holds values of its last tween. A new field of TweenState that is reset
    // neither here nor in Recycle would leak into the next one. `generation` is left alone on
    // purpose, since handles to the earlier tween must stay stale.
    TweenState& s = *slots_[slot];
    s.inUse = true;
    s.killed = false;
    s.nested = false;
    s.kind = kind;
    s.owner = owner;
    // An empty handle at creation means no owner, as opposed to an owner that dies later.
    s.hasOwner = !(owner == Handle<HandleTarget>());
    s.id.set = false;
    s.duration = 0.0f;
    s.delay = 0.0f;
    s.loops = 1;
    s.loopType = LoopType::Restart;
    s.update = UpdateType::GameTime;
    s.ease = Ease::Unset;
    s.useCurve = false;
    s.relative = false;
    s.speedBased = false;
    s.hasFrom = false;
    s.rotateMode = RotateMode::Fast;
    s.endInput = {};
    s.fromInput = {};
    s.valuesReady = false;
    s.started = false;
    s.delayDone = false;
    s.delayElapsed = 0.0;
    s.position = 0.0;
    s.loop = 0;
    s.serial = 0;
    s.from = {};
    s.change = {};
    s.sequenceStart = 0.0;
    // Means that the playhead has not moved yet. Being below 0, it lets a callback at time 0 count
    // as crossed on the first move.
    s.localTime = -1.0;
    active_.push_back(slot);
    return slot;
}

// Nothing is read from the owner until Startup, so From, SetRelative and SetSpeedBased can still
// change what `end` and `duration` mean.
Tween TweenRunner::To(Handle<HandleTarget> owner, FloatGetter get, FloatSetter set, float end, float duration) {
    const std::uint32_t slot = Allocate(owner, TweenKind::Float);
    TweenState& s = *slots_[slot];
    s.getFloat = std::move(get);
    s.setFloat = std::move(set);
    s.endInput = {end, 0.0f, 0.0f, 0.0f};
    s.duration = duration;
    return Tween(Handle<TweenRunner>(this), slot, s.generation);
}

Tween TweenRunner::To(Handle<HandleTarget> owner, Vec3Getter get, Vec3Setter set, const Vec3& end,
                      float duration) {
    const std::uint32_t slot = Allocate(owner, TweenKind::Vec3);
    TweenState& s = *slots_[slot];
    s.getVec3 = std::move(get);
    s.setVec3 = std::move(set);
    s.endInput = {end.x, end.y, end.z, 0.0f};
    s.duration = duration;
    return Tween(Handle<TweenRunner>(this), slot, s.generation);
}

Tween TweenRunner::To(Handle<HandleTarget> owner, ColorGetter get, ColorSetter set, const Color& end,
                      float duration) {
    const std::uint32_t slot = Allocate(owner, TweenKind::Color);
    TweenState& s = *slots_[slot];
    s.getColor = std::move(get);
    s.setColor = std::move(set);
    s.endInput = {end.r, end.g, end.b, end.a};
    s.duration = duration;
    return Tween(Handle<TweenRunner>(this), slot, s.generation);
}

Tween TweenRunner::Rotate(Handle<HandleTarget> owner, Vec3Getter get, Vec3Setter set, const Vec3& endEuler,
                          float duration, RotateMode mode) {
    const std::uint32_t slot = Allocate(owner, TweenKind::Euler);
    TweenState& s = *slots_[slot];
    s.getVec3 = std::move(get);
    s.setVec3 = std::move(set);
    s.endInput = {endEuler.x, endEuler.y, endEuler.z, 0.0f};
    s.duration = duration;
    s.rotateMode = mode;
    return Tween(Handle<TweenRunner>(this), slot, s.generation);
}

Sequence TweenRunner::CreateSequence(Handle<HandleTarget> owner) {
    const std::uint32_t slot = Allocate(owner, TweenKind::Sequence);
    return Sequence(Handle<TweenRunner>(this), slot, slots_[slot]->generation);
}

TweenState* TweenRunner::Find(std::uint32_t slot, std::uint32_t generation) {
    // The generation changes when a tween dies, so an old handle cannot reach the new tween in a
    // reused slot.
    if (slot == 0 || slot >= slots_.size()) return nullptr;
    TweenState& s = *slots_[slot];
    return s.inUse && !s.killed && s.generation == generation ? &s : nullptr;
}

// ---- building sequences ------------------------------------------------------------------------------

bool TweenRunner::CanBuild(const TweenState& sequence) const {
    // Once nested, the parent depends on this sequence's length. The rule also prevents cycles:
    // with B inside A, B takes no more tweens, so A cannot be put into B.
    if (sequence.started || sequence.valuesReady || sequence.nested) {
        Log::Warning("Sequence: a sequence is built before it starts or is nested; change ignored");
        return false;
    }
    return true;
}

void TweenRunner::AddTween(TweenState& sequence, SequenceStep step, float time, const TweenRef& tween) {
    if (!CanBuild(sequence)) return;
    // A slot number means something only in its own runner, so a tween of another runner is
    // treated like a dead one.
    TweenState* child = tween.Runner() == this ? tween.State() : nullptr;
    if (child == nullptr) {
        Log::Warning("Sequence: the tween to add is not active in this runner; ignored");
        return;
    }
    if (child == &sequence || child->nested || child->started || child->valuesReady) {
        Log::Warning("Sequence: the tween to add has started or is in a sequence already; ignored");
        return;
    }
    child->nested = true;
    needsCompact_ = true;  // it leaves the runner's list
    // SetLoops covers calls made after nesting; a count set before it is caught here, so no child
    // loops forever.
    if (child->loops < 0) child->loops = 1;
    sequence.children.push_back(tween.slot_);
    // Just the step is stored, because the child's delay, loops and duration may still change
    // before Layout turns it into a time.
    sequence.ops.push_back({step, time > 0.0f ? time : 0.0f, false, tween.slot_});
}

// An interval carries its length in `time`. A callback uses it as its position, unless `atEnd`
// places it at the end reached so far. Negative times become 0.
void TweenRunner::AddStep(TweenState& sequence, SequenceStep step, float time, bool atEnd, TweenCallback callback) {
    if (!CanBuild(sequence)) return;
    detail::SequenceOp op{step, time > 0.0f ? time : 0.0f, atEnd, 0};
    if (step == SequenceStep::Callback) {
        op.index = static_cast<std::uint32_t>(sequence.callbacks.size());
        sequence.callbacks.push_back({0.0, std::move(callback)});
    }
    sequence.ops.push_back(op);
}

// Goes through the steps in the order they were added, with `end` as the length so far and `last`
// as the place for Join. Appending 1 s, joining 2 s, an interval of 0.5 s and appending 1 s puts
// the tweens at 0, 0 and 2.5 and gives a length of 3.5. With `startChildren` false no getter is
// read.
void TweenRunner::Layout(TweenState& sequence, bool startChildren) {
    double end = 0.0;
    double last = 0.0;  // start of the last tween appended or inserted
    for (std::size_t k = 0; k < sequence.ops.size(); ++k) {
        const detail::SequenceOp& op = sequence.ops[k];
        switch (op.kind) {
            case SequenceStep::Append:
            case SequenceStep::Join:
            case SequenceStep::Insert: {
                TweenState& child = *slots_[op.index];
                // A nested sequence needs its own layout for its length, a speed-based tween its values.
                if (startChildren && (child.speedBased || child.kind == TweenKind::Sequence)) {
                    // A speed-based child therefore reads its start value when the sequence
                    // starts, because its length depends on the distance. An ordinary value tween
                    // waits until the playhead reaches it.
                    Startup(child);
                } else if (child.kind == TweenKind::Sequence && !child.valuesReady) {
                    Layout(child, false);
                }
                const double at = op.kind == SequenceStep::Append ? end
                                  : op.kind == SequenceStep::Join ? last
                                                                   : double(op.time);
                // The delay moves the tween but not `last`: appended at 2 with a delay of 0.5 it
                // starts at 2.5, while a tween joined to it starts at 2.
                child.sequenceStart = at + child.delay;
                last = at;
                end = std::max(end, child.sequenceStart + FullLength(child));
                break;
            }
            case SequenceStep::AppendInterval: end += op.time; break;
            // Only steps before this one are shifted; later appended or joined ones follow `last`
            // and `end`, which move along. After appending 1 s, prepending 0.5 s moves that tween
            // from 0 to 0.5 and the end to 1.5.
            case SequenceStep::PrependInterval:
                for (std::size_t before = 0; before < k; ++before) {
                    // The comparison with Insert below relies on the order of the enumerators: the
                    // kinds up to it must be those whose `index` is a tween's slot.
                    const detail::SequenceOp& moved = sequence.ops[before];
                    if (moved.kind == SequenceStep::Callback) sequence.callbacks[moved.index].time += op.time;
                    else if (moved.kind <= SequenceStep::Insert) slots_[moved.index]->sequenceStart += op.time;
                }
                last += op.time;
                end += op.time;
                break;
            case SequenceStep::Callback: {
                // A callback beyond the last tween lengthens the sequence: one at 3 after 2 s of
                // tweens gives a length of 3.
                const double at = op.atEnd ? end : double(op.time);
                sequence.callbacks[op.index].time = at;
                end = std::max(end, at);
                break;
            }
        }
    }
    sequence.duration = static_cast<float>(end);
    // MoveChildren merges children and callbacks by time, which needs both lists in ascending
    // order.
    SortBy(sequence.children, [this](std::uint32_t slot) { return slots_[slot]->sequenceStart; });
    SortBy(sequence.callbacks, [](const detail::SequenceCallback& c) { return c.time; });
}

// ---- playing -----------------------------------------------------------------------------------------

void TweenRunner::RunFrame(const Time& time) { Update(UpdateType::GameTime, time.deltaTime()); }

void TweenRunner::Update(UpdateType type, float deltaSeconds) {
    // A callback may start another update. Only the outermost may compact, because moving entries
    // of `active_` would shift the indices of loops still running.
    ++passDepth_;
    // Tweens made during the pass are appended past `count` and wait for the next pass.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The state sits behind a pointer, so this reference survives when a callback makes tweens
        // and `slots_` grows.
        TweenState& s = *slots_[active_[i]];
        if (!s.inUse || s.killed || s.nested || s.update != type) continue;
        UpdateRoot(s, deltaSeconds);
    }
    --passDepth_;
    if (passDepth_ == 0 && needsCompact_) Compact();
}

void TweenRunner::UpdateRoot(TweenState& s, float deltaSeconds) {
    if (OwnerGone(s)) {
        MarkDead(s);  // silently: the owner's setter and callbacks may point into freed memory
        return;
    }
    // A negative delta counts as 0, so a root tween's position never goes back.
    double step = deltaSeconds > 0.0f ? deltaSeconds : 0.0;
    if (!s.delayDone) {
        s.delayElapsed += step;
        if (s.delayElapsed < s.delay) return;
        // What the frame has left after the delay is played at once: with a delay of 1.0, 0.9
        // elapsed and a step of 0.3, the tween starts 0.2 in. The delay of a nested tween is part
        // of its `sequenceStart` instead.
        step = s.delayElapsed - s.delay;
        s.delayDone = true;
    }
    Goto(s, s.position + step, false);
}

void TweenRunner::Startup(TweenState& s) {
    // Values are captured once. The flag is set before any getter runs, and from then on CanBuild
    // refuses changes to a sequence.
    if (s.valuesReady) return;
    s.valuesReady = true;
    if (s.kind == TweenKind::Sequence) {
        Layout(s, true);
        return;
    }
    if (OwnerGone(s)) {
        MarkDead(s);
        return;
    }
    s.from = s.hasFrom ? s.fromInput : ReadValue(s);
    const int n = Components(s.kind);
    double distance = 0.0;
    for (int i = 0; i < 4; ++i) {
        // Unused components get no change, so the distance and the rendering can go over all four.
        const float end = i >= n ? 0.0f : s.relative ? s.from[i] + s.endInput[i] : s.endInput[i];
        float change = i >= n ? 0.0f : end - s.from[i];
        // Going from 350 to 10 gives -340, which becomes 20. A relative change is wrapped as well,
        // so +270 turns into -90.
        if (s.kind == TweenKind::Euler && s.rotateMode == RotateMode::Fast) change = WrapDegrees(change);
        s.change[i] = change;
        distance += double(change) * change;
    }
    if (s.speedBased) {
        // Until now `duration` held the speed. A change of (3, 4, 0) is 5 long, so a speed of 10
        // gives 0.5 s; a length of 0 completes on the first Goto.
        const float speed = s.duration;
        s.duration = speed > 0.0f ? static_cast<float>(std::sqrt(distance) / speed) : 0.0f;
    }
}

float TweenRunner::Eased(const TweenState& s, float t) const {
    // A curve outranks the named ease. An unset ease is resolved here, by kind, since sequences
    // have a default of their own.
    if (s.useCurve) return s.curve.empty() ? t : s.curve.EvaluateNormalized(t);
    Ease ease = s.ease;
    if (ease == Ease::Unset) ease = s.kind == TweenKind::Sequence ? kDefaultSequenceEase : kDefaultTweenEase;
    return EvaluateEase(ease, t);
}

bool TweenRunner::Call(TweenState& s, TweenCallback& callback, std::uint32_t serial) {
    // The result tells the caller whether it may go on, also when there is no callback to run.
    if (!callback) return !Interrupted(s, serial);
    // Moved out while it runs: the callback may replace itself, and a re-entry (a callback that
    // completes its own tween) finds it empty instead of recursing.
    TweenCallback running = std::move(callback);
    callback = nullptr;
    running();
    // Put back for the next frame or loop, unless the callback has set a new one meanwhile. A kill
    // only marks the state, so `callback` still exists at this point.
    if (!callback) callback = std::move(running);
    return !Interrupted(s, serial);
}

// Moves the tween to an absolute time across all its loops, without the delay. With length 2 and 3
// loops, target 5 is loop 2 at 1.0; target 6 completes as loop 2 at 2.0, not as a fourth loop at
// 0.
void TweenRunner::Goto(TweenState& s, double target, bool forceComplete) {
    const std::uint32_t serial = ++s.serial;
    if (!s.valuesReady) {
        Startup(s);
        // Startup marks the tween dead when its owner is gone, and then no callback may run.
        if (Interrupted(s, serial)) return;
    }
    if (!s.started) {
        s.started = true;
        // The start value is captured already, so what OnStart does to the owner does not change
        // it.
        if (!Call(s, s.onStart, serial)) return;
    }
    const double length = LoopLength(s);
    const double full = FullLength(s);
    const bool complete = forceComplete || target >= full;
    int loop = 0;
    double inLoop = 0.0;
    if (complete) {
        // An endless tween told to complete ends its current loop.
        loop = full == kInfinite ? s.loop : std::max(1, s.loops) - 1;
        inLoop = length;
        // An endless tween of length 2 in loop 4 ends at 10.
        target = full == kInfinite ? (loop + 1) * length : full;
    } else {
        target = std::max(0.0, target);
        // No division by zero: with length 0, `full` is 0 too, and since the callers here pass no
        // negative target, the tween has completed above.
        loop = static_cast<int>(std::floor(target / length));
        inLoop = target - loop * length;
    }
    // Saved before `loop` is overwritten; the sequence's turn and the count of ended loops both
    // need it.
    const int previousLoop = s.loop;
    s.position = target;
    s.loop = loop;
    if (s.kind == TweenKind::Sequence) {
        RenderSequence(s, loop, inLoop, previousLoop, complete);
        if (Interrupted(s, serial)) return;
    } else if (!RenderValue(s, loop, inLoop) || Interrupted(s, serial)) {
        return;
    }
    if (!Call(s, s.onUpdate, serial)) return;
    // One OnStepComplete per loop ended, also when a long frame ends several.
    for (int ended = std::max(0, loop - previousLoop) + (complete ? 1 : 0); ended > 0; --ended) {
        // Going from loop 0 to loop 3 runs it three times, completing adds one for the last loop,
        // and a move back to an earlier loop runs it not at all.
        if (!Call(s, s.onStepComplete, serial)) return;
    }
    if (!complete) return;
    if (!Call(s, s.onComplete, serial)) return;
    // A finished child stays alive, because its sequence may play backwards or start again.
    if (!s.nested) KillState(s, false);
}

bool TweenRunner::RenderValue(TweenState& s, int loop, double inLoop) {
    // Checked again because children do not pass through UpdateRoot, and a callback may have
    // destroyed the owner since.
    if (OwnerGone(s)) {
        MarkDead(s);
        return false;
    }
    const double length = LoopLength(s);
    float t = length > 0.0 ? static_cast<float>(inLoop / length) : 1.0f;
    // Mirrored before easing, so the way back follows the same curve: a quarter into loop 1 gives
    // t = 0.75.
    if (s.loopType == LoopType::Yoyo && loop % 2 == 1) t = 1.0f - t;
    const float base = s.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    // Incremental loops add whole changes: halfway through loop 2 with a linear ease this is 2.5,
    // so a tween from 0 by 10 stands at 25.
    const float eased = base + Eased(s, t);
    TweenValue value{};
    for (int i = 0; i < 4; ++i) value[i] = s.from[i] + s.change[i] * eased;
    WriteValue(s, value);
    return true;
}

// Turns the time in the loop into a playhead, `local`, and moves the children there from
// `localTime`. When the loop number has changed, the previous loop is played out first, so its
// remaining tweens finish and its callbacks fire before the new loop begins.
void TweenRunner::RenderSequence(TweenState& s, int loop, double inLoop, int previousLoop, bool complete) {
    const std::uint32_t serial = s.serial;
    const double length = LoopLength(s);
    const bool backwards = s.loopType == LoopType::Yoyo && loop % 2 == 1;
    double local = 0.0;
    if (complete) {
        // The end of the last loop: everything on the way is finished or fired, whatever rounding
        // the layout's sums left between the children's ends and the sequence's length.
        local = backwards ? -kInfinite : kInfinite;
    } else if (!s.useCurve && (s.ease == Ease::Unset || s.ease == Ease::Linear)) {
        // Unset is treated as linear here, so `kDefaultSequenceEase` must be linear for this to
        // agree with Eased.
        local = backwards ? length - inLoop : inLoop;  // exact: no round trip through the ease
    } else {
        const float t = length > 0.0 ? static_cast<float>(inLoop / length) : 1.0f;
        local = length * Eased(s, backwards ? 1.0f - t : t);
    }
    // At -1 no child has been moved yet, so there is no loop to play out.
    if (loop != previousLoop && s.localTime >= 0.0) {
        if (s.loopType == LoopType::Yoyo) {
            // Even loops run forwards and turn at the end, odd ones turn at the start. The
            // children are not rewound; the playhead goes on from the turn.
            const double turn = previousLoop % 2 == 0 ? kInfinite : -kInfinite;
            MoveChildren(s, s.localTime, turn, serial);
            if (Interrupted(s, serial)) return;
            s.localTime = turn > 0.0 ? length : 0.0;
        } else {
            MoveChildren(s, s.localTime, kInfinite, serial);
            if (Interrupted(s, serial)) return;
            // Incremental rewinds like Restart. The playhead then goes to -1 and not to 0, so that
            // a callback at time 0 fires again in the new loop.
            RewindChildren(s, serial);
            if (Interrupted(s, serial)) return;
            s.localTime = -1.0;
        }
    }
    MoveChildren(s, s.localTime, local, serial);
    // An infinite target is stored as 0 or the length, so the next move starts from a real time.
    // After an interruption the field is left alone, as a newer call may have set it.
    if (!Interrupted(s, serial)) s.localTime = std::clamp(local, 0.0, length);
}

// Children and callbacks in time order (reversed when the playhead goes back), so that of two tweens
// on one value the later one has the last word.
void TweenRunner::MoveChildren(TweenState& s, double from, double to, std::uint32_t serial) {
    // `from` matters only to the direction and the callbacks; each child remembers its own
    // position.
    const bool forward = to >= from;
    const std::size_t n = s.children.size();
    const std::size_t m = s.callbacks.size();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n || j < m) {
        // Index from the end when going back.
        const std::size_t ci = forward ? i : n - 1 - i;
        const std::size_t cj = forward ? j : m - 1 - j;
        bool takeCallback = j < m;
        if (takeCallback && i < n) {
            const double childTime = slots_[s.children[ci]]->sequenceStart;
            const double callbackTime = s.callbacks[cj].time;
            // At equal times the callback goes before the tween forwards and after it backwards,
            // so the way back is an exact mirror.
            takeCallback = forward ? callbackTime <= childTime : callbackTime > childTime;
        }
        if (takeCallback) {
            ++j;
            detail::SequenceCallback& c = s.callbacks[cj];
            // The start is excluded and the end included, so a time on which a frame stops fires
            // once: a callback at 1.0 fires on the move from 0.9 to 1.0, but not from 1.0 to 1.1.
            const bool crossed = forward ? (from < c.time && c.time <= to) : (to <= c.time && c.time < from);
            if (crossed && !Call(s, c.callback, serial)) return;
        } else {
            ++i;
            MoveChild(*slots_[s.children[ci]], to);
            // A callback of the child may have killed or moved the whole sequence.
            if (Interrupted(s, serial)) return;
        }
    }
}

void TweenRunner::MoveChild(TweenState& child, double sequenceTime) {
    // A child whose owner died is passed over while the rest of the sequence plays on.
    if (child.killed) return;
    const double local = sequenceTime - child.sequenceStart;
    // Not reached yet: starting it now would capture its start value too early.
    if (!child.started && local < 0.0) return;
    const double clamped = std::clamp(local, 0.0, FullLength(child));
    // A child at 1.0 with length 0.5 gets 0.2 at sequence time 1.2, and 0.5 from 1.5 on; this test
    // keeps it from completing again every frame. An unstarted child passes even at 0, so that it
    // captures its values.
    if (child.started && clamped == child.position) return;
    Goto(child, clamped, false);
}

void TweenRunner::RewindChildren(TweenState& s, std::uint32_t serial) {
    // Latest first, so that of several tweens on one value the earliest writes last and leaves its
    // own start value.
    for (std::size_t i = s.children.size(); i-- > 0;) {
        TweenState& child = *slots_[s.children[i]];
        if (child.killed || !child.started || child.position == 0.0) continue;
        Goto(child, 0.0, false);
        if (Interrupted(s, serial)) return;
    }
}

// ---- ending ------------------------------------------------------------------------------------------

void TweenRunner::KillState(TweenState& s, bool complete) {
    if (s.killed) return;
    if (complete) {
        if (OwnerGone(s)) {
            MarkDead(s);
            return;
        }
        // Completing skips whatever is left of the delay.
        s.delayDone = true;
        Goto(s, kInfinite, true);  // ends with the kill below unless a callback killed it first
        // Still alive here only if a callback moved the tween again and so interrupted Goto.
        if (s.killed) return;
    }
    // Marked first, so the handle is inactive while OnKill runs and a Kill from inside it finds
    // nothing to do.
    MarkDead(s);
    if (s.onKill) {
        TweenCallback onKill = std::move(s.onKill);
        s.onKill = nullptr;
        onKill();
    }
}

void TweenRunner::MarkDead(TweenState& s) {
    if (s.killed) return;
    s.killed = true;
    needsCompact_ = true;
    // Makes all handles to this tween stale at once. 0 is skipped on wrap-around because default
    // handles carry it.
    if (++s.generation == 0) s.generation = 1;
    for (std::uint32_t child : s.children) MarkDead(*slots_[child]);
}

void TweenRunner::Recycle(std::uint32_t slot) {
    TweenState& s = *slots_[slot];
    // Children are freed here, while the list naming them still exists, because Compact passes
    // nested slots by.
    for (std::uint32_t child : s.children) Recycle(child);
    s.inUse = false;
    s.killed = true;
    s.nested = false;
    s.owner.Reset();
    // Emptying the functions releases what they captured; clearing the vectors below keeps their
    // memory for the slot's next tween.
    s.getFloat = nullptr;
    s.setFloat = nullptr;
    s.getVec3 = nullptr;
    s.setVec3 = nullptr;
    s.getColor = nullptr;
    s.setColor = nullptr;
    s.onStart = nullptr;
    s.onUpdate = nullptr;
    s.onStepComplete = nullptr;
    s.onComplete = nullptr;
    s.onKill = nullptr;
    s.ops.clear();
    s.children.clear();
    s.callbacks.clear();
    freeSlots_.push_back(slot);
}

void TweenRunner::Compact() {
    needsCompact_ = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const std::uint32_t slot = active_[i];
        TweenState& s = *slots_[slot];
        if (!s.inUse || s.nested) continue;  // freed with its sequence, or owned by one
        if (s.killed) {
            Recycle(slot);
            continue;
        }
        // Survivors move down in place, so tweens keep updating in the order they were made.
        active_[kept++] = slot;
    }
    active_.resize(kept);
}

// ---- finding and killing -----------------------------------------------------------------------------

int TweenRunner::Kill(TweenId id, bool complete) {
    int killed = 0;
    // Fixed before the loop, so tweens that a callback makes on the way are not killed. Dead
    // entries stay in the list until Compact, so the indices hold.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenState& s = *slots_[active_[i]];
        if (!s.inUse || s.killed || s.nested || !s.id.Matches(id)) continue;
        KillState(s, complete);
        ++killed;
    }
    return killed;
}

int TweenRunner::Kill(Handle<HandleTarget> target, bool complete) {
    // Ownerless tweens hold an empty handle, so without this test an empty target would kill them
    // all.
    if (target == Handle<HandleTarget>()) return 0;
    int killed = 0;
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenState& s = *slots_[active_[i]];
        if (!s.inUse || s.killed || s.nested || !(s.owner == target)) continue;
        KillState(s, complete);
        ++killed;
    }
    return killed;
}

// Covers both clocks; a sequence counts as one, whatever it holds.
int TweenRunner::KillAll(bool complete) {
    int killed = 0;
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenState& s = *slots_[active_[i]];
        if (!s.inUse || s.killed || s.nested) continue;
        KillState(s, complete);
        ++killed;
    }
    return killed;
}

bool TweenRunner::IsTweening(TweenId id) const {
    for (std::uint32_t slot : active_) {
        const TweenState& s = *slots_[slot];
        // A tween still in its delay counts. Nested ones do not, so an id set on a child is not
        // found.
        if (s.inUse && !s.killed && !s.nested && s.id.Matches(id)) return true;
    }
    return false;
}

bool TweenRunner::IsTweening(Handle<HandleTarget> target) const {
    // As in Kill, an empty target would otherwise match the ownerless tweens.
    if (target == Handle<HandleTarget>()) return false;
    for (std::uint32_t slot : active_) {
        const TweenState& s = *slots_[slot];
        if (s.inUse && !s.killed && !s.nested && s.owner == target) return true;
    }
    return false;
}

std::size_t TweenRunner::ActiveCount() const {
    std::size_t live = 0;
    for (std::uint32_t slot : active_) {
        const TweenState& s = *slots_[slot];
        // The list keeps dead and newly nested entries until the next Compact, so its size would
        // be too high.
        if (s.inUse && !s.killed && !s.nested) ++live;
    }
    return live;
}

}  // namespace engine
