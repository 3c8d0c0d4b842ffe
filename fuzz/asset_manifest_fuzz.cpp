// Bytes as the asset manifest (assets.json), registered as start-up registers it: the manifest is either
// taken whole or refused whole with engine::ContentError. The keys of a taken manifest are then loaded
// as the screens load them; an entry's file that is missing, outside the content folder or not what its
// builder wants fails that load in the log, never more. The scratch content folder holds one episode,
// "story/episodes/E.json", and one scene asset, "story/scenes/S.json"; "ShopPanel" is registered in code.
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/story/templates/EpisodeTemplates.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// More loads add nothing the first few do not reach; the cap keeps each input quick.
constexpr std::size_t kMaxLoads = 8;

const std::filesystem::path& ContentRoot() {
    static const std::filesystem::path root = [] {
        auto dir = std::filesystem::temp_directory_path() / ("orvo-fuzz-assets-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "story/episodes");
        std::filesystem::create_directories(dir / "story/scenes");
        std::ofstream(dir / "story/episodes/E.json") << R"({"name": "Ep01", "groups": [{"name": "Main", "duration": 1}]})";
        std::ofstream(dir / "story/scenes/S.json") << R"({"name": "Sky Box"})";
        return dir;
    }();
    return root;
}

void WriteManifest(const std::uint8_t* bytes, std::size_t size) {
    std::ofstream out(ContentRoot() / "assets.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    WriteManifest(bytes, size);
    engine::Resources::SetRoot(ContentRoot());
    engine::Runtime runtime;
    engine::AssetCatalogue catalogue;
    orvo::RegisterEpisodeBuilders(catalogue);
    catalogue.RegisterTemplate("ShopPanel", []() -> engine::Object& { return engine::Object::CreateTemplate("ShopPanel"); });
    try {
        catalogue.RegisterManifest();
    } catch (const engine::ContentError&) {
        // Refused whole: nothing of it may have been registered.
        return 0;
    }

    // Taken: it parsed as an object, and every key of it is now registered.
    const auto manifest = engine::Resources::ParseText(
        std::string(reinterpret_cast<const char*>(bytes), size), "assets.json");
    std::vector<std::shared_ptr<engine::AssetOperation>> loads;
    for (const auto& [key, entry] : manifest.items()) {
        if (!catalogue.Has(key)) std::abort();
        if (loads.size() < kMaxLoads) {
            loads.push_back(loads.size() % 2 == 0 ? catalogue.InstantiateAsync(key) : catalogue.LoadAssetAsync(key));
        }
    }
    for (int frame = 0; frame < 2; ++frame) runtime.Tick(0.1f);
    for (const auto& load : loads) {
        if (!load->isDone()) std::abort();
    }
    return 0;
}
