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
    bool fill = true;         // whether the simulated ad networks fill
};

// Adds --data-dir, --content, --seed, --language, --remote, --offline and --fill/--no-fill to `cli`.
// A --language that names no known language and a --remote that is not KEY=VALUE fail the parse with a
// message that says what is accepted.
void AddCommonOptions(CLI::App& cli, Options& options);
// Fills the defaults that depend on the environment ($XDG_DATA_HOME, the bundled content).
void ResolveDefaults(Options& options);

// The refusal of a --language text that is not a language: the text and the accepted names.
std::string LanguageChoicesMessage(std::string_view text);

// `list`: the numbered list of the open panels instead of the drawn screen (also whenever standard input
// or output is not a terminal).
int RunPlay(Options options, bool list);
enum class ChoicePolicy;
int RunAutoplay(Options options, int episodes, ChoicePolicy choice);

}  // namespace orvo::app
