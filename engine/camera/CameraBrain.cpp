/*
 * Decides which virtual camera is shown by asking this brain's own overrides first and the global
 * priority contest second, afresh on each query.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/core/Object.h"

#include <algorithm>

namespace engine {
namespace {

// The counter is shared by all brains, so an id passed to the wrong brain matches nothing there.
int NextOverrideId() {
    static int next = 0;
    return ++next;
}

}  // namespace

VirtualCamera* CameraBrain::ActiveVirtualCamera() const {
    if (VirtualCamera* camera = OverrideCamera()) return camera;
    return VirtualCamera::Highest();
}

Camera* CameraBrain::OutputCamera() const { return object().GetComponent<Camera>(); }

int CameraBrain::SetCameraOverride(Handle<VirtualCamera> camera) {
    const int id = NextOverrideId();
    overrides_.push_back(Override{id, camera});
    return id;
}

void CameraBrain::ReleaseCameraOverride(int id) {
    std::erase_if(overrides_, [id](const Override& entry) { return entry.id == id; });
}

VirtualCamera* CameraBrain::OverrideCamera() const {
    // Entries whose camera is gone are skipped but kept, so an older override shows through.
    for (auto it = overrides_.rbegin(); it != overrides_.rend(); ++it) {
        if (VirtualCamera* camera = it->camera.Get(); camera != nullptr && camera->alive()) return camera;
    }
    return nullptr;
}

}  // namespace engine
