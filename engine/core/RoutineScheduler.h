#pragma once
// The frame loop's side of routines (Routine.h): starts, resumes and stops them.
//
// Game code starts and stops routines through its Behaviour; this class is what the Runtime drives and
// what the Behaviour calls. Routines resume in start order. The list does not allocate in steady frames:
// entries are reused in place and stopped ones are removed after the pass.
#include "engine/core/Routine.h"

#include <cstddef>
#include <vector>

namespace engine {

class Behaviour;
class Time;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // ---- starting and stopping -----------------------------------------------------------------
    RoutineId Start(Behaviour& owner, Routine routine);
    void Stop(RoutineId id);
    void StopOwnedBy(const Behaviour& owner);
    void StopAll();

    // ---- reading -------------------------------------------------------------------------------
    // Started, not yet finished and not stopped.
    bool IsRunning(RoutineId id) const;
    std::size_t runningCount() const;

    // ---- driven by the frame loop --------------------------------------------------------------
    // Resumes every routine whose wait is over.
    void RunPass();
    // Destroys the frames of stopped routines (the Runtime calls it at the end of each frame).
    void Collect();

    // Used by co_await on a Routine: starts `child` nested in `parent`; false when the parent can go on
    // at once.
    bool AwaitChild(Routine::CoroutineHandle parent, Routine child);

private:
    struct Entry {
        Routine::CoroutineHandle handle;
        Behaviour* owner = nullptr;
        RoutineId id;
        RoutineId parent;  // the routine waiting for this one, if any
        bool stopped = false;
        bool running = false;
        bool failed = false;  // stopped by an exception
    };

    RoutineId Add(Behaviour* owner, Routine::CoroutineHandle handle);
    Entry* Find(RoutineId id);
    const Entry* Find(RoutineId id) const;
    bool IsDue(const Entry& entry);
    // Runs one step of the routine and deals with how it ended (finished, threw, suspended).
    void Step(RoutineId id);
    void MarkStopped(Entry& entry);
    // Logs the exception and stops the routine and every routine waiting for it.
    void Fail(RoutineId id, const std::exception_ptr& exception);
    void DestroyStoppedFrames();

    const Time& time_;
    std::vector<Entry> entries_;
    std::uint32_t nextId_ = 1;
    bool framesToDestroy_ = false;  // some stopped routine still has its frame
    bool holes_ = false;            // some entry has no frame any more and waits to be removed
    int resumeDepth_ = 0;  // routines currently executing (nested starts run inside another's step)
    bool inPass_ = false;
};

}  // namespace engine
