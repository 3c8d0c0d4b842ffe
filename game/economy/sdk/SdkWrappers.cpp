/*
 * Turns the settings into a list of factories, one per SDK, without creating an object yet. Each
 * scene object and its wrapper come into being when the start scene calls the factory. The order
 * of the list is the start order, and the factories capture copies, so the list may outlive the
 * settings passed in.
 */
#include "game/economy/sdk/SdkWrappers.h"

#include "engine/core/Object.h"
#include "game/economy/sdk/Sdk_Facebook.h"
#include "game/economy/sdk/Sdk_Firebase.h"
#include "game/economy/sdk/Sdk_GameAnalytics.h"
#include "game/economy/sdk/Sdk_Mintegral.h"
#include "game/economy/sdk/Sdk_Singular.h"
#include "game/economy/sdk/Sdk_SingularLinkHandler.h"

namespace orvo {

std::vector<SdkFactory> DefaultSdkWrappers(const SdkWrapperSettings& settings) {
    const engine::SocialConfig social{settings.socialAppId, settings.socialClientToken};
    const engine::AttributionConfig attribution{settings.attributionApiKey, settings.attributionSecret};
    return {
        [social](engine::Object& sdks) -> SdkBase& {
            return engine::Object::Create("Sdk_Facebook", &sdks).AddComponent<Sdk_Facebook>(social);
        },
        [](engine::Object& sdks) -> SdkBase& {
            return engine::Object::Create("Sdk_Firebase", &sdks).AddComponent<Sdk_Firebase>();
        },
        [](engine::Object& sdks) -> SdkBase& {
            return engine::Object::Create("Sdk_GameAnalytics", &sdks).AddComponent<Sdk_GameAnalytics>();
        },
        [settings](engine::Object& sdks) -> SdkBase& {
            // The id and key are plain fields here, not constructor arguments, and must be filled
            // before the wrapper's Init reads them.
            auto& wrapper = engine::Object::Create("Sdk_Mintegral", &sdks).AddComponent<Sdk_Mintegral>();
            wrapper.mtgAppId = settings.mtgAppId;
            wrapper.mtgAppKey = settings.mtgAppKey;
            return wrapper;
        },
        [attribution](engine::Object& sdks) -> SdkBase& {
            engine::Object& object = engine::Object::Create("Sdk_Singular", &sdks);
            // The handler is not an SdkBase and has no factory of its own: the wrapper holds it
            // and starts it from its Init.
            auto& handler = object.AddComponent<Sdk_SingularLinkHandler>();
            auto& wrapper = object.AddComponent<Sdk_Singular>(attribution);
            wrapper.singularLinkHandler = &handler;
            return wrapper;
        },
    };
}

}  // namespace orvo
