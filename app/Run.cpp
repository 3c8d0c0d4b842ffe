#include "app/Options.h"

#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/storage/PrefStore.h"
#include "game/core/DataManager.h"
#include "game/story/SceneLoading.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace orvo::app {
namespace {

// Opens the saved game and the bundled content, as start-up does before the first scene. Prints a clear
// error and returns false when either cannot be used.
bool LoadGame(const Options& options) {
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    engine::Log::ToFile((std::filesystem::path(options.dataDir) / "orvo.log").string());
    try {
        engine::Prefs::Install(engine::PrefStore::Open(std::filesystem::path(options.dataDir) / "prefs.db"));
    } catch (const engine::StorageError& e) {
        std::fprintf(stderr, "orvo: the saved game cannot be opened: %s\n", e.what());
        return false;
    }
    engine::Resources::SetRoot(options.contentDir);
    try {
        DataManager::Init();
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "orvo: the game data cannot be used: %s\n", e.what());
        return false;
    }
    SceneLoading::Init();
    return true;
}

void PrintStanding() {
    const PlayerData& player = DataManager::_playerData;
    std::printf("Drama: %s\n", player.dramaName.c_str());
    if (const SceneDataNode* node = SceneLoading::GetCurrentlyScene()) {
        std::printf("Current episode: %s (episode %d)\n", node->sceneData.episode.c_str(),
                    node->sceneData.episodeNumber);
    } else {
        std::printf("Current episode: none (the drama's graph has no usable first episode)\n");
    }
    std::printf("Stars %d, cash %d, gems %d\n", player.starCount, player.cashCount, player.gemCount);
}

int NotPlayableYet(const char* command, const Options& options) {
    if (!LoadGame(options)) return EXIT_FAILURE;
    PrintStanding();
    std::printf("\norvo %s: the saved game and the game data load, but the game's screens are not built yet, "
                "so there is nothing to play. Nothing was changed.\n",
                command);
    return EXIT_FAILURE;
}

}  // namespace

int RunPlay(Options options) {
    ResolveDefaults(options);
    return NotPlayableYet("play", options);
}

int RunAutoplay(Options options, int) {
    ResolveDefaults(options);
    return NotPlayableYet("autoplay", options);
}

}  // namespace orvo::app
