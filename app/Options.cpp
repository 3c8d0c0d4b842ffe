#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>

#ifndef ORVO_DEFAULT_CONTENT
#define ORVO_DEFAULT_CONTENT "content"
#endif

namespace orvo::app {

void AddCommonOptions(CLI::App& cli, Options& options) {
    cli.add_option("--data-dir", options.dataDir,
                   "Where saved games and logs are kept (default: $XDG_DATA_HOME/orvo or ~/.local/share/orvo)");
    cli.add_option("--content", options.contentDir, "The game data folder (default: the bundled content)");
    cli.add_option("--seed", options.seed, "Seed of the random source (default: from the clock)");
}

void ResolveDefaults(Options& options) {
    if (options.dataDir.empty()) {
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
            options.dataDir = (std::filesystem::path(xdg) / "orvo").string();
        } else if (const char* home = std::getenv("HOME"); home && *home) {
            options.dataDir = (std::filesystem::path(home) / ".local/share/orvo").string();
        } else {
            options.dataDir = "orvo-data";
        }
    }
    if (options.contentDir.empty()) options.contentDir = ORVO_DEFAULT_CONTENT;
}

}  // namespace orvo::app
