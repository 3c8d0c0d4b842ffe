// The orvo executable: the game in a terminal (play) or headless on a simulated clock (autoplay).
#include "app/Autoplay.h"
#include "app/Monkey.h"
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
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

    // ---- orvo monkey ----
    CLI::App* monkey = cli.add_subcommand(
        "monkey", "Tap random points of the game headless on a simulated clock, checking after every tap that no "
                  "currency is below zero, no drama level below one, the saved records parse and the game is never "
                  "stuck for over a minute; exits 0 only when every check held");
    int monkeyTaps = 1000;
    monkey->add_option("--taps", monkeyTaps, "Number of taps")->capture_default_str()->check(CLI::PositiveNumber);
    std::string monkeyDataDir;
    monkey->add_option("--data-dir", monkeyDataDir,
                       "Where the run's saved game and log are kept (default: a fresh temporary folder, removed "
                       "after a passing run)");
    std::uint64_t monkeySeed = 0;
    monkey->add_option("--seed", monkeySeed, "Seed of the taps and of the game (default: from the clock; the "
                                             "summary names it). The same seed on a fresh folder repeats the run");
    monkey->footer("The other common options (--content, --language, --remote, --offline, --fill) apply as well.");

    CLI11_PARSE(cli, argc, argv);

    if (monkey->parsed()) {
        if (!monkeyDataDir.empty()) options.dataDir = monkeyDataDir;
        if (monkeySeed != 0) options.seed = monkeySeed;
        return orvo::app::RunMonkey(options, monkeyTaps);
    }

    if (play->parsed()) return orvo::app::RunPlay(options);
    if (autoplay->parsed()) {
        return orvo::app::RunAutoplay(options, episodes,
                                      choice == "random" ? orvo::app::ChoicePolicy::Random : orvo::app::ChoicePolicy::First);
    }
    return EXIT_FAILURE;
}
