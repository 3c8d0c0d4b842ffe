#pragma once
// The Runtime: owner of the engine's core services and of the frame loop.
//
// Exactly one Runtime exists at a time (the front-end's, or a test's); constructing it makes it current,
// and the static shortcuts (Time::Main, Object::Create, ...) reach it through Runtime::Current(). Each
// Tick(dt) is one frame, in this order:
//   1. drain the main-thread queue (work posted by other threads)
//   2. advance the clocks: real time by dt, game time by dt × timeScale
//   3. fixed steps from accumulated game time (none at time scale 0): OnFixedUpdate
//   4. OnBeforeFirstFrame of behaviours that became live since the last frame, in creation order
//   5. OnUpdate
//   6. routines whose waits are over
//   7. async operations due this frame (scene loads activate here)
//   8. frame systems: game-time tweens, unscaled tweens, timelines, late frame (FrameSystem.h)
//   9. end-of-frame destruction (Object::Destroy), then the memory of everything destroyed is released
// Everything runs on the thread that calls Tick, except MainThreadQueue::Post.
#include "engine/core/AsyncOperation.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Runtime {
public:
    // std::logic_error when another Runtime exists.
    Runtime();
    // Stops every routine and destroys every object (their hooks run), then the frame systems.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();

    // ---- the frame loop ------------------------------------------------------------------------
    void Tick(float deltaSeconds);
    // The application went to the background (true) or came back (false): OnApplicationPause of every
    // live behaviour, in creation order, at once.
    void ApplicationPause(bool paused);

    // ---- services ------------------------------------------------------------------------------
    Time& time() { return time_; }
    SceneManager& scenes() { return scenes_; }
    RoutineScheduler& routines() { return routines_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    AsyncCompletions& asyncCompletions() { return async_; }
    Random& random() { return *random_; }
    void SetRandom(std::unique_ptr<Random> random);
    Lifecycle& lifecycle() { return lifecycle_; }

    // ---- frame systems -------------------------------------------------------------------------
    // Owned by the Runtime, destroyed after every object. A system added while the systems run joins
    // from the next frame.
    template <class T, class... Args>
    T& AddSystem(FrameStage stage, Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *system;
        AddSystem(stage, std::move(system));
        return result;
    }
    // The first system that is a T, or nullptr.
    template <class T>
    T* FindSystem() const {
        for (const auto* list : {&systems_, &addedSystems_}) {
            for (const SystemEntry& entry : *list) {
                if (auto* match = dynamic_cast<T*>(entry.system.get())) return match;
            }
        }
        return nullptr;
    }

private:
    struct SystemEntry {
        FrameStage stage;
        std::unique_ptr<FrameSystem> system;
    };
    void AddSystem(FrameStage stage, std::unique_ptr<FrameSystem> system);
    void InsertSystem(SystemEntry entry);
    void RunSystems();

    Time time_;
    MainThreadQueue mainThread_;
    std::unique_ptr<Random> random_;
    AsyncCompletions async_;
    RoutineScheduler routines_{time_};
    Lifecycle lifecycle_{routines_};
    SceneManager scenes_{lifecycle_};
    std::vector<SystemEntry> systems_;       // in stage order
    std::vector<SystemEntry> addedSystems_;  // added while the systems ran
    bool runningSystems_ = false;
};

}  // namespace engine
