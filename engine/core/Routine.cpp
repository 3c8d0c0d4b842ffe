/*
 * Connects coroutines to the scheduler: an awaitable writes its wait into the promise, where the
 * scheduler reads it. A Routine owns its coroutine frame until Release or a move empties the
 * handle.
 */
#include "engine/core/Routine.h"

#include "engine/core/Runtime.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Returning false resumes the parent at once, without suspending.
bool Routine::NestedAwaiter::await_suspend(CoroutineHandle parent) {
    return Runtime::Current().routines().AwaitChild(parent, std::move(child));
}

namespace detail {
void Suspend(Routine::CoroutineHandle routine, RoutineWait wait, float gameSeconds, float realSeconds) {
    const Time& time = Time::Main();
    wait.frame = time.frameCount();
    // Stored as a clock reading: 1.5 seconds asked at 12.0 gives 13.5.
    if (wait.kind == RoutineWait::Kind::GameSeconds) wait.until = time.time() + gameSeconds;
    if (wait.kind == RoutineWait::Kind::RealSeconds) wait.until = time.unscaledTime() + realSeconds;
    routine.promise().wait = wait;
}
}  // namespace detail

void NextFrame::await_suspend(Routine::CoroutineHandle routine) const {
    detail::Suspend(routine, RoutineWait{RoutineWait::Kind::NextFrame}, 0, 0);
}

void WaitSeconds::await_suspend(Routine::CoroutineHandle routine) const {
    detail::Suspend(routine, RoutineWait{RoutineWait::Kind::GameSeconds}, seconds, 0);
}

void WaitRealSeconds::await_suspend(Routine::CoroutineHandle routine) const {
    detail::Suspend(routine, RoutineWait{RoutineWait::Kind::RealSeconds}, 0, seconds);
}

void WaitUntil::await_suspend(Routine::CoroutineHandle routine) const {
    RoutineWait wait{RoutineWait::Kind::Condition};
    // The awaitable lives in the suspended coroutine's frame, so this pointer stays valid for the
    // wait.
    wait.subject = &condition;
    wait.ready = [](const void* subject) {
        const auto& condition = *static_cast<const std::function<bool()>*>(subject);
        // An empty function counts as not ready, because calling it would throw.
        return condition && condition();
    };
    detail::Suspend(routine, wait, 0, 0);
}

}  // namespace engine
