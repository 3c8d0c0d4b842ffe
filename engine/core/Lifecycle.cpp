/*
 * Owns the objects and turns changes of hierarchy, enabled state and lifetime into hook calls.
 * Refresh and SyncComponent compare the wanted state with the recorded flags and call the hooks
 * that follow. A new live behaviour passes from the start queue to the pending additions and on to
 * the sorted update list, which the passes walk. Destruction runs the hooks, empties the handles
 * and moves the memory to a graveyard; FreeGraveyard belongs after RunDestruction, whose queues
 * hold raw pointers.
 */
#include "engine/core/Lifecycle.h"

#include "engine/core/Behaviour.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
Lifecycle::Lifecycle(RoutineScheduler& routines) : routines_(routines) {}

Lifecycle::~Lifecycle() { DestroyAll(); }

// ---- objects and the hierarchy -----------------------------------------------------------------------

Object& Lifecycle::NewObject(std::string name) {
    auto object = std::make_unique<Object>(Object::Key{}, *this, std::move(name));
    object->storeIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    return *objects_.back();
}

// Works in two passes because a component may refer to an object or component that is copied
// later: the map must hold the whole tree before any reference is remapped.
Object& Lifecycle::Clone(const Object& original) {
    CloneMap map;
    Object& copy = CloneTree(original, map);
    RemapTree(copy, map);
    return copy;
}

Object& Lifecycle::CloneTree(const Object& original, CloneMap& map) {
    Object& copy = NewObject(original.name_);
    copy.activeSelf_ = original.activeSelf_;
    map.Add(original, copy);
    for (const auto& component : original.components_) {
        if (component->destroyed_) continue;
        std::unique_ptr<Component> clone = component->Clone();
        if (!clone) throw std::logic_error("Component of \"" + original.name_ + "\" returned no clone");
        clone->object_ = &copy;
        // Serials are handed out in copy order, an object's own components before those of its
        // children, and this order later decides whose hook runs first in a pass.
        clone->serial_ = nextSerial_++;
        map.Add(*component, *clone);
        copy.components_.push_back(std::move(clone));
    }
    for (const Object* child : original.children_) {
        if (child->dead_) continue;
        Object& childCopy = CloneTree(*child, map);
        childCopy.parent_ = &copy;
        copy.children_.push_back(&childCopy);
    }
    return copy;
}

void Lifecycle::RemapTree(Object& copy, const CloneMap& map) {
    for (auto& component : copy.components_) component->RemapReferences(map);
    for (Object* child : copy.children_) RemapTree(*child, map);
}

// An object hangs either under a parent or in a scene's root list, and scene_ is set on roots
// only, so one of the two branches is enough.
void Lifecycle::Unlink(Object& object) {
    if (object.parent_ != nullptr) {
        std::erase(object.parent_->children_, &object);
        object.parent_ = nullptr;
    } else if (object.scene_ != nullptr) {
        std::erase(object.scene_->roots_, &object);
        object.scene_ = nullptr;
    }
}

void Lifecycle::Link(Object& object, Object* parent, Scene* sceneIfRoot) {
    Unlink(object);
    if (parent != nullptr) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
    } else if (sceneIfRoot != nullptr) {
        object.scene_ = sceneIfRoot;
        sceneIfRoot->roots_.push_back(&object);
    }
}

void Lifecycle::MoveRoot(Object& root, Scene* scene) {
    Link(root, nullptr, scene);
    Refresh(root);
}

void Lifecycle::Refresh(Object& object) {
    if (object.dead_) return;
    // A root takes its state from its scene: with an unloaded scene or none, the whole subtree is
    // inactive whatever activeSelf_ says.
    const bool parentLive = object.parent_ != nullptr ? object.parent_->activeInHierarchy_
                                                      : object.scene_ != nullptr && object.scene_->loaded_;
    object.activeInHierarchy_ = object.activeSelf_ && parentLive && !object.destroyingNow_;
    // By index: hooks may add components or children, which then get their own refresh.
    for (std::size_t i = 0; i < object.components_.size(); ++i) SyncComponent(*object.components_[i]);
    for (std::size_t i = 0; i < object.children_.size(); ++i) Refresh(*object.children_[i]);
}

