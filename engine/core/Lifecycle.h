#pragma once
// The engine's bookkeeping of objects and their hooks (used by Object, Behaviour, SceneManager and the
// Runtime; game code does not call it).
//
// It owns every Object, keeps the hierarchy's "active in hierarchy" state and delivers the hooks of
// Component.h and Behaviour.h when that state changes, and runs the per-frame passes: fixed updates,
// before-first-frame, updates and end-of-frame destruction. Containers keep their capacity between
// frames, so steady frames do not allocate: the update list is a vector ordered by creation that is
// nulled on removal and compacted, with additions merged, only at the start of a pass.
//
// Memory of destroyed objects and components is released at the end of the frame (FreeGraveyard), after
// their handles have gone empty, so that code still running in the frame in which they died (a routine's
// current step, a hook further up the stack) never touches freed memory.
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Behaviour;
class RoutineScheduler;
class Scene;

class Lifecycle {
public:
    explicit Lifecycle(RoutineScheduler& routines);
    ~Lifecycle();
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // ---- objects and the hierarchy -------------------------------------------------------------
    // A new root in no scene; no hooks.
    Object& NewObject(std::string name);
    // A deep copy of `original` as a root in no scene, references remapped; no hooks yet.
    Object& Clone(const Object& original);
    // Moves `root` (a root, or a detached object) to the end of `scene`'s roots (nullptr: no scene),
    // then delivers hooks for the change.
    void MoveRoot(Object& root, Scene* scene);
    // Re-parents without hooks (the caller calls Refresh).
    void Link(Object& object, Object* parent, Scene* sceneIfRoot);
    // Recomputes "active in hierarchy" for the subtree and delivers the hooks that follow from it.
    void Refresh(Object& object);
    void Attach(Object& object, std::unique_ptr<Component> component);
    void SetEnabled(Behaviour& behaviour, bool enabled);
    // Where Create and Instantiate put new roots: the scene being built, else the active scene.
    Scene* creationScene = nullptr;

    // ---- destruction ---------------------------------------------------------------------------
    void QueueDestroy(Object& object);
    void QueueDestroy(Component& component);
    // Destroys at once (hooks, children first).
    void DestroyNow(Object& object);
    void DestroyRoots(Scene& scene);
    // Everything, templates included (Runtime shutdown).
    void DestroyAll();

    // ---- the frame's passes --------------------------------------------------------------------
    void RunFixedUpdates();
    void RunBeforeFirstFrame();
    void RunUpdates();
    void RunDestruction();
    void RunApplicationPause(bool paused);
    void FreeGraveyard();

    // ---- reading -------------------------------------------------------------------------------
    std::size_t objectCount() const { return objects_.size(); }

private:
    struct UpdateEntry {
        std::uint64_t serial;
        Behaviour* behaviour;  // nullptr: removed, compacted at the next pass
    };

    Object& CloneTree(const Object& original, CloneMap& map);
    void RemapTree(Object& copy, const CloneMap& map);
    void Unlink(Object& object);
    void SyncComponent(Component& component);
    void DestroyComponentNow(Component& component);
    void Bury(Object& object);
    void QueueStart(Behaviour& behaviour);
    void AddToUpdates(Behaviour& behaviour);
    void RemoveFromUpdates(Behaviour& behaviour);
    void RemoveFromStartQueue(Behaviour& behaviour);
    void MergeUpdates();
    static bool BySerial(const Behaviour* a, const Behaviour* b);

    RoutineScheduler& routines_;
    std::uint64_t nextSerial_ = 1;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<UpdateEntry> updates_;
    std::vector<UpdateEntry> updateAdditions_;
    bool updatesHaveHoles_ = false;
    std::vector<Behaviour*> startQueue_;
    std::vector<Object*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<std::unique_ptr<Object>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
};

}  // namespace engine
