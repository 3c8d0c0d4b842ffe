/*
 * Turns calls on a weak tween handle into changes of the pooled state behind it. Setters first
 * resolve slot and generation through the runner; when that yields null they change nothing and
 * still return the handle, so a chain on a dead tween simply runs through. They just store fields,
 * which the runner reads when the tween starts or plays, so a start value set after the start has
 * no effect. Killing and measuring an unstarted sequence are handed back to the runner.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/TweenState.h"

namespace engine {

// ---- TweenRef ------------------------------------------------------------------------------------

detail::TweenState* TweenRef::State() const {
    // The runner is reached through a handle too, so a tween that outlives its runner resolves to
    // null.
    TweenRunner* runner = runner_.Get();
    return runner == nullptr ? nullptr : runner->Find(slot_, generation_);
}

bool TweenRef::IsActive() const { return State() != nullptr; }

void TweenRef::Kill(bool complete) {
    detail::TweenState* state = State();
    if (state == nullptr) return;
    // The sequence still refers to this tween by slot, so it cannot end on its own.
    if (state->nested) {
        Log::Warning("Tween: a tween inside a sequence is killed with its sequence; Kill ignored");
        return;
    }
    Runner()->KillState(*state, complete);
}

float TweenRef::Duration() const {
    detail::TweenState* state = State();
    if (state == nullptr) return 0.0f;
    // A sequence has no length until its steps are laid out, which is done here without starting
    // its children. A speed-based tween still holds its speed in `duration`, which must not be
    // returned as seconds.
    if (!state->valuesReady) {
        if (state->kind == detail::TweenKind::Sequence) Runner()->Layout(*state, false);
        else if (state->speedBased) return 0.0f;
    }
    return state->duration;
}

// ---- TweenSettings ---------------------------------------------------------------------------------

template <class Self>
Self& TweenSettings<Self>::SetDelay(float seconds) {
    // NaN fails the comparison too and becomes 0.
    if (auto* state = State()) state->delay = seconds > 0.0f ? seconds : 0.0f;
    return self();
}

template <class Self>
Self& TweenSettings<Self>::SetLoops(int loops, LoopType type) {
    if (auto* state = State()) {
        // Infinite loops would make a sequence endless, so a nested tween plays once.
        if (loops < 0) loops = state->nested ? 1 : -1;
        // The stored count is -1 or at least 1: SetLoops(0) gives 1, and SetLoops(-5) gives -1, or
        // 1 when nested.
        state->loops = loops == 0 ? 1 : loops;
        state->loopType = type;
    }
    return self();
}

template <class Self>
Self& TweenSettings<Self>::SetUpdate(UpdateType type) {
    if (auto* state = State()) state->update = type;
    return self();
}

template <class Self>
Self& TweenSettings<Self>::SetEase(Ease ease) {
    if (auto* state = State()) {
        state->ease = ease;
        // The flag decides between the two overloads, so the last call wins; an earlier curve is
        // ignored, not erased.
        state->useCurve = false;
    }
    return self();
}

template <class Self>
Self& TweenSettings<Self>::SetEase(const AnimationCurve& curve) {
    if (auto* state = State()) {
        state->curve = curve;
        state->useCurve = true;
    }
    return self();
}

template <class Self>
Self& TweenSettings<Self>::SetId(TweenId id) {
    if (auto* state = State()) state->id.Assign(id);
    return self();
}

template <class Self>
Self& TweenSettings<Self>::OnStart(TweenCallback callback) {
    // Each event has one slot: a second call replaces the callback instead of adding another.
    if (auto* state = State()) state->onStart = std::move(callback);
    return self();
}

template <class Self>
Self& TweenSettings<Self>::OnUpdate(TweenCallback callback) {
    if (auto* state = State()) state->onUpdate = std::move(callback);
    return self();
}

template <class Self>
Self& TweenSettings<Self>::OnStepComplete(TweenCallback callback) {
    if (auto* state = State()) state->onStepComplete = std::move(callback);
    return self();
}

template <class Self>
Self& TweenSettings<Self>::OnComplete(TweenCallback callback) {
    if (auto* state = State()) state->onComplete = std::move(callback);
    return self();
}

template <class Self>
Self& TweenSettings<Self>::OnKill(TweenCallback callback) {
    if (auto* state = State()) state->onKill = std::move(callback);
    return self();
}

// The setters' bodies are not in the header, so other translation units link against these
// instantiations. A new Self type needs its own line here.
template class TweenSettings<Tween>;
template class TweenSettings<Sequence>;

// ---- Tween -------------------------------------------------------------------------------------------

Tween& Tween::SetRelative(bool relative) {
    if (auto* state = State()) state->relative = relative;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    // Startup replaces the speed in `duration` by a length once the start value is known.
    if (auto* state = State()) state->speedBased = speedBased;
    return *this;
}

Tween& Tween::From(float value) {
    auto* state = State();
    if (state == nullptr) return *this;
    // All kinds share one four-number field, so the kind must be checked before it is filled.
    if (state->kind != detail::TweenKind::Float) {
        Log::Warning("Tween: From(float) on a tween of another kind; ignored");
        return *this;
    }
    state->fromInput = {value, 0.0f, 0.0f, 0.0f};
    state->hasFrom = true;
    return *this;
}

Tween& Tween::From(const Vec3& value) {
    auto* state = State();
    if (state == nullptr) return *this;
    if (state->kind != detail::TweenKind::Vec3 && state->kind != detail::TweenKind::Euler) {
        Log::Warning("Tween: From(Vec3) on a tween of another kind; ignored");
        return *this;
    }
    state->fromInput = {value.x, value.y, value.z, 0.0f};
    state->hasFrom = true;
    return *this;
}

Tween& Tween::From(const Color& value) {
    auto* state = State();
    if (state == nullptr) return *this;
    if (state->kind != detail::TweenKind::Color) {
        Log::Warning("Tween: From(Color) on a tween of another kind; ignored");
        return *this;
    }
    state->fromInput = {value.r, value.g, value.b, value.a};
    state->hasFrom = true;
    return *this;
}

}  // namespace engine
