/*
 * Keeps one shared list of live virtual cameras and picks the winner by scanning it. Going live
 * stamps a camera from a shared counter and lists it; ceasing to be live takes it off. Priority is
 * compared first and the stamp second, so a new priority needs no re-sorting of the list.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Incremented before use, so the first stamp is 1 and a camera never changed keeps 0.
std::uint64_t& ChangeCounter() {
    static std::uint64_t counter = 0;
    return counter;
}

// The live virtual cameras: joined when they go live, left when they stop being live (which every
// destruction of a live camera passes through). Handles, so a camera gone by another way reads empty.
std::vector<Handle<VirtualCamera>>& LiveCameras() {
    static std::vector<Handle<VirtualCamera>> cameras;
    return cameras;
}

}  // namespace

VirtualCamera::VirtualCamera(const VirtualCamera& other) : Cloneable(other), priority_(other.priority_) {}

void VirtualCamera::SetPriority(int priority) {
    priority_ = priority;
    MarkChanged();
}

void VirtualCamera::MarkChanged() { lastChange_ = ++ChangeCounter(); }

VirtualCamera* VirtualCamera::Highest() {
    VirtualCamera* best = nullptr;
    for (const Handle<VirtualCamera>& handle : LiveCameras()) {
        VirtualCamera* camera = handle.Get();
        // Being listed is not enough: the handle may be empty or its camera no longer live.
        if (camera == nullptr || !camera->isLive()) continue;
        // With priority 10 at stamp 3, priority 10 at stamp 5 and priority 5 at stamp 9, the
        // second camera wins.
        if (best == nullptr || camera->priority_ > best->priority_ ||
            (camera->priority_ == best->priority_ && camera->lastChange_ > best->lastChange_)) {
            best = camera;
        }
    }
    return best;
}

VirtualCamera* VirtualCamera::FindByName(std::string_view objectName) {
    VirtualCamera* found = nullptr;
    Object::VisitSceneObjects([&](Object& object) {
        // A matching object without a virtual camera leaves `found` null, so the visit goes on to
        // the next one.
        if (object.name() == objectName && !object.isDestroying()) found = object.GetComponent<VirtualCamera>();
        return found == nullptr;
    });
    return found;
}

void VirtualCamera::OnEnabled() {
    MarkChanged();
    auto& cameras = LiveCameras();
    std::erase_if(cameras, [](const Handle<VirtualCamera>& handle) { return !handle.Alive(); });
    const Handle<VirtualCamera> self(*this);
    // Guards against a second entry, since the hook is public and may run for a camera already
    // listed.
    if (std::find(cameras.begin(), cameras.end(), self) == cameras.end()) cameras.push_back(self);
}

void VirtualCamera::OnDisabled() {
    const Handle<VirtualCamera> self(*this);
    std::erase_if(LiveCameras(),
                  [&self](const Handle<VirtualCamera>& handle) { return handle == self || !handle.Alive(); });
}

}  // namespace engine
