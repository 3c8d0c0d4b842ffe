/*
 * Collects finger events as they are fed and turns them into one stable list of touches per frame.
 * Feeding calls write to a pending record per finger and, when forwarding is on, pass the event to
 * the event system at once. The first read in a frame, or else the late pass, calls Sync, which
 * folds the pending records into the touch list a single time. Scripted drags go through the same
 * feeding calls, one step per frame, so readers see them as ordinary touches.
 */
#include "engine/input/Input.h"

#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"

#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Where a cancelled finger is lifted for the event system: over nothing, so that it clicks nothing.
constexpr Vec2 kOffScreen{-1.0e9f, -1.0e9f};

// Finger ids index the pending array directly, so each feeding call that takes an id checks it
// before use.
bool ValidFinger(int fingerId) { return fingerId >= 0 && fingerId < Input::kMaxTouches; }

bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

// Registered for the late stage, so that readers earlier in the frame trigger the sync themselves
// and the late pass covers frames nobody read.
Input& Input::Main() {
    Runtime& runtime = Runtime::Current();
    if (auto* existing = runtime.FindSystem<Input>()) return *existing;
    return runtime.AddSystem<Input>(FrameStage::LateFrame);
}

// ---- reading ------------------------------------------------------------------------------------------

int Input::touchCount() {
    Sync();
    return count_;
}

PointerState Input::PrimaryPointer() {
    PointerState pointer;
    if (touchCount() == 0) return pointer;
    const Touch& touch = GetTouch(0);
    pointer.position = touch.position;
    pointer.released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    pointer.held = !pointer.released;
    return pointer;
}

// The reference points into the live list, whose entries the next frame's sync rewrites; copy the
// touch to keep it longer.
const Touch& Input::GetTouch(int index) {
    Sync();
    if (index < 0 || index >= count_) {
        throw std::out_of_range("Input::GetTouch: no touch " + std::to_string(index) + " of " +
                                std::to_string(count_));
    }
    return touches_[static_cast<std::size_t>(index)];
}

bool Input::IsPointerOverUI(int index) {
    Sync();
    return index >= 0 && index < count_ && touches_[static_cast<std::size_t>(index)].overUI;
}

// ---- feeding ------------------------------------------------------------------------------------------

bool Input::BeginTouch(int fingerId, Vec2 position) {
    if (!ValidFinger(fingerId)) return false;
    Pending& p = pending_[static_cast<std::size_t>(fingerId)];
    // A finger whose lift is still unseen is refused as well: the reset below would erase that
    // lift, and the old touch would never be seen ending.
    if (p.held || p.lifted) return false;
    p = Pending{};
    p.down = true;
    p.held = true;
    p.position = position;
    if (forwardToEventSystem) EventSystem::Main().PointerDown(position, fingerId);
    return true;
}

bool Input::MoveTouch(int fingerId, Vec2 position) {
    if (!ValidFinger(fingerId)) return false;
    Pending& p = pending_[static_cast<std::size_t>(fingerId)];
    if (!p.held) return false;
    // Moves add up until a frame takes them in: from x 10 to 14 and then to 20 gives a delta of
    // 10.
    if (!p.down) {
        // Moves before the first sighting only change where it is seen beginning.
        p.delta = p.delta + (position - p.position);
        p.moved = true;
    }
    p.position = position;
    if (forwardToEventSystem) EventSystem::Main().PointerMove(position, fingerId);
    return true;
}

bool Input::EndTouch(int fingerId, Vec2 position) {
    // MoveTouch checks the id and the held state, and records the last stretch, so the ending
    // touch still carries its final delta.
    if (!MoveTouch(fingerId, position)) return false;
    Pending& p = pending_[static_cast<std::size_t>(fingerId)];
    p.held = false;
    p.lifted = true;
    if (forwardToEventSystem) EventSystem::Main().PointerUp(position, fingerId);
    return true;
}

bool Input::CancelTouch(int fingerId) {
    if (!ValidFinger(fingerId)) return false;
    Pending& p = pending_[static_cast<std::size_t>(fingerId)];
    if (!p.held) return false;
    p.held = false;
    p.lifted = true;
    p.canceled = true;
    // The pending position stays where the finger was; only the event system is told of the
    // off-screen point.
    if (forwardToEventSystem) EventSystem::Main().PointerUp(kOffScreen, fingerId);
    return true;
}

