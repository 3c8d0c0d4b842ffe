// The orvo executable: the game in a terminal (play) or headless on a simulated clock (autoplay).
#include "app/Autoplay.h"
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

int Run(int argc, char** argv) {
    CLI::App cli{"Orvo: an interactive-story game. Follow a drama episode by episode, make choices, dress the "
                 "heroine, furnish a house and keep a cat."};
    cli.require_subcommand(1);
    cli.fallthrough();  // common options may follow the subcommand: orvo play --data-dir DIR
    orvo::app::Options options;
    orvo::app::AddCommonOptions(cli, options);

    CLI::App* play = cli.add_subcommand("play", "Play the game in this terminal, in real time");
    CLI::App* autoplay = cli.add_subcommand("autoplay", "Play the game headless on a simulated clock");
    int episodes = 0;
    autoplay->add_option("--episodes", episodes, "Number of episodes to play (0: the rest of the current drama)")
        ->check(CLI::NonNegativeNumber);
    std::string choice = "first";
    autoplay->add_option("--choice", choice, "Which response the robot takes: first or random")
        ->check(CLI::IsMember({"first", "random"}));

    CLI11_PARSE(cli, argc, argv);

    if (play->parsed()) return orvo::app::RunPlay(options);
    if (autoplay->parsed()) {
        return orvo::app::RunAutoplay(options, episodes,
                                      choice == "random" ? orvo::app::ChoicePolicy::Random : orvo::app::ChoicePolicy::First);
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
