/*
 * Routes the enabled switch and routine calls to the current Runtime, which holds the lifecycle
 * and routine scheduler.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    if (Component::alive() && Runtime::Exists()) {
        Runtime::Current().lifecycle().SetEnabled(*this, enabled);
    } else {
        // With no Runtime, or once destruction has begun, just the flag changes and no hook is
        // triggered here.
        enabled_ = enabled;
    }
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    return Runtime::Current().routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) { Runtime::Current().routines().Stop(id); }

void Behaviour::StopAllRoutines() {
    if (routineCount_ > 0) Runtime::Current().routines().StopOwnedBy(*this);
}

}  // namespace engine
