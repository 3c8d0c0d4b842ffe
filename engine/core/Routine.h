#pragma once
// Routines: game logic that waits across frames, written as C++20 coroutines.
//
//   engine::Routine FadeOut(Panel* self) {
//       co_await engine::WaitSeconds(1.0f);              // game time
//       co_await engine::WaitUntil([self] { return self->ready; });
//       co_await LoadNext();                             // another routine, runs nested
//   }
//   behaviour.StartRoutine(FadeOut(this));
//
// A routine is started by a Behaviour (Behaviour.h), which owns it. Starting runs it at once up to its
// first suspension; from then on the frame loop resumes it in the "routines" step of the frame in which
// its wait is over. Every wait lasts at least until the next frame, except two that may not suspend at
// all: waiting for an operation that is already done, and a nested routine that finishes in its first
// step.
//
// A routine stops when it returns, when it is stopped (by id or with all of its owner's), when its
// owner's object is deactivated or destroyed, or when it throws: the exception is logged as an error and
// the routine and every routine waiting for it stop; the frame loop goes on. A routine that is running at
// the moment it is stopped finishes its current step and is stopped at its next suspension. Stopping
// destroys the coroutine frame, so its locals never outlive their owner's frame.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// Names a started routine; empty (false) when nothing was started.
struct RoutineId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

// What a suspended routine waits for; written by the awaitables below, read by the scheduler.
struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Condition, Routine };
    Kind kind = Kind::NextFrame;
    std::uint64_t frame = 0;  // the frame in which it suspended: it resumes in a later one
    double until = 0;         // GameSeconds / RealSeconds: the clock reading to reach
    const void* subject = nullptr;                 // Condition: what `ready` tests
    bool (*ready)(const void* subject) = nullptr;  // Condition
    RoutineId child;                               // Routine: the nested routine
};

class Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        RoutineWait wait;
        std::exception_ptr exception;
        RoutineId id;
    };
    using CoroutineHandle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // A routine that was never started is discarded without running.
    ~Routine();

    // co_await on a routine runs it nested: it starts at once, and the waiting routine goes on when it
    // finishes (in the same frame).
    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

    // Hands the coroutine over (to the scheduler).
    CoroutineHandle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(CoroutineHandle handle) : handle_(handle) {}
    CoroutineHandle handle_;
};

struct Routine::NestedAwaiter {
    Routine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(CoroutineHandle parent);
    void await_resume() const noexcept {}
};

inline Routine::NestedAwaiter Routine::operator co_await() && { return NestedAwaiter{std::move(*this)}; }

// ---- awaitables ------------------------------------------------------------------------------------

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle routine) const;
    void await_resume() const noexcept {}
};

// Resumes once `seconds` of game time have passed (frozen while the time scale is 0).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle routine) const;
    void await_resume() const noexcept {}
};

// Resumes once `seconds` of real time have passed, whatever the time scale.
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle routine) const;
    void await_resume() const noexcept {}
};

// Resumes in the first later frame in which `condition` holds (tested once per frame).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle routine) const;
    void await_resume() const noexcept {}
};

// Resumes once `operation->isDone()` (anything with isDone: AsyncOperation.h). Does not suspend when it
// is done already or when there is no operation.
template <class Operation>
struct WaitFor {
    explicit WaitFor(std::shared_ptr<Operation> op) : operation(std::move(op)) {}
    std::shared_ptr<Operation> operation;

    bool await_ready() const { return !operation || operation->isDone(); }
    void await_suspend(Routine::CoroutineHandle routine) const;
    void await_resume() const noexcept {}
};

namespace detail {
// Records `wait` as what the routine waits for, stamped with the current frame and clocks.
void Suspend(Routine::CoroutineHandle routine, RoutineWait wait, float gameSeconds, float realSeconds);
}  // namespace detail

template <class Operation>
void WaitFor<Operation>::await_suspend(Routine::CoroutineHandle routine) const {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Condition;
    wait.subject = operation.get();
    wait.ready = [](const void* subject) { return static_cast<const Operation*>(subject)->isDone(); };
    detail::Suspend(routine, wait, 0, 0);
}

}  // namespace engine
