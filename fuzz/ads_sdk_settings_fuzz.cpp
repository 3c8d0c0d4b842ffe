// Bytes as the ad SDK keys (resource "Sdk Settings", sdk-settings.json): the reader either gives keys of
// their documented forms or refuses the file with engine::ContentError. Anything else escaping is a fault.
#include "engine/assets/Resources.h"
#include "game/economy/ads/AdsSdkSettings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    const engine::ResourceFile file(".", "sdk-settings.json");
    try {
        const orvo::AdsSdkSettings settings =
            orvo::AdsSdkSettings::FromResource(engine::Resources::ParseText(text, file.Name()), file);
        // The SDKs are started with keys of their lengths: 9, 16 each, and at least 28 for the unit id.
        if (settings.AppKey.size() != 9 || settings.BannerKey.size() != 16 || settings.InterstitialKey.size() != 16 ||
            settings.RewardedKey.size() != 16 || settings._adUnitId.size() < 28) {
            std::abort();
        }
    } catch (const engine::ContentError&) {
        // Refused with the file and the fault.
    }
    return 0;
}
