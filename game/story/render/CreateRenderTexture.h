#pragma once
// CreateRenderTexture: makes the one screen-sized render texture of an episode template.
//
// The texture copies the settings of an authored model (originalRenderTexture) but takes the size of the
// screen as it is at the first request (NewRenderTexture), so a second camera's picture (drawn into it
// by RenderTextureCamera) lays over the main picture pixel for pixel. It is made once and kept as it is:
// a later change of the screen's size or orientation does not resize it, and it is never released while
// the component lives. The instance made last is the live one (RT); render cameras take the texture
// from it, so it must be created before any of them.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/render/RenderTexture.h"

#include <memory>

namespace orvo {

class CreateRenderTexture : public engine::Cloneable<CreateRenderTexture, engine::Behaviour> {
public:
    CreateRenderTexture() = default;
    // A copy keeps the model and makes a texture of its own.
    CreateRenderTexture(const CreateRenderTexture& other)
        : Cloneable(other), originalRenderTexture(other.originalRenderTexture) {}

    // The live instance; nullptr until one is created, or once it is destroyed.
    static CreateRenderTexture* RT() { return rt_.Get(); }

    // ---- set by the template ----------------------------------------------------------------------
    // The model whose depth bits, format and sampling settings the new texture copies.
    std::shared_ptr<engine::RenderTexture> originalRenderTexture;

    // ---- operations -------------------------------------------------------------------------------
    // The shared texture, made at the first call ("New Render Texture", screen-sized). nullptr, with an
    // error in the log, while there is no model to copy.
    std::shared_ptr<engine::RenderTexture> NewRenderTexture();

    // ---- engine hooks -----------------------------------------------------------------------------
    void OnCreated() override;

private:
    std::shared_ptr<engine::RenderTexture> _newRenderTexture;

    static inline engine::Handle<CreateRenderTexture> rt_;
};

}  // namespace orvo
