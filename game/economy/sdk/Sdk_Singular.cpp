/*
 * Registers the link handler, then initialises the attribution SDK, so links already have a
 * receiver when it starts.
 */
#include "game/economy/sdk/Sdk_Singular.h"

#include "engine/core/Log.h"

namespace orvo {

void Sdk_Singular::Init(Callback callback) {
    if (singularLinkHandler) singularLinkHandler->Init();
    engine::Attribution::Instance().Initialize(config_);
    if (callback) callback("Singular");
    engine::Log::Info("Singular初始化...");
}

// Leads a copy to its own link handler.
void Sdk_Singular::RemapReferences(const engine::CloneMap& map) { singularLinkHandler = map.Remap(singularLinkHandler); }

}  // namespace orvo
