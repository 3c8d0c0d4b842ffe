/*
 * Builds a render texture from the model's settings and the device's screen size, and caches it
 * for later callers. OnCreated publishes the instance through the static handle that RT reads.
 */
#include "game/story/render/CreateRenderTexture.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/device/Device.h"

namespace orvo {

using engine::RenderTexture;

void CreateRenderTexture::OnCreated() { rt_ = engine::Handle<CreateRenderTexture>(*this); }

std::shared_ptr<RenderTexture> CreateRenderTexture::NewRenderTexture() {
    if (_newRenderTexture) return _newRenderTexture;
    const RenderTexture* model = originalRenderTexture.get();
    if (model == nullptr) {
        // Nothing is cached on this path, so a call made after a model is set still gets its
        // texture.
        engine::Log::Error("CreateRenderTexture on \"" + object().name() +
                           "\": no model render texture (originalRenderTexture) is set; no texture is made");
        return nullptr;
    }
    const engine::Device& device = engine::Device::Instance();
    auto texture = std::make_shared<RenderTexture>(device.ScreenWidth(), device.ScreenHeight(), model->depth(),
                                                   model->format());
    // These settings are copied one by one; one that is not listed here does not follow the model.
    texture->name = "New Render Texture";
    texture->autoGenerateMips = model->autoGenerateMips;
    texture->antiAliasing = model->antiAliasing;
    texture->filterMode = model->filterMode;
    texture->anisoLevel = model->anisoLevel;
    texture->wrapMode = model->wrapMode;
    texture->useMipMap = model->useMipMap;
    texture->dimension = model->dimension;
    texture->volumeDepth = model->volumeDepth;
    texture->enableRandomWrite = model->enableRandomWrite;
    _newRenderTexture = std::move(texture);
    // The member is returned because the move has emptied the local pointer.
    return _newRenderTexture;
}

}  // namespace orvo
