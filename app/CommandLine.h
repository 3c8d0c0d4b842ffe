#pragma once
// The orvo command line: its subcommands, each with its own options and the common ones, their help, and
// the refusals that say what is wrong and what is accepted.
//
// Every option belongs to a subcommand and follows it (`orvo play --data-dir DIR`), so that
// `orvo SUBCOMMAND --help` lists everything that subcommand takes, with its default.
#include "app/Autoplay.h"
#include "app/Monkey.h"
#include "app/Options.h"

#include <optional>
#include <string>
#include <vector>

namespace orvo::app {

enum class Command { Play, Autoplay, Monkey };

// What to run.
struct CommandLine {
    Command command = Command::Play;
    Options options;
    bool list = false;  // play: the numbered list instead of the drawn screen
    int episodes = 0;  // autoplay: 0 plays the rest of the current drama
    ChoicePolicy choice = ChoicePolicy::First;
    bool home = false;  // autoplay: also visit the main scene's hub and play what it offers
    int taps = 1000;   // monkey: how many taps
};

struct ParsedCommandLine {
    std::optional<CommandLine> line;  // set when there is something to run
    int status = 0;                   // otherwise the exit status: 0 after a help text, else an error
    std::string out;                  // a help text, for the standard output
    std::string err;                  // an error, for the standard error
};

// Parses the arguments after the program's name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

}  // namespace orvo::app
