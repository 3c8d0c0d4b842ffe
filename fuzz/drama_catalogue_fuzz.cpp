// Drama catalogue and episode graph texts, as the start-up load reads them. The first byte picks what
// the rest is: even, the catalogue (its graph references resolve inside a scratch content folder that
// holds one valid graph, "story/graphs/G.json"); odd, a graph file. A text either loads or is refused
// with engine::ContentError; anything else is a fault. What loads is then walked as the story would.
#include "engine/assets/Resources.h"
#include "game/core/data/DataManager.h"
#include "game/story/DramaObjectArrayData.h"
#include "game/story/SceneDataGraph.h"
#include "game/story/SceneLoading.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr const char* kGraph = R"({"nodes": [
  {"id": "start", "type": "StartSceneNode", "outputs": {"_output": [{"node": "Ep01", "port": "_input"}]}},
  {"id": "Ep01", "type": "SceneDataNode", "sceneData": {"episode": "Ep01", "episodeNumber": 1},
   "outputs": {"_output": [{"node": "Ep01", "port": "_input"}]}}]})";

const std::filesystem::path& ContentRoot() {
    static const std::filesystem::path root = [] {
        auto dir = std::filesystem::temp_directory_path() / ("orvo-fuzz-drama-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "story/graphs");
        std::ofstream(dir / "story/graphs/G.json") << kGraph;
        return dir;
    }();
    return root;
}

// Plays a few moves along whatever loaded, with branch labels taken from the input.
void Walk(orvo::DramaObjectArrayData data, const std::uint8_t* labels, std::size_t size) {
    using namespace orvo;
    DataManager::_playerData = PlayerData{};
    DataManager::_allConfig = AllConfigData{};
    DataManager::_allConfig.dramaObjectArray = std::move(data);
    if (!DataManager::_allConfig.dramaObjectArray.deamaObjectArray.empty())
        DataManager::_playerData.dramaName = DataManager::_allConfig.dramaObjectArray.deamaObjectArray.front().dramaName;
    SceneLoading::Reset();
    SceneLoading::Init();
    for (std::size_t i = 0; i < size && i < 8; ++i) {
        SceneLoading::NextSceneNode("", static_cast<PlotBranch>(labels[i] % 5));
        SceneLoading::GetEpisodeDepend();
    }
    SceneLoading::Reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) return 0;
    const bool isGraph = bytes[0] & 1;
    const std::string text(reinterpret_cast<const char*>(bytes + 1), size - 1);
    try {
        orvo::DramaObjectArrayData data;
        if (isGraph) {
            auto graph = orvo::SceneDataGraph::FromJson(engine::Resources::ParseText(text, "G.json"), "G.json");
            orvo::DramaObjectItem item;
            item.dramaName = "Tessaron";
            item.dramaNameTree = graph;
            data.deamaObjectArray.push_back(item);
        } else {
            engine::ResourceFile file(ContentRoot(), "story/dramas.json");
            data = orvo::DramaObjectArrayData::FromResource(engine::Resources::ParseText(text, file.Name()), file);
        }
        Walk(std::move(data), bytes + 1, size - 1);
    } catch (const engine::ContentError&) {
        // Refused with a message naming the file: the wanted outcome for bad content.
    }
    return 0;
}
