#pragma once
// The per-build keys of the two ad SDKs, built-in resource "Sdk Settings".
//
// Kept out of the code so that each build carries its own accounts. Every value is required:
//   AppKey            the mediation SDK's app key (also the ad-quality monitor's), 9 lowercase hex characters
//   BannerKey         the mediation SDK's ad unit ids, 16 lowercase letters and digits each
//   InterstitialKey
//   RewardedKey
//   _adUnitId         the second network's medium-rectangle unit: a publisher prefix, 16 digits, a slash,
//                     10 digits ("sim-pub-0000000000000000/0000000001")
#include "engine/assets/Resources.h"
#include "engine/storage/Json.h"

#include <string>

namespace orvo {

struct AdsSdkSettings {
    std::string AppKey;
    std::string BannerKey;
    std::string InterstitialKey;
    std::string RewardedKey;
    std::string _adUnitId;

    template <class V>
    void Visit(V& v) {
        v("AppKey", AppKey);
        v("BannerKey", BannerKey);
        v("InterstitialKey", InterstitialKey);
        v("RewardedKey", RewardedKey);
        v("_adUnitId", _adUnitId);
    }

    static constexpr const char* kResourcePath = "Sdk Settings";

    // ContentError (naming the file) for a text that is not an object, a member of the wrong type, or a
    // missing value or one of the wrong form.
    static AdsSdkSettings FromResource(const engine::json::Json& json, const engine::ResourceFile& file);
    // Loads kResourcePath once per process and keeps it. When it cannot be read the error is logged and
    // the keys stay empty: the ad SDKs then serve nothing, and the log says why the keys are missing.
    static const AdsSdkSettings& Get();
    // Forgets the kept settings, so the next Get reads the resource again (tests).
    static void Reset();
};

}  // namespace orvo
