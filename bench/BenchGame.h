#pragma once
// What every benchmark of the whole game starts from: a fresh data folder of its own under the temporary
// folder (named after the benchmark and the process, so parallel runs never share one), the game's static
// state reset, the bundled content, English and a fixed seed.
#include "app/Options.h"
#include "game/boot/GameSetup.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace orvo::bench {

// The data folder of the benchmark `name` in this process.
inline std::filesystem::path BenchDataDir(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("orvo-" + name + "-bench-" + std::to_string(::getpid()));
}

// Empties `root`, resets the game's static state and returns the options of a new run on it.
inline app::Options FreshGame(const std::filesystem::path& root, std::uint64_t seed = 1) {
    std::filesystem::remove_all(root);
    GameSetup::ResetForNewRun();
    app::Options options;
    options.dataDir = root.string();
    options.contentDir = ORVO_SOURCE_DIR "/content";
    options.seed = seed;
    options.language = engine::SystemLanguage::English;
    return options;
}

}  // namespace orvo::bench
