#pragma once
// VirtualCamera: one framing of the scene that a camera brain (CameraBrain.h) may show.
//
// Virtual cameras do not draw; they compete for the brain by priority. The live virtual camera is the
// highest-priority one among those that are live (enabled, on an object active in a loaded scene); on a
// tie the one changed last wins, where a change is going live or being given a priority. So raising a
// camera to the priority its rival already has still hands it the picture. Main thread only.
#include "engine/core/Behaviour.h"

#include <cstdint>
#include <string_view>

namespace engine {

class VirtualCamera : public Cloneable<VirtualCamera, Behaviour> {
public:
    VirtualCamera() = default;
    // A copy keeps the priority; it counts as changed when it goes live.
    VirtualCamera(const VirtualCamera& other);

    // ---- priority ------------------------------------------------------------------------------
    int priority() const { return priority_; }
    // Counts as a change even when the value stays the same.
    void SetPriority(int priority);
    // Order of the camera's last change: larger is later.
    std::uint64_t lastChange() const { return lastChange_; }

    // ---- finding -------------------------------------------------------------------------------
    // The highest-priority live virtual camera (ties: changed last), or nullptr when none is live.
    static VirtualCamera* Highest();
    // The virtual camera of the first object of this name that carries one, in the active scene and
    // then the kept objects, inactive objects included; nullptr when there is none.
    static VirtualCamera* FindByName(std::string_view objectName);

    // ---- engine hooks -----------------------------------------------------------------------------
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void MarkChanged();

    int priority_ = 10;
    std::uint64_t lastChange_ = 0;
};

}  // namespace engine
