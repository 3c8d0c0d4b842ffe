#pragma once
// CameraBrain: sits on the scene's camera and shows the live virtual camera through it.
//
// What the brain shows, in this order:
//   1. a camera override: timeline camera tracks (TimelineAsset.h, kind "camera") bound to the brain
//      name a virtual camera for as long as the play head is inside one of their clips. The override set
//      last wins while its camera exists; a director pause keeps it, the clip's end or a stop ends it.
//      The named camera is shown even when its own object is inactive.
//   2. otherwise the highest-priority live virtual camera (VirtualCamera.h).
// Nothing is drawn: ActiveVirtualCamera tells which virtual camera the output camera shows now. The
// default blend is how a change of camera is eased; the game sets it, the picture is not blended here.
// Main thread only.
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"

#include <vector>

namespace engine {

enum class CameraBlendStyle { Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear };

// How the brain moves from one virtual camera to the next; a time of 0 is a cut.
struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 2.0f;  // seconds
};

class CameraBrain : public Cloneable<CameraBrain, Behaviour> {
public:
    CameraBrain() = default;
    // A copy keeps the default blend and starts with no overrides.
    CameraBrain(const CameraBrain& other) : Cloneable(other), defaultBlend(other.defaultBlend) {}

    // ---- settings ------------------------------------------------------------------------------
    CameraBlendDefinition defaultBlend;

    // ---- what it shows -------------------------------------------------------------------------
    // The virtual camera shown now, or nullptr when there is none.
    VirtualCamera* ActiveVirtualCamera() const;
    bool IsLive(const VirtualCamera& camera) const { return ActiveVirtualCamera() == &camera; }
    // The camera on the brain's object that shows the picture, or nullptr.
    Camera* OutputCamera() const;

    // ---- overrides (timeline camera tracks) ----------------------------------------------------------
    // Shows `camera` until the returned id is released; later overrides come first.
    int SetCameraOverride(Handle<VirtualCamera> camera);
    // Ends an override; an unknown or released id is ignored.
    void ReleaseCameraOverride(int id);
    // An override whose camera still exists is in force.
    bool HasCameraOverride() const { return OverrideCamera() != nullptr; }

private:
    struct Override {
        int id;
        Handle<VirtualCamera> camera;
    };
    VirtualCamera* OverrideCamera() const;

    std::vector<Override> overrides_;  // oldest first
};

}  // namespace engine
