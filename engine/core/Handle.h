#pragma once
// Weak handles to engine objects and components.
//
// Anything that can outlive what it points at (a callback, a static delegate, a routine, a tween, an SDK
// report) holds a Handle<T> instead of a pointer. A handle is two integers: a slot in a process-wide table
// and the generation of that slot. Destroying the target bumps the generation, so every handle to it reads
// empty from then on, and a later object that reuses the slot is not mistaken for the old one.
//
// The handle is also the owner-lifetime token of the platform layer: a module that runs work on behalf of
// an owner (the tween runner, the timeline runner) keeps a Handle<Object> of the owner and drops the work
// once `Alive()` is false. Main thread only, like the objects themselves.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace engine {

// Base of everything a Handle can point at (Object and Component). Registers itself in the handle table
// on construction and leaves it on destruction or on Release(), whichever comes first.
class HandleTarget {
public:
    HandleTarget();
    HandleTarget(const HandleTarget&);  // a copy is a new target with a new slot and instance id
    HandleTarget& operator=(const HandleTarget&) { return *this; }
    virtual ~HandleTarget();

    // A number unique among all targets created in this process; never reused.
    int instanceId() const { return instanceId_; }

    // Leaves the table now: handles read empty although the memory still lives (destruction in progress).
    void ReleaseHandle();

    std::uint32_t handleSlot() const { return slot_; }
    std::uint32_t handleGeneration() const { return generation_; }

    // The live target in `slot` with `generation`, or nullptr.
    static HandleTarget* Resolve(std::uint32_t slot, std::uint32_t generation);
    // Number of targets currently registered (tests check for leaks with it).
    static std::size_t LiveCount();
    // Number of targets created so far in this process, never smaller than before: no object or
    // component can have come into being while it stays the same (a search by type that found nothing
    // need not look again until it grows).
    static int CreatedCount();

private:
    void Register();

    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    int instanceId_ = 0;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target != nullptr) {
            const HandleTarget& base = *target;
            slot_ = base.handleSlot();
            generation_ = base.handleGeneration();
        }
    }
    Handle(T& target) : Handle(&target) {}
    // A handle to a derived type converts to a handle to its base.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.Get()) {
        // Keep the identity even when the target is gone, so a dead handle still compares equal.
        if (other.Get() == nullptr) {
            slot_ = other.slot_;
            generation_ = other.generation_;
        }
    }

    // ---- reading -------------------------------------------------------------------------------
    // The target, or nullptr once it has been destroyed (or for an empty handle).
    T* Get() const {
        HandleTarget* target = HandleTarget::Resolve(slot_, generation_);
        return target == nullptr ? nullptr : static_cast<T*>(target);
    }
    bool Alive() const { return Get() != nullptr; }
    explicit operator bool() const { return Alive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    // Forgets the target.
    void Reset() { *this = Handle(); }

    // ---- identity: two handles are equal when they were made from the same target ----------------
    bool operator==(const Handle& other) const = default;
    std::size_t Hash() const { return (std::size_t(generation_) << 32) ^ std::size_t(slot_); }

private:
    template <class U>
    friend class Handle;

    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;  // 0 never names a live target
};

}  // namespace engine

template <class T>
struct std::hash<engine::Handle<T>> {
    std::size_t operator()(const engine::Handle<T>& handle) const { return handle.Hash(); }
};
