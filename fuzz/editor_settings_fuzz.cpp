// Bytes as the developer settings (resource "Editor Settings Config", settings.json): the reader either
// gives the settings or refuses the file with engine::ContentError. Anything else escaping is a fault.
#include "engine/assets/Resources.h"
#include "game/core/data/EditorSettingsConfig.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    const engine::ResourceFile file(".", "settings.json");
    try {
        (void)orvo::EditorSettingsConfig::FromResource(engine::Resources::ParseText(text, file.Name()), file);
    } catch (const engine::ContentError&) {
        // Refused with the file and the fault.
    }
    return 0;
}