// Brings one component's hook state in line with its object's. Each hook may change that state again
// (a behaviour disabling itself in OnEnabled), so every step reads it afresh; the nested call has then
// already done what follows from the change.
void Lifecycle::SyncComponent(Component& component) {
    if (component.destroyed_) return;
    Object& object = *component.object_;
    if (!component.created_ && object.activeInHierarchy_) {
        // Set before the hook so that a nested sync cannot call OnCreated twice. A component whose
        // object has never been active stays uncreated.
        component.created_ = true;
        component.OnCreated();
        if (component.destroyed_) return;
    }
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (behaviour == nullptr) return;
    // Only an inactive object stops the routines here; disabling just the behaviour leaves them
    // running.
    if (!object.activeInHierarchy_ && behaviour->routineCount_ > 0) routines_.StopOwnedBy(*behaviour);
    const bool shouldBeLive = object.activeInHierarchy_ && behaviour->enabled_ && component.created_;
    if (shouldBeLive && !behaviour->live_) {
        // Flags and queues are settled before OnEnabled, so a behaviour that disables itself there
        // finds live_ set and gets its OnDisabled from the nested call.
        behaviour->live_ = true;
        if (behaviour->started_) {
            AddToUpdates(*behaviour);
        } else {
            QueueStart(*behaviour);
        }
        behaviour->OnEnabled();
    } else if (!shouldBeLive && behaviour->live_) {
        behaviour->live_ = false;
        if (behaviour->started_) RemoveFromUpdates(*behaviour);
        behaviour->OnDisabled();
    }
}

void Lifecycle::Attach(Object& object, std::unique_ptr<Component> component) {
    Component& attached = *component;
    attached.object_ = &object;
    attached.serial_ = nextSerial_++;
    object.components_.push_back(std::move(component));
    SyncComponent(attached);
}

void Lifecycle::SetEnabled(Behaviour& behaviour, bool enabled) {
    behaviour.enabled_ = enabled;
    // Before Attach has set object_, only the flag is stored; Attach syncs the component and
    // applies it then.
    if (behaviour.object_ != nullptr) SyncComponent(behaviour);
}

// ---- destruction -------------------------------------------------------------------------------------

void Lifecycle::QueueDestroy(Object& object) {
    if (object.destroying_) return;
    object.destroying_ = true;
    destroyQueue_.push_back(&object);
}

void Lifecycle::QueueDestroy(Component& component) {
    if (component.destroyed_ || component.destroyQueued_) return;
    component.destroyQueued_ = true;
    componentDestroyQueue_.push_back(&component);
}

void Lifecycle::DestroyNow(Object& object) {
    if (object.dead_ || object.destroyingNow_) return;
    object.destroying_ = true;
    object.destroyingNow_ = true;
    // The front child is read anew each time because hooks may change the list. If a child's own
    // hook destroys its parent, DestroyNow on that child returns at once and leaves it in front;
    // unlinking it keeps the loop from spinning forever.
    while (!object.children_.empty()) {
        Object* child = object.children_.front();
        DestroyNow(*child);
        if (!object.children_.empty() && object.children_.front() == child) Unlink(*child);  // re-entered
    }
    for (std::size_t i = 0; i < object.components_.size(); ++i) DestroyComponentNow(*object.components_[i]);
    Unlink(object);
    object.activeInHierarchy_ = false;
    object.ReleaseHandle();
    object.dead_ = true;
    Bury(object);
}

