/*
 * Makes the bound camera brain show a named virtual camera for as long as the clip lasts. Apply
 * looks up the brain and the camera and takes an override; Release gives that override back by its
 * id. The two are paired through brain_ and overrideId_, so every path that applies releases
 * first.
 */
#include "engine/timeline/CameraClip.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/timeline/PlayableDirector.h"

#include <string>

namespace engine {
namespace {

// The binding may be the brain itself or an object carrying one; a null binding fails both casts
// and gives null.
CameraBrain* BrainOf(HandleTarget* binding) {
    if (auto* brain = dynamic_cast<CameraBrain*>(binding)) return brain;
    if (auto* object = dynamic_cast<Object*>(binding)) return object->GetComponent<CameraBrain>();
    return nullptr;
}

class CameraClipBehaviour final : public ClipBehaviour {
public:
    explicit CameraClipBehaviour(const TimelineClip& clip) : camera_(clip.settings.at("camera").get<std::string>()) {}

    // A director dropped without a stop (destroyed) must not leave its camera on the brain.
    ~CameraClipBehaviour() override { Release(); }

    void OnBehaviourPlay(const ClipContext& context, PlayCause cause) override {
        // Only an override still held is kept. If the camera was not found when the clip started,
        // the id is 0 and a resume looks it up again.
        if (cause == PlayCause::DirectorResumed && overrideId_ != 0) return;  // held through the pause
        Release();
        Apply(context);
    }
    void ProcessFrame(const ClipContext& context, double, double) override {
        // Rebound inside the clip: the new brain takes the shot.
        if (BrainOf(context.binding) != brain_.Get()) {
            Release();
            Apply(context);
        }
    }
    void OnBehaviourPause(const ClipContext&, PauseCause cause) override {
        if (cause != PauseCause::DirectorPaused) Release();
    }

private:
    void Apply(const ClipContext& context) {
        CameraBrain* brain = BrainOf(context.binding);
        // Stored before the camera lookup: after a failed lookup brain_ still matches the binding,
        // so ProcessFrame does not retry and warn again on each frame.
        brain_ = Handle<CameraBrain>(brain);
        if (brain == nullptr) return;
        VirtualCamera* camera = VirtualCamera::FindByName(camera_);
        if (camera == nullptr) {
            const TimelineAsset* asset = context.director.asset();
            Log::Warning("timeline '" + (asset != nullptr ? asset->name : std::string()) + "': track '" +
                         context.track.name + "' names the virtual camera '" + camera_ + "', which is not in the scene");
            return;
        }
        overrideId_ = brain->SetCameraOverride(Handle<VirtualCamera>(camera));
    }

    void Release() {
        // An id of 0 means nothing is held, so a second Release, such as the destructor's after a
        // clip end, does nothing.
        if (CameraBrain* brain = brain_.Get(); brain != nullptr && overrideId_ != 0) brain->ReleaseCameraOverride(overrideId_);
        overrideId_ = 0;
        brain_.Reset();
    }

    std::string camera_;
    Handle<CameraBrain> brain_;
    int overrideId_ = 0;
};

}  // namespace

std::unique_ptr<ClipBehaviour> CameraClip::CreateBehaviour(const TimelineClip& clip) {
    return std::make_unique<CameraClipBehaviour>(clip);
}

}  // namespace engine
