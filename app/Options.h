#pragma once
// Options shared by the front-ends, and their entry points.
#include "engine/device/SystemLanguage.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace CLI {
class App;
}

namespace orvo::app {

struct Options {
    std::string dataDir;      // where the preference store, the log and the analytics lines live
    std::string contentDir;   // the game data (catalogues, episodes, terms)
    std::uint64_t seed = 0;   // random source; 0 picks one from the clock
    // The device's system language; none: the language of the environment.
    std::optional<engine::SystemLanguage> language;
    // Remote-configuration values the simulated analytics service holds (--remote KEY=VALUE).
    std::map<std::string, std::string> remote;
    bool offline = false;     // the device reports no network
    double fillRate = 1.0;    // the share of ad loads the simulated ad networks fill, 0 to 1
};

// Adds --data-dir, --content, --seed, --language, --remote, --offline, --fill RATE and --no-fill (the
// same as --fill 0) to `cli`, each described with its default. An empty folder name, a --seed that is not
// a whole number in range, a --language that names no known language, a --remote that is not KEY=VALUE
// and a --fill that is not a number from 0 to 1 fail the parse with a message that says what is accepted.
void AddCommonOptions(CLI::App& cli, Options& options);
// Fills the defaults that depend on the environment ($XDG_DATA_HOME, the bundled content).
void ResolveDefaults(Options& options);

// The refusal of a --language text that is not a language: the text and the accepted names.
std::string LanguageChoicesMessage(std::string_view text);

// `list`: the numbered list of the open panels instead of the drawn screen (also whenever standard input
// or output is not a terminal).
int RunPlay(Options options, bool list);
enum class ChoicePolicy;
int RunAutoplay(Options options, int episodes, ChoicePolicy choice, bool home);

}  // namespace orvo::app
