#pragma once
// Components: the pieces of behaviour and data attached to an Object.
//
// A Component belongs to exactly one Object for its whole life. Plain components carry data (a layout, a
// renderer); Behaviour (Behaviour.h) adds the per-frame hooks. Two hooks live here because every
// component may need them:
//   OnCreated    once, when the component first belongs to a live object (an object that is active in a
//                loaded scene): at AddComponent, at Instantiate, at scene activation, or at the object's
//                first activation when it was inactive until then. Templates never get it.
//   OnDestroyed  once, when the component or its object is destroyed, only if OnCreated ran.
//
// Copying: Instantiate deep-copies a template, so every component type says how it is copied. Derive
// from Cloneable<Self, Base> to copy with Self's copy constructor, or override Clone() by hand. After the
// whole tree is copied, RemapReferences lets a component point its handles at the copies of the objects
// and components it referred to inside the template (a panel's handle to its own child label).
#include "engine/core/Handle.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Object;
class Lifecycle;

// The originals of an Instantiate mapped to their copies.
class CloneMap {
public:
    void Add(const HandleTarget& original, HandleTarget& copy) { pairs_.emplace_back(&original, &copy); }

    // The copy of `original` when it was part of the copied tree, else `original` itself (a reference
    // to something outside the template stays as it was).
    template <class T>
    Handle<T> Remap(const Handle<T>& original) const {
        T* target = original.Get();
        if (target == nullptr) return original;
        const HandleTarget& base = *target;
        for (const auto& [from, to] : pairs_) {
            if (from == &base) return Handle<T>(static_cast<T*>(to));
        }
        return original;
    }

private:
    std::vector<std::pair<const HandleTarget*, HandleTarget*>> pairs_;
};

class Component : public HandleTarget {
public:
    Component() = default;
    // Copies carry no engine state: the copy is unattached, not created, not destroyed.
    Component(const Component& other) : HandleTarget(other) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    // ---- where it lives ------------------------------------------------------------------------
    Object& object() const { return *object_; }
    // False from the moment its destruction begins.
    bool alive() const { return !destroyed_; }

    // ---- copying (see the header comment) ------------------------------------------------------
    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual void RemapReferences(const CloneMap& /*map*/) {}

    // ---- hooks ---------------------------------------------------------------------------------
    virtual void OnCreated() {}
    virtual void OnDestroyed() {}
    // The object got a new parent. With keepWorldLayout, a layout component adjusts its local values so
    // that its placement in the world stays; without, it keeps its local values. `oldParent` is still
    // alive during the call (nullptr when the object was a root).
    virtual void OnParentChanged(Object* /*oldParent*/, bool /*keepWorldLayout*/) {}

private:
    friend class Object;
    friend class Lifecycle;

    Object* object_ = nullptr;
    std::uint64_t serial_ = 0;  // creation order, for the before-first-frame pass and update order
    bool created_ = false;      // OnCreated ran
    bool destroyed_ = false;    // destruction began (hooks ran or are running)
    bool destroyQueued_ = false;
};

// Implements Clone with Self's copy constructor: class Label : public Cloneable<Label, Component> {...}.
template <class Self, class Base>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }
};

}  // namespace engine