// The order matters: destroyed_ goes up first so that nested calls return early, OnDisabled
// precedes OnDestroyed, and the handle is released last, so handles to the component still resolve
// inside its own hooks. OnDestroyed is skipped when OnCreated was never called.
void Lifecycle::DestroyComponentNow(Component& component) {
    if (component.destroyed_) return;
    component.destroyed_ = true;
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (behaviour != nullptr) {
        RemoveFromStartQueue(*behaviour);
        if (behaviour->live_) {
            behaviour->live_ = false;
            if (behaviour->started_) RemoveFromUpdates(*behaviour);
            behaviour->OnDisabled();
        }
    }
    if (component.created_) component.OnDestroyed();
    // After the hooks, which may have started routines of their own.
    if (behaviour != nullptr && behaviour->routineCount_ > 0) routines_.StopOwnedBy(*behaviour);
    component.ReleaseHandle();
}

// Removes by swapping with the last entry, so no other object shifts: with A, B, C, D stored,
// burying B puts D at index 1 and sets its storeIndex_ to 1. The last entry itself must skip the
// swap, since its pointer has already been moved out.
void Lifecycle::Bury(Object& object) {
    const std::size_t index = object.storeIndex_;
    std::unique_ptr<Object> owned = std::move(objects_[index]);
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->storeIndex_ = index;
    }
    objects_.pop_back();
    deadObjects_.push_back(std::move(owned));
}

void Lifecycle::DestroyRoots(Scene& scene) {
    while (!scene.roots_.empty()) {
        Object* root = scene.roots_.front();
        DestroyNow(*root);
        if (!scene.roots_.empty() && scene.roots_.front() == root) Unlink(*root);  // re-entered
    }
}

void Lifecycle::DestroyAll() {
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    while (!objects_.empty()) {
        Object* root = objects_.back().get();
        while (root->parent_ != nullptr) root = root->parent_;
        DestroyNow(*root);
    }
    FreeGraveyard();
}

void Lifecycle::RunDestruction() {
    // Destruction hooks may destroy more: loop until both queues stay empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Walked by index because a hook may append to the queue. Entries that died earlier still
        // point to valid memory, which the graveyard keeps until FreeGraveyard.
        for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
            Object* object = destroyQueue_[i];
            if (!object->dead_) DestroyNow(*object);
        }
        destroyQueue_.clear();
        for (std::size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
            Component* component = componentDestroyQueue_[i];
            if (component->destroyed_) continue;  // went with its object
            DestroyComponentNow(*component);
            auto& owned = component->object_->components_;
            auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& c) { return c.get() == component; });
            if (it != owned.end()) {
                deadComponents_.push_back(std::move(*it));
                owned.erase(it);
            }
        }
        componentDestroyQueue_.clear();
    }
}

void Lifecycle::FreeGraveyard() {
    deadComponents_.clear();
    deadObjects_.clear();
}

// ---- the update list ---------------------------------------------------------------------------------

void Lifecycle::QueueStart(Behaviour& behaviour) {
    // The flag survives a disable, so switching off and on again before the pass leaves a single
    // entry.
    if (behaviour.startQueued_) return;
    behaviour.startQueued_ = true;
    startQueue_.push_back(&behaviour);
}

void Lifecycle::RemoveFromStartQueue(Behaviour& behaviour) {
    if (!behaviour.startQueued_) return;
    behaviour.startQueued_ = false;
    // Nulled instead of erased, since RunBeforeFirstFrame may be walking this queue by index.
    std::replace(startQueue_.begin(), startQueue_.end(), &behaviour, static_cast<Behaviour*>(nullptr));
}

void Lifecycle::AddToUpdates(Behaviour& behaviour) {
    updateAdditions_.push_back(UpdateEntry{behaviour.serial_, &behaviour});
}

// A hole keeps its serial, so the list stays sorted for the binary search. A behaviour re-enabled
// since the last merge may have both a hole here and a live entry in updateAdditions_; the pointer
// check then fails and the pending entry is removed instead.
void Lifecycle::RemoveFromUpdates(Behaviour& behaviour) {
    auto it = std::lower_bound(updates_.begin(), updates_.end(), behaviour.serial_,
                               [](const UpdateEntry& e, std::uint64_t serial) { return e.serial < serial; });
    if (it != updates_.end() && it->serial == behaviour.serial_ && it->behaviour == &behaviour) {
        it->behaviour = nullptr;
        updatesHaveHoles_ = true;
        return;
    }
    std::erase_if(updateAdditions_, [&](const UpdateEntry& e) { return e.behaviour == &behaviour; });
}

