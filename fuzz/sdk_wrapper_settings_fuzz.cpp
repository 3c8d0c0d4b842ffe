// Bytes as the SDK wrapper settings (resource "Settings/Sdk Wrappers"): the reader either gives settings
// with every value present and the ad network's id and key of their form, or refuses the file with
// engine::ContentError. Anything else escaping is a fault.
#include "engine/assets/Resources.h"
#include "game/economy/sdk/SdkWrapperSettings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    const engine::ResourceFile file(".", "sdk-wrappers.json");
    try {
        const orvo::SdkWrapperSettings settings =
            orvo::SdkWrapperSettings::FromResource(engine::Resources::ParseText(text, file.Name()), file);
        // What the SDKs are started with is never empty.
        if (settings.mtgAppId.size() != 6 || settings.mtgAppKey.size() != 32 || settings.attributionApiKey.empty() ||
            settings.attributionSecret.empty() || settings.socialAppId.empty() || settings.socialClientToken.empty()) {
            std::abort();
        }
    } catch (const engine::ContentError&) {
        // Refused with the file and the fault.
    }
    return 0;
}
