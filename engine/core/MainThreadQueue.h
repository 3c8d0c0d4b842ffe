#pragma once
// Work handed to the main thread by other threads.
//
// SDK simulations and worker threads Post their results here; the frame loop runs them at the start of the
// next frame, in the order they were posted. This is the only lock-protected structure of the engine:
// everything else is main-thread only. Hold a reference to the queue (Runtime::mainThread()) when starting
// the worker, rather than looking the Runtime up from the worker.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    // Any thread.
    void Post(std::function<void()> work);
    std::size_t pendingCount() const;

    // Main thread (the frame loop): runs everything posted before the call. Work posted while draining
    // waits for the next drain.
    void Drain();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> draining_;  // kept between drains so steady frames do not allocate
};

}  // namespace engine
