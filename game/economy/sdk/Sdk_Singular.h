#pragma once
// Starts the deep-link handler and the attribution SDK, then reports "Singular" at once.
#include "engine/core/Handle.h"
#include "engine/sdk/Attribution.h"
#include "game/economy/sdk/SdkBase.h"
#include "game/economy/sdk/Sdk_SingularLinkHandler.h"

namespace orvo {

class Sdk_Singular : public engine::Cloneable<Sdk_Singular, SdkBase> {
public:
    // The link handler on the same scene object.
    engine::Handle<Sdk_SingularLinkHandler> singularLinkHandler;

    Sdk_Singular() = default;
    explicit Sdk_Singular(engine::AttributionConfig config) : config_(std::move(config)) {}

    void Init(Callback callback) override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::AttributionConfig config_;
};

}  // namespace orvo
