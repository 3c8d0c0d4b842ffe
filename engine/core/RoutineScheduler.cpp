/*
 * Keeps coroutine frames in a list and resumes each one when its wait is over. Start and
 * AwaitChild both go through Add and then Step, so a routine runs to its first suspension at once;
 * later steps come from RunPass, which asks IsDue, or from a nested routine that finishes.
 * Stopping has two phases: MarkStopped only updates flags and counts, and DestroyStoppedFrames
 * later frees the frames that are not executing. Starting a routine can move the entries, so Step
 * and AwaitChild hold ids and look the entry up again after running routine code.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

std::string Describe(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

void LogFailure(const std::exception_ptr& exception) {
    Log::Error("Routine stopped by an exception: " + Describe(exception));
}

}  // namespace

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineId RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    // Release hands over the frame: from here on it belongs to an entry or has to be destroyed by
    // hand, as in the inactive case.
    Routine::CoroutineHandle handle = routine.Release();
    if (!handle) return {};
    if (!owner.object().activeInHierarchy()) {
        Log::Error("Routine not started: object \"" + owner.object().name() + "\" is inactive");
        handle.destroy();
        return {};
    }
    const RoutineId id = Add(&owner, handle);
    // The first step runs before the caller gets the id, so the routine may already be finished by
    // then.
    Step(id);
    return id;
}

RoutineId RoutineScheduler::Add(Behaviour* owner, Routine::CoroutineHandle handle) {
    const RoutineId id{nextId_++};
    handle.promise().id = id;
    Entry entry;
    entry.handle = handle;
    entry.owner = owner;
    entry.id = id;
    entries_.push_back(entry);
    // Counts the owner's entries that are not stopped. MarkStopped takes it back through the same
    // plain pointer, so the owner must live until its routines are stopped.
    if (owner != nullptr) ++owner->routineCount_;
    return id;
}

// Ids grow with every start and entries keep start order, so the list is sorted by id.
RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id.value,
                               [](const Entry& e, std::uint32_t value) { return e.id.value < value; });
    return it != entries_.end() && it->id == id ? &*it : nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) const {
    return const_cast<RoutineScheduler*>(this)->Find(id);
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    const Entry* entry = Find(id);
    return entry != nullptr && !entry->stopped;
}

std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const Entry& e) { return !e.stopped; }));
}

void RoutineScheduler::Stop(RoutineId id) {
    if (Entry* entry = Find(id)) MarkStopped(*entry);
    // Inside a step the frames stay, because the caller may be running in one of them; the
    // outermost Step cleans up at its end.
    if (resumeDepth_ == 0) DestroyStoppedFrames();
}

void RoutineScheduler::StopOwnedBy(const Behaviour& owner) {
    for (Entry& entry : entries_) {
        if (entry.owner == &owner) MarkStopped(entry);
    }
    if (resumeDepth_ == 0) DestroyStoppedFrames();
}

void RoutineScheduler::StopAll() {
    for (Entry& entry : entries_) MarkStopped(entry);
    if (resumeDepth_ == 0) DestroyStoppedFrames();
}

void RoutineScheduler::MarkStopped(Entry& entry) {
    // Repeated calls end here, so the owner's count drops once per routine. An entry that is not
    // stopped still has its frame, which keeps the promise below readable.
    if (entry.stopped) return;
    entry.stopped = true;
    framesToDestroy_ = true;
    if (entry.owner != nullptr) --entry.owner->routineCount_;
    // A routine waiting for a nested one takes it along.
    const RoutineWait& wait = entry.handle.promise().wait;
    // A running routine may still carry the wait it resumed from, so only a suspended one is
    // followed. If 3 waits for 4 and 4 for 5, stopping 3 also stops 4 and then 5.
    if (!entry.running && !entry.handle.done() && wait.kind == RoutineWait::Kind::Routine) {
        Entry* child = Find(wait.child);
        if (child != nullptr && child->parent == entry.id) MarkStopped(*child);
    }
}

// Walks up the waiting routines: if 3 waits for 4 and 4 for 5, a throw in 5 fails 5, 4 and 3 in
// that order. A null exception means the error was logged already.
void RoutineScheduler::Fail(RoutineId id, const std::exception_ptr& exception) {
    if (exception) LogFailure(exception);
    Entry* entry = Find(id);
    if (entry == nullptr) return;
    entry->failed = true;
    RoutineId parent = entry->parent;
    MarkStopped(*entry);
    for (Entry* p = Find(parent); p != nullptr; p = Find(parent)) {
        parent = p->parent;
        p->failed = true;
        MarkStopped(*p);
    }
}

bool RoutineScheduler::IsDue(const Entry& entry) {
    const RoutineWait& wait = entry.handle.promise().wait;
    // A wait stamped with frame 7 can end in frame 8 at the earliest, even if its time has already
    // been reached.
    if (wait.frame >= time_.frameCount()) return false;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame: return true;
        case RoutineWait::Kind::GameSeconds: return time_.time() >= wait.until;
        case RoutineWait::Kind::RealSeconds: return time_.unscaledTime() >= wait.until;
        case RoutineWait::Kind::Condition: return wait.ready(wait.subject);
        // Covers a nested routine ended by Stop: Step resumes the parent directly only after a
        // normal finish.
        case RoutineWait::Kind::Routine: return !IsRunning(wait.child);
    }
    return false;
}

void RoutineScheduler::RunPass() {
    // Holds back the erasing of entries, which would shift the indexes below and could shrink the
    // list under count.
    inPass_ = true;
    // Routines started during the pass ran their first step already and wait for a later frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = entries_[i];
        if (entry.stopped || entry.running) continue;
        bool due = false;
        try {
            due = IsDue(entry);
        } catch (...) {
            // A throwing condition fails the routine that waits on it, like a throw inside it.
            Fail(entries_[i].id, std::current_exception());
            continue;
        }
        if (due) Step(entry.id);
    }
    inPass_ = false;
    DestroyStoppedFrames();
}

void RoutineScheduler::Step(RoutineId id) {
    Entry* entry = Find(id);
    if (entry == nullptr || entry->stopped) return;
    const Routine::CoroutineHandle handle = entry->handle;
    entry->running = true;
    ++resumeDepth_;
    handle.resume();
    --resumeDepth_;
    entry = Find(id);  // the step may have started routines and moved the list
    entry->running = false;

    Routine::promise_type& promise = handle.promise();
    // Tested before done(), because a coroutine that lets an exception escape also reaches its
    // final suspend point.
    if (promise.exception) {
        const std::exception_ptr exception = std::exchange(promise.exception, nullptr);
        Fail(id, exception);
    } else if (handle.done()) {
        const RoutineId parent = entry->parent;
        // Read before MarkStopped sets the flag. A routine stopped during its own last step does
        // not resume its parent here.
        const bool wasStopped = entry->stopped;
        MarkStopped(*entry);
        // The waiting routine goes on in the same frame, right after its nested one returns.
        Entry* waiting = Find(parent);
        if (!wasStopped && waiting != nullptr && !waiting->stopped && !waiting->running) {
            const RoutineWait& wait = waiting->handle.promise().wait;
            if (wait.kind == RoutineWait::Kind::Routine && wait.child == id) Step(parent);
        }
    }
    if (resumeDepth_ == 0) DestroyStoppedFrames();
}

// Runs the child's first step inside the parent's current step. True keeps the parent suspended,
// either to wait for the child or because the child failed.
bool RoutineScheduler::AwaitChild(Routine::CoroutineHandle parent, Routine child) {
    const RoutineId parentId = parent.promise().id;
    Entry* parentEntry = Find(parentId);
    // The nested routine gets the same owner, so StopOwnedBy reaches it too.
    Behaviour* owner = parentEntry != nullptr ? parentEntry->owner : nullptr;
    Routine::CoroutineHandle handle = child.Release();
    if (!handle) return false;

    const RoutineId childId = Add(owner, handle);
    Step(childId);
    Entry* childEntry = Find(childId);
    if (childEntry->failed) {
        // The parent is running: it suspends now and its frame goes at the end of the step.
        if (Entry* p = Find(parentId)) Fail(p->id, nullptr);
        return true;
    }
    if (handle.done()) return false;  // finished in its first step: the parent goes straight on
    RoutineWait wait{RoutineWait::Kind::Routine};
    wait.frame = time_.frameCount();
    wait.child = childId;
    parent.promise().wait = wait;
    // A child that was stopped in its first step but did not finish gets no parent link; the
    // parent's wait then ends in the next frame's pass.
    if (!childEntry->stopped) childEntry->parent = parentId;
    return true;
}

void RoutineScheduler::DestroyStoppedFrames() {
    // Destroying a frame runs its locals' destructors, which may stop or start routines: loop by index.
    while (framesToDestroy_) {
        // Cleared before the loop, so a routine stopped by a destructor sets it again and causes
        // another round.
        framesToDestroy_ = false;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i].stopped || !entries_[i].handle) continue;
            if (entries_[i].running) {
                framesToDestroy_ = true;  // goes once its step is over
                continue;
            }
            // The entry gives up its handle before the destroy, so a nested call from a destructor
            // cannot destroy the same frame twice.
            const Routine::CoroutineHandle handle = std::exchange(entries_[i].handle, {});
            holes_ = true;
            handle.destroy();
        }
        if (resumeDepth_ > 0) break;  // running entries keep the flag set for later
    }
    if (holes_ && !inPass_) {
        std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
        holes_ = false;
    }
}

void RoutineScheduler::Collect() { DestroyStoppedFrames(); }

}  // namespace engine