void Lifecycle::MergeUpdates() {
    if (updatesHaveHoles_) {
        std::erase_if(updates_, [](const UpdateEntry& e) { return e.behaviour == nullptr; });
        updatesHaveHoles_ = false;
    }
    if (updateAdditions_.empty()) return;
    std::sort(updateAdditions_.begin(), updateAdditions_.end(),
              [](const UpdateEntry& a, const UpdateEntry& b) { return a.serial < b.serial; });
    // An entry above the highest serial is appended; a re-enabled older behaviour goes back to its
    // place in the order. With 3 and 7 in the list, 5 is inserted before 7 and 9 is appended.
    for (const UpdateEntry& entry : updateAdditions_) {
        if (updates_.empty() || updates_.back().serial < entry.serial) {
            updates_.push_back(entry);
            continue;
        }
        auto at = std::upper_bound(updates_.begin(), updates_.end(), entry.serial,
                                   [](std::uint64_t serial, const UpdateEntry& e) { return serial < e.serial; });
        updates_.insert(at, entry);
    }
    updateAdditions_.clear();
}

// ---- the frame's passes ------------------------------------------------------------------------------
// The lists are walked by index and never resized during a walk: removals leave holes, additions wait
// in updateAdditions_ until the next pass.

void Lifecycle::RunFixedUpdates() {
    MergeUpdates();
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        if (Behaviour* behaviour = updates_[i].behaviour) behaviour->OnFixedUpdate();
    }
}

void Lifecycle::RunUpdates() {
    MergeUpdates();
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        if (Behaviour* behaviour = updates_[i].behaviour) behaviour->OnUpdate();
    }
}

void Lifecycle::RunBeforeFirstFrame() {
    if (startQueue_.empty()) return;
    std::erase(startQueue_, nullptr);
    std::sort(startQueue_.begin(), startQueue_.end(), BySerial);
    // Behaviours that become live during this pass wait for the next frame's.
    const std::size_t count = startQueue_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = startQueue_[i];
        if (behaviour == nullptr) continue;
        startQueue_[i] = nullptr;
        behaviour->startQueued_ = false;
        // If disabled since it was queued, it is dropped here, with startQueued_ already cleared
        // so that enabling it again queues it anew.
        if (!behaviour->live_ || behaviour->started_) continue;
        behaviour->started_ = true;
        // Added before the hook so that a behaviour disabling itself there is found and taken out
        // of the additions.
        AddToUpdates(*behaviour);
        behaviour->OnBeforeFirstFrame();
    }
    startQueue_.erase(startQueue_.begin(), startQueue_.begin() + static_cast<std::ptrdiff_t>(count));
}

void Lifecycle::RunApplicationPause(bool paused) {
    // Takes a snapshot because hooks may create or destroy objects and so reorder objects_.
    // Sorting restores serial order, which Bury's swaps disturb, and live_ is checked again
    // because an earlier hook may have disabled a later behaviour.
    std::vector<Behaviour*> live;
    for (const auto& object : objects_) {
        for (const auto& component : object->components_) {
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            if (behaviour != nullptr && behaviour->live_) live.push_back(behaviour);
        }
    }
    std::sort(live.begin(), live.end(), BySerial);
    for (Behaviour* behaviour : live) {
        if (behaviour->live_) behaviour->OnApplicationPause(paused);
    }
}

bool Lifecycle::BySerial(const Behaviour* a, const Behaviour* b) {
    const Component& ca = *a;
    const Component& cb = *b;
    return ca.serial_ < cb.serial_;
}

}  // namespace engine
