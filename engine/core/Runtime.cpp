/*
 * Runs the frame loop and holds the single current instance that static access goes through. Tick
 * calls the services in a fixed order and ends by releasing what the frame destroyed. Frame
 * systems sit in one list sorted by stage; those added while it is being walked wait in a second
 * list until the next RunSystems.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {
Runtime* current = nullptr;
}  // namespace

Runtime::Runtime() : random_(std::make_unique<Random>()) {
    if (current != nullptr) throw std::logic_error("Only one engine::Runtime may exist at a time");
    current = this;
}

Runtime::~Runtime() {
    // Objects go while the routine scheduler and the frame systems still exist. The current
    // pointer is cleared last, so hooks and destructors run here can still call Current().
    async_.Clear();
    routines_.StopAll();
    scenes_.DestroyAllObjects();
    lifecycle_.DestroyAll();
    routines_.Collect();
    lifecycle_.FreeGraveyard();
    addedSystems_.clear();
    systems_.clear();
    current = nullptr;
}

Runtime& Runtime::Current() {
    if (current == nullptr) throw std::logic_error("No engine::Runtime exists");
    return *current;
}

bool Runtime::Exists() { return current != nullptr; }

void Runtime::SetRandom(std::unique_ptr<Random> random) {
    if (random) random_ = std::move(random);
}

void Runtime::Tick(float deltaSeconds) {
    mainThread_.Drain();
    time_.BeginFrame(deltaSeconds);
    while (time_.TakeFixedStep()) lifecycle_.RunFixedUpdates();
    lifecycle_.RunBeforeFirstFrame();
    lifecycle_.RunUpdates();
    routines_.RunPass();
    async_.RunDue(time_.frameCount());
    RunSystems();
    lifecycle_.RunDestruction();
    // Routine frames go before the graveyard, so destructors of their locals run while destroyed
    // objects still have their memory.
    routines_.Collect();
    lifecycle_.FreeGraveyard();
}

void Runtime::ApplicationPause(bool paused) { lifecycle_.RunApplicationPause(paused); }

void Runtime::AddSystem(FrameStage stage, std::unique_ptr<FrameSystem> system) {
    // Inserting into systems_ now would invalidate the iterators of the loop in RunSystems.
    if (runningSystems_) {
        addedSystems_.push_back(SystemEntry{stage, std::move(system)});
    } else {
        InsertSystem(SystemEntry{stage, std::move(system)});
    }
}

void Runtime::InsertSystem(SystemEntry entry) {
    // upper_bound places the system after those of the same stage, so equal stages run in the
    // order they were added.
    auto at = std::upper_bound(systems_.begin(), systems_.end(), entry.stage,
                               [](FrameStage stage, const SystemEntry& e) { return stage < e.stage; });
    systems_.insert(at, std::move(entry));
}

void Runtime::RunSystems() {
    for (SystemEntry& added : addedSystems_) InsertSystem(std::move(added));
    addedSystems_.clear();
    runningSystems_ = true;
    for (SystemEntry& entry : systems_) entry.system->RunFrame(time_);
    runningSystems_ = false;
}

}  // namespace engine
