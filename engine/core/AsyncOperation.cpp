#include "engine/core/AsyncOperation.h"

#include "engine/core/Runtime.h"

#include <algorithm>

namespace engine {

void AsyncOperationBase::OnCompleted(std::function<void()> callback) {
    if (!callback) return;
    if (done_) {
        callback();
        return;
    }
    callbacks_.push_back(std::move(callback));
}

void AsyncOperationBase::Complete() {
    if (done_) return;
    done_ = true;
    progress_ = 1;
    // Moved out first: the callbacks often hold the last reference to the operation's consumer and may
    // subscribe again (which then runs at once).
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& callback : callbacks) callback();
}

void AsyncOperationBase::CompleteLater(int frames) {
    Runtime& runtime = Runtime::Current();
    const std::uint64_t due = runtime.time().frameCount() + static_cast<std::uint64_t>(std::max(frames, 1));
    runtime.asyncCompletions().Schedule(shared_from_this(), due);
}

void AsyncCompletions::Schedule(std::shared_ptr<AsyncOperationBase> operation, std::uint64_t dueFrame) {
    pending_.push_back(Pending{dueFrame, std::move(operation)});
}

void AsyncCompletions::RunDue(std::uint64_t frame) {
    if (pending_.empty()) return;
    // By index: a completion may schedule another (due in a later frame, so it stays).
    bool ranAny = false;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        if (pending_[i].dueFrame > frame || !pending_[i].operation) continue;
        auto operation = std::move(pending_[i].operation);
        ranAny = true;
        operation->OnDue();
    }
    if (ranAny) std::erase_if(pending_, [](const Pending& p) { return !p.operation; });
}

}  // namespace engine
