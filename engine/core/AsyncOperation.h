#pragma once
// Operations that finish in a later frame: asset loads, scene loads.
//
// The consumer holds a std::shared_ptr to the operation, reads isDone / progress / result, subscribes to
// the completion, or waits for it in a routine (co_await WaitFor(op)). Callbacks run on the main thread,
// in subscription order; a callback subscribed after completion runs at once.
//
// The producer either completes it now (Complete) or schedules it (CompleteLater): a scheduled operation
// completes in the "async completions" step of a later frame (Runtime.h), never inside the call that
// started it.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class AsyncOperationBase : public std::enable_shared_from_this<AsyncOperationBase> {
public:
    virtual ~AsyncOperationBase() = default;

    // ---- consumer side -------------------------------------------------------------------------
    bool isDone() const { return done_; }
    // 0 to 1; 1 once done.
    float progress() const { return progress_; }
    // Runs `callback` when the operation completes, or at once when it already has.
    void OnCompleted(std::function<void()> callback);

    // ---- producer side (main thread) -----------------------------------------------------------
    void SetProgress(float progress) { progress_ = progress; }
    // Completes now: isDone, progress 1, then the callbacks. A second call does nothing.
    void Complete();
    // Completes in the async-completions step of the frame `frames` from now (at least 1).
    void CompleteLater(int frames = 1);

    // Called by the frame loop when a scheduled completion comes due. Subclasses that have work to do at
    // that moment (a scene load activates its scene) override it and end with Complete().
    virtual void OnDue() { Complete(); }

private:
    bool done_ = false;
    float progress_ = 0;
    std::vector<std::function<void()>> callbacks_;
};

template <class T>
class AsyncOperation : public AsyncOperationBase {
public:
    static std::shared_ptr<AsyncOperation> Create() { return std::make_shared<AsyncOperation>(); }

    // The value it completed with (a default T until then).
    const T& result() const { return result_; }

    void SetResult(T result) { result_ = std::move(result); }
    // Once done, the result no longer changes: a second completion is ignored.
    void Complete(T result) {
        if (isDone()) return;
        SetResult(std::move(result));
        AsyncOperationBase::Complete();
    }
    void CompleteLater(T result, int frames = 1) {
        SetResult(std::move(result));
        AsyncOperationBase::CompleteLater(frames);
    }
    using AsyncOperationBase::Complete;
    using AsyncOperationBase::CompleteLater;

private:
    T result_{};
};

template <>
class AsyncOperation<void> : public AsyncOperationBase {
public:
    static std::shared_ptr<AsyncOperation> Create() { return std::make_shared<AsyncOperation>(); }
};

// The frame loop's list of scheduled completions.
class AsyncCompletions {
public:
    void Schedule(std::shared_ptr<AsyncOperationBase> operation, std::uint64_t dueFrame);
    // Completes, in scheduling order, every operation due at or before `frame`.
    void RunDue(std::uint64_t frame);
    std::size_t pendingCount() const { return pending_.size(); }
    void Clear() { pending_.clear(); }

private:
    struct Pending {
        std::uint64_t dueFrame;
        std::shared_ptr<AsyncOperationBase> operation;
    };
    std::vector<Pending> pending_;
};

}  // namespace engine
