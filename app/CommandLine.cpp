/*
 * Turns the arguments into either a filled CommandLine or an exit status with the text to print.
 * ParseCommandLine sets up a CLI11 parser with one subcommand per way of running the game, answers
 * a wrong first word itself, leaves the rest to CLI11 and then translates what was parsed. The
 * check functions serve CLI11 as validators: an empty string accepts the value, any other text is
 * the refusal. Values are written into a local CommandLine, which is handed over only after the
 * last check.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <climits>
#include <sstream>
#include <string_view>
#include <utility>

namespace orvo::app {
namespace {

constexpr const char* kDescription =
    "Orvo: an interactive-story game. Follow a drama episode by episode, make choices, dress the heroine, "
    "furnish a house and keep a cat.";

// One row feeds the parser, the printed list and the test of the first word, so the three cannot
// drift apart.
struct Subcommand {
    const char* name;
    const char* summary;
};
// The order matters: ParseCommandLine takes the rows by index, 0 for play, 1 for autoplay and 2
// for monkey.
constexpr Subcommand kSubcommands[] = {
    {"play", "Play the game in this terminal, in real time"},
    {"autoplay", "Play the game headless on a simulated clock, tapped by a robot finger"},
    {"monkey", "Tap random points of the game headless on a simulated clock, checking after every tap that no "
               "currency is below zero, no drama level below one, the saved records parse and the game is never "
               "stuck for over a minute; exits 0 only when every check held"},
};

// The subcommands with what each does: what a player can type instead of a wrong word.
std::string SubcommandList() {
    std::string list = "Subcommands:\n";
    for (const Subcommand& sub : kSubcommands) {
        std::string name = sub.name;
        // Pads to ten characters so the summaries line up: "play" gets six spaces. Taking the
        // larger size keeps a longer name from being cut.
        name.resize(std::max<std::size_t>(name.size(), 10), ' ');
        list += "  " + name + "  " + sub.summary + "\n";
    }
    list += "'orvo SUBCOMMAND --help' lists the options of one.\n";
    return list;
}

// The match is exact, so "Play" or a shortened "auto" is refused.
bool IsSubcommand(const std::string& word) {
    for (const Subcommand& sub : kSubcommands) {
        if (word == sub.name) return true;
    }
    return false;
}

// A whole number of at least `minimum`, or the refusal saying so (`what` adds what the number means).
std::string WholeNumberCheck(const std::string& text, int minimum, std::string_view what) {
    int value = 0;
    const char* end = text.data() + text.size();
    // The parse stops at the first character that does not fit and reports a value too large for
    // an int as an error. It takes no leading space or plus sign.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The stop position must be the end of the text: "12x" parses as 12 but is refused for the
    // rest. "-1" parses whole and fails on the minimum.
    if (!text.empty() && error == std::errc() && stop == end && value >= minimum) return {};
    return "'" + text + "' is not a whole number from " + std::to_string(minimum) + " to " + std::to_string(INT_MAX) +
           std::string(what);
}

std::string EpisodesCheck(const std::string& text) {
    return WholeNumberCheck(text, 0, " (0 plays the rest of the current drama)");
}

std::string TapsCheck(const std::string& text) { return WholeNumberCheck(text, 1, ""); }

std::string ChoiceCheck(const std::string& text) {
    if (text == "first" || text == "random") return {};
    return "'" + text + "' is not a choice policy; use first or random";
}

// Each subcommand gets the same common options, all tied to one Options object; that works because
// a run has exactly one subcommand. The parser owns the returned pointer, so it is good only as
// long as `cli` lives.
CLI::App* AddSubcommand(CLI::App& cli, const Subcommand& sub, Options& options) {
    CLI::App* app = cli.add_subcommand(sub.name, sub.summary);
    AddCommonOptions(*app, options);
    app->set_help_flag("-h,--help", "Print this help, with every option and its default, and exit");
    return app;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine parsed;
    // Holds the defaults until the parser overwrites them. The options are tied to its fields, so
    // it must stay in place until parsing is done.
    CommandLine line;

    CLI::App cli{kDescription, "orvo"};
    cli.set_help_flag("-h,--help", "Print this help and exit");
    cli.require_subcommand(1);

    CLI::App* play = AddSubcommand(cli, kSubcommands[0], line.options);
    play->add_flag("--list", line.list,
                   "Show the open panels as a numbered list instead of the drawn screen, as a pipe or a screen "
                   "reader wants it (default: the drawn screen on a terminal, the list otherwise)");
    CLI::App* autoplay = AddSubcommand(cli, kSubcommands[1], line.options);
    autoplay->add_option("--episodes", line.episodes,
                         "Number of episodes to play, a whole number from 0 up (default: 0, the rest of the "
                         "current drama)")
        ->check(CLI::Validator(EpisodesCheck, ""))
        ->type_name("N");
    // Kept as text for the parser and turned into the policy afterwards; this starting value is
    // what applies when the option is not given.
    std::string choice = "first";
    autoplay->add_option("--choice", choice,
                         "Which response the robot takes: first, or random (by --seed) (default: first)")
        ->check(CLI::Validator(ChoiceCheck, ""))
        ->type_name("first|random");
    autoplay->add_flag("--home", line.home,
                       "Also visit the main scene's hub whenever it has something to play (the makeover cards, "
                       "the house and the cat once unlocked), play it, and go back to the story (default: off, "
                       "the robot stays with the story)");
    CLI::App* monkey = AddSubcommand(cli, kSubcommands[2], line.options);
    monkey->add_option("--taps", line.taps, "Number of taps, a whole number from 1 up (default: 1000)")
        ->check(CLI::Validator(TapsCheck, ""))
        ->type_name("N");
    monkey->footer("Without --data-dir the monkey plays on a fresh temporary folder, removed after a passing run and "
                   "kept (and named) after a failing one. Without --seed it draws one and names it; the same seed "
                   "on a fresh folder repeats the run.");
    // Set after the subcommands, which would inherit it.
    cli.footer("'orvo SUBCOMMAND --help' lists the options of one, with their defaults.");

    // What stands where the subcommand goes must be one (or a request for help): say which there are.
    // CLI11 alone would only say that one is required, or that the words were not expected.
    const bool help = !args.empty() && (args.front() == "-h" || args.front() == "--help");
    // Only the first word is tested. "orvo --help" and "orvo play --help" go on to CLI11, while
    // "orvo", "orvo dance" and "orvo --seed 5 play" are answered here with status 2 and the list
    // of subcommands.
    if (args.empty() || (!help && !IsSubcommand(args.front()))) {
        parsed.status = 2;
        if (args.empty()) {
            parsed.err = "orvo: a subcommand is required.\n";
        } else if (args.front().starts_with("-")) {
            parsed.err = "orvo: '" + args.front() + "' comes before the subcommand; options follow it (orvo play " +
                         args.front() + " ...).\n";
        } else {
            parsed.err = "orvo: '" + args.front() + "' is not a subcommand.\n";
        }
        parsed.err += SubcommandList();
        return parsed;
    }

    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        cli.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // Help arrives as an exception too: CLI11 then writes to the first stream and returns 0,
        // while a real error goes to the second with a status other than 0.
        std::ostringstream out;
        std::ostringstream err;
        parsed.status = cli.exit(e, out, err);
        parsed.out = out.str();
        parsed.err = err.str();
        return parsed;
    }

    // Play needs no test of its own: the parser has insisted on one subcommand, so it is what
    // remains.
    line.command = autoplay->parsed() ? Command::Autoplay : monkey->parsed() ? Command::Monkey : Command::Play;
    line.choice = choice == "random" ? ChoicePolicy::Random : ChoicePolicy::First;
    // Comes after the parse because it depends on two values together, which a validator for a
    // single option cannot see. The other two subcommands accept the option.
    if (line.command == Command::Autoplay && line.options.offline) {
        parsed.status = 2;
        parsed.err =
            "orvo autoplay: --offline cannot work with autoplay: without a network the game covers itself with its "
            "no-network screen and stays paused until the network returns, so no episode can end. Use "
            "'orvo play --offline' to see that screen.\n";
        return parsed;
    }
    // The only place where the line is set; each earlier return leaves it as it was and fills in
    // the status and text instead.
    parsed.line = std::move(line);
    return parsed;
}

}  // namespace orvo::app
