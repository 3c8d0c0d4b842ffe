#pragma once
// The per-build ids and keys of the service SDKs, built-in resource "Settings/Sdk Wrappers".
//
// Kept out of the code so that each build carries its own accounts. Every value is required; the ad
// network's app id is 6 decimal digits and its app key 32 lowercase hexadecimal characters.
#include "engine/assets/Resources.h"
#include "engine/storage/Json.h"

#include <string>

namespace orvo {

struct SdkWrapperSettings {
    std::string mtgAppId;           // the ad network's app id
    std::string mtgAppKey;          // the ad network's app key
    std::string attributionApiKey;  // the attribution service's account
    std::string attributionSecret;
    std::string socialAppId;        // the social service's app
    std::string socialClientToken;

    template <class V>
    void Visit(V& v) {
        v("mtgAppId", mtgAppId);
        v("mtgAppKey", mtgAppKey);
        v("attributionApiKey", attributionApiKey);
        v("attributionSecret", attributionSecret);
        v("socialAppId", socialAppId);
        v("socialClientToken", socialClientToken);
    }

    static constexpr const char* kResourcePath = "Settings/Sdk Wrappers";

    // ContentError (naming the file) for a text that is not an object, a member of the wrong type, a
    // missing or empty value, or an ad-network id or key of the wrong form.
    static SdkWrapperSettings FromResource(const engine::json::Json& json, const engine::ResourceFile& file);
    // Loads kResourcePath through engine::Resources.
    static SdkWrapperSettings Load();
};

}  // namespace orvo
