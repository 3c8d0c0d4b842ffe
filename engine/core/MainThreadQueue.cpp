/*
 * Trades two vectors under the lock and runs the work after releasing it, so a work item may call
 * Post without deadlocking.
 */
#include "engine/core/MainThreadQueue.h"

#include <utility>

namespace engine {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(work));
}

std::size_t MainThreadQueue::pendingCount() const {
    std::lock_guard lock(mutex_);
    return posted_.size();
}

void MainThreadQueue::Drain() {
    {
        std::lock_guard lock(mutex_);
        if (posted_.empty()) return;
        // Holding the lock for no more than the swap keeps posters from waiting on slow work.
        std::swap(posted_, draining_);
    }
    for (auto& work : draining_) work();
    draining_.clear();
}

}  // namespace engine
