/*
 * Finds the camera beside the component, takes the shared texture from its owner and gives it to
 * the camera and the listed overlays. Each check comes before the first assignment, so a failure
 * changes neither camera nor overlays.
 */
#include "game/story/render/RenderTextureCamera.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/story/render/CreateRenderTexture.h"

#include <memory>

namespace orvo {

void RenderTextureCamera::OnCreated() {
    // ResizeTexture reads _camera, so the handle must be filled before the call.
    _camera = engine::Handle<engine::Camera>(object().GetComponent<engine::Camera>());
    ResizeTexture();
}

void RenderTextureCamera::ResizeTexture() {
    // The template must create the texture's owner first; without it there is nothing to draw into.
    CreateRenderTexture* owner = CreateRenderTexture::RT();
    if (owner == nullptr) {
        engine::Log::Error("RenderTextureCamera on \"" + object().name() +
                           "\": there is no CreateRenderTexture yet; the camera keeps drawing to the screen");
        return;
    }
    engine::Camera* camera = _camera.Get();
    // This test comes before NewRenderTexture, so an object without a camera does not cause the
    // shared texture to be made.
    if (camera == nullptr) {
        engine::Log::Error("RenderTextureCamera on \"" + object().name() + "\": its object has no camera");
        return;
    }
    std::shared_ptr<engine::RenderTexture> texture = owner->NewRenderTexture();
    if (!texture) return;  // logged by the owner
    camera->targetTexture = texture;
    for (const engine::Handle<engine::CameraStoryboard>& handle : cinemachineStoryboards) {
        engine::CameraStoryboard* storyboard = handle.Get();
        // An overlay that is empty or gone is skipped and the others still get the texture.
        if (storyboard == nullptr) continue;
        storyboard->image = texture;
        storyboard->showImage = true;
    }
}

void RenderTextureCamera::RemapReferences(const engine::CloneMap& map) {
    for (engine::Handle<engine::CameraStoryboard>& storyboard : cinemachineStoryboards) storyboard = map.Remap(storyboard);
    _camera = map.Remap(_camera);
}

}  // namespace orvo
