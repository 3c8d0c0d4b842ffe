#pragma once
// RenderTextureCamera: makes the camera on its object draw into the template's shared render texture
// (CreateRenderTexture) and shows that texture on the image overlays of virtual cameras, so that this
// camera's picture lays over the main one while those virtual cameras are shown.
//
// It hands the texture over once, when it is created. The texture's owner must exist by then; a render
// camera created before it logs an error and leaves its camera and overlays as they were (the camera
// keeps drawing to the screen, the overlays show nothing new).
#include "engine/camera/CameraStoryboard.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"

#include <vector>

namespace orvo {

class RenderTextureCamera : public engine::Cloneable<RenderTextureCamera, engine::Behaviour> {
public:
    RenderTextureCamera() = default;
    // A copy keeps the overlays; it takes the camera of its own object when it is created.
    RenderTextureCamera(const RenderTextureCamera& other)
        : Cloneable(other), cinemachineStoryboards(other.cinemachineStoryboards) {}

    // ---- set by the template ----------------------------------------------------------------------
    // The virtual-camera overlays that show this camera's picture.
    std::vector<engine::Handle<engine::CameraStoryboard>> cinemachineStoryboards;

    // ---- state ------------------------------------------------------------------------------------
    // The camera on the same object, taken when created.
    engine::Handle<engine::Camera> _camera;

    // ---- operations -------------------------------------------------------------------------------
    // Makes the shared texture the camera's target and every overlay's shown image. Runs when created.
    void ResizeTexture();

    // ---- engine hooks -----------------------------------------------------------------------------
    void OnCreated() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace orvo
