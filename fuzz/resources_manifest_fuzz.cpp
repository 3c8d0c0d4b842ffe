// Bytes as the resources manifest (resources.json), read as every built-in resource load reads it:
// each resource path either maps to a file read inside the content folder or is refused with
// engine::ContentError naming the manifest (or the file it names). Anything else escaping is a fault.
// The scratch content folder holds valid developer settings and SDK wrapper settings, so a manifest that
// names them right loads them.
#include "engine/assets/Resources.h"
#include "game/core/data/EditorSettingsConfig.h"
#include "game/economy/sdk/SdkWrapperSettings.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::filesystem::path& ContentRoot() {
    static const std::filesystem::path root = [] {
        auto dir = std::filesystem::temp_directory_path() / ("orvo-fuzz-resources-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "story");
        std::ofstream(dir / "settings.json") << R"({"isLocalLoad": false})";
        std::ofstream(dir / "sdk-wrappers.json")
            << R"({"mtgAppId": "000000", "mtgAppKey": "00000000000000000000000000000000",
                  "attributionApiKey": "k", "attributionSecret": "s", "socialAppId": "a", "socialClientToken": "t"})";
        return dir;
    }();
    return root;
}

void WriteManifest(const std::uint8_t* bytes, std::size_t size) {
    std::ofstream out(ContentRoot() / "resources.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

template <class T>
void Load(const char* resourcePath) {
    try {
        (void)engine::Resources::Load<T>(resourcePath);
    } catch (const engine::ContentError&) {
        // A missing entry, a file outside the folder or a bad file: refused by name.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    WriteManifest(bytes, size);
    engine::Resources::SetRoot(ContentRoot());
    Load<orvo::EditorSettingsConfig>(orvo::EditorSettingsConfig::kResourcePath);
    Load<orvo::SdkWrapperSettings>(orvo::SdkWrapperSettings::kResourcePath);
    // The other resources' paths: the manifest lookup and the read of whatever file it names.
    for (const char* path : {"Datas/Drama Object Data", "Datas/Cloth Changing Data", "Localization/Terms",
                             "Dialogue/Tessaron", "Sdk Settings"}) {
        try {
            const engine::ResourceFile file(engine::Resources::Root(), engine::Resources::FileOf(path));
            (void)file.ReadJson(file.Name());
        } catch (const engine::ContentError&) {
        }
    }
    return 0;
}
