// The orvo executable: the game in a terminal (play), headless on a simulated clock (autoplay), or tapped at
// random with its invariants checked (monkey).
#include "app/CommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

int Run(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const orvo::app::ParsedCommandLine parsed = orvo::app::ParseCommandLine(args);
    std::fputs(parsed.out.c_str(), stdout);
    std::fputs(parsed.err.c_str(), stderr);
    if (!parsed.line) return parsed.status;

    const orvo::app::CommandLine& line = *parsed.line;
    switch (line.command) {
        case orvo::app::Command::Play:
            return orvo::app::RunPlay(line.options, line.list);
        case orvo::app::Command::Autoplay:
            return orvo::app::RunAutoplay(line.options, line.episodes, line.choice, line.home);
        case orvo::app::Command::Monkey:
            return orvo::app::RunMonkey(line.options, line.taps);
    }
    return EXIT_FAILURE;
}

}  // namespace

// Whatever goes wrong ends in a message and a failure status, never in an uncaught exception (an abort).
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orvo: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "orvo: an unexpected error stopped the game\n");
    }
    return EXIT_FAILURE;
}
