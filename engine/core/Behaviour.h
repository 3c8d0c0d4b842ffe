#pragma once
// Behaviour: a component with an enabled switch, per-frame hooks and routines.
//
// A behaviour is live while it is enabled and its object is active in a loaded scene. Hooks, in the order
// a behaviour meets them:
//   OnCreated            (Component.h) once, when its object is first live.
//   OnEnabled            each time it becomes live; OnDisabled each time it stops being live (also just
//                        before it is destroyed).
//   OnBeforeFirstFrame   once, in the frame after it first became live, before that frame's updates;
//                        behaviours of one frame get it in creation order.
//   OnFixedUpdate        each fixed step of game time (Runtime.h), once OnBeforeFirstFrame ran.
//   OnUpdate             each frame, once OnBeforeFirstFrame ran.
//   OnApplicationPause   when the application goes to the background (true) and comes back (false).
//   OnDestroyed          (Component.h) once, at destruction.
// A behaviour that is not live gets no update hooks. Updates run in creation order.
//
// Routines (Routine.h) started here are owned by this behaviour: they stop when its object is deactivated
// or destroyed (at their next suspension when they are running at that moment); disabling the behaviour
// alone does not stop them.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour : public Component {
public:
    Behaviour() = default;
    // A copy keeps the enabled switch of the original and nothing else of its state.
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

    // ---- state ---------------------------------------------------------------------------------
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in a loaded scene: the hooks run.
    bool isLive() const { return live_; }

    // ---- routines ------------------------------------------------------------------------------
    // Runs `routine` at once up to its first suspension, then on from the frame loop. An inactive
    // object cannot start routines: the routine is dropped with an error in the log and the id is empty.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // ---- hooks ---------------------------------------------------------------------------------
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnBeforeFirstFrame() {}
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class Lifecycle;
    friend class RoutineScheduler;

    bool enabled_ = true;
    bool live_ = false;         // OnEnabled delivered and not yet undone
    bool started_ = false;      // OnBeforeFirstFrame ran
    bool startQueued_ = false;  // waiting in the before-first-frame queue
    int routineCount_ = 0;      // routines owned, so destruction skips the scan when there are none
};

}  // namespace engine