bool Input::InjectDrag(Vec2 from, Vec2 delta, int frames) {
    if (frames < 1) return false;
    Pending& p = pending_[static_cast<std::size_t>(kInjectedFingerId)];
    // Lengthening pools what is left: 30 pixels over 3 frames plus 60 over 3 becomes 90 over 6, so
    // 15 a frame. The new starting point is ignored because the finger is already down.
    if (injection_.active) {
        injection_.remaining = injection_.remaining + delta;
        injection_.steps += frames;
        return true;
    }
    if (p.lifted && !p.held && p.canceled == false && injectedLiftPending_) {
        // The last drag's lift is not seen yet: take it back and go on with the same finger.
        p.lifted = false;
        p.held = true;
        injectedLiftPending_ = false;
        injection_ = {true, delta, frames};
        return true;
    }
    if (!BeginTouch(kInjectedFingerId, from)) return false;
    injection_ = {true, delta, frames};
    return true;
}

// ---- the frame ----------------------------------------------------------------------------------------

void Input::RunFrame(const Time& /*time*/) { Sync(); }

void Input::Sync() {
    const std::uint64_t frame = Runtime::Current().time().frameCount();
    // The flag is needed because syncedFrame_ starts at 0, which could equal a real frame number.
    // Both are set before Advance, so a read made during it would not advance twice.
    if (synced_ && frame == syncedFrame_) return;
    synced_ = true;
    syncedFrame_ = frame;
    Advance();
}

void Input::Advance() {
    // Touches seen ending last frame are gone.
    int kept = 0;
    // Compacting in place keeps the order of first sighting. It must come first: a finger pressed
    // again after its end was seen would otherwise have the new press wiped by the reset in the
    // next loop.
    for (int i = 0; i < count_; ++i) {
        if (!IsOver(touches_[static_cast<std::size_t>(i)].phase)) touches_[static_cast<std::size_t>(kept++)] = touches_[static_cast<std::size_t>(i)];
    }
    count_ = kept;

    // What the touches already seen did since.
    for (int i = 0; i < count_; ++i) {
        Touch& touch = touches_[static_cast<std::size_t>(i)];
        Pending& p = pending_[static_cast<std::size_t>(touch.fingerId)];
        const bool moved = p.moved;
        // A lift outranks a move in the phase, while the delta below is still reported.
        if (p.lifted) {
            touch.phase = p.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            if (touch.fingerId == kInjectedFingerId) injectedLiftPending_ = false;
        } else {
            touch.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        touch.deltaPosition = moved ? p.delta : Vec2{};
        if (moved || p.lifted) {
            touch.position = p.position;
            touch.overUI = RaycastUI(touch.position);
        }
        // The held state and position survive the reset, as later moves are accepted by the one
        // and measured from the other.
        const bool held = p.held;
        p = Pending{};
        p.held = held;
        p.position = touch.position;
    }

    // Fingers that went down since, in finger order.
    for (int finger = 0; finger < kMaxTouches && count_ < kMaxTouches; ++finger) {
        Pending& p = pending_[static_cast<std::size_t>(finger)];
        if (!p.down) continue;
        Touch& touch = touches_[static_cast<std::size_t>(count_++)];
        touch = Touch{finger, TouchPhase::Began, p.position, {}, RaycastUI(p.position)};
        // A lift already fed is seen next frame.
        p.down = false;
        p.moved = false;
        p.delta = {};
    }

    // Comes last so that the step it feeds is seen in the next frame, and so that a drag's first
    // step counts as movement instead of shifting where the finger begins.
    StepInjection();
}

void Input::StepInjection() {
    if (!injection_.active) return;
    const Pending& p = pending_[static_cast<std::size_t>(kInjectedFingerId)];
    if (injection_.steps > 0) {
        // Dividing what is left by the steps left makes the last step take the whole remainder,
        // rounding included: 30 over 3 moves 10, then 20 over 2 and 10 over 1 move 10 each. The
        // call after that lifts the finger.
        const Vec2 step = injection_.remaining * (1.0f / static_cast<float>(injection_.steps));
        injection_.remaining = injection_.remaining - step;
        --injection_.steps;
        MoveTouch(kInjectedFingerId, p.position + step);
        return;
    }
    injection_.active = false;
    // EndTouch returns false if the finger was already lifted by other means, and then there is no
    // lift for InjectDrag to take back.
    injectedLiftPending_ = EndTouch(kInjectedFingerId, p.position);
}

bool Input::RaycastUI(Vec2 position) { return EventSystem::Main().IsPointerOverUI(position); }

}  // namespace engine
