#pragma once
// Options shared by the front-ends, and their entry points.
#include <cstdint>
#include <string>

namespace CLI {
class App;
}

namespace orvo::app {

struct Options {
    std::string dataDir;      // where the preference store and logs live
    std::string contentDir;   // the game data (catalogues, episodes, terms)
    std::uint64_t seed = 0;   // random source; 0 picks one from the clock
};

void AddCommonOptions(CLI::App& cli, Options& options);
// Fills the defaults that depend on the environment ($XDG_DATA_HOME, the bundled content).
void ResolveDefaults(Options& options);

int RunPlay(Options options);
int RunAutoplay(Options options, int episodes);

}  // namespace orvo::app
