// The command line: what the options set, the help of every subcommand, the clear refusal of what cannot
// work; the autoplay progress bar.
#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/KeyInput.h"
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace orvo::app {
namespace {

// Returned by value and complete in itself, so a test can read one field straight from a Parse
// call within a single expression.
struct Parsed {
    Options options;
    std::string error;  // empty when the parse succeeded
};

// Runs the common options through a parser of their own, without subcommands. The arguments are
// taken by value because argv below points into these strings, which therefore have to be writable
// and to live until the parse is over.
Parsed Parse(std::vector<std::string> args) {
    Parsed parsed;
    CLI::App cli;
    // The parse writes its results into parsed.options, so the parser must not outlive it.
    // Declaring cli after parsed ensures that cli is destroyed first.
    AddCommonOptions(cli, parsed.options);
    // The first entry fills the place of the program name, which the parser does not read as an
    // argument. Without it the first real argument would be lost.
    std::vector<char*> argv{const_cast<char*>("orvo")};
    for (std::string& arg : args) argv.push_back(arg.data());
    try {
        cli.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& e) {
        // CLI::ParseError is the base of the library's parse errors, so a refusal becomes text to
        // compare. An exception of another kind would leave this function and fail the test.
        parsed.error = e.what();
    }
    return parsed;
}

// With no arguments the language stays unset rather than falling back to a fixed one, which lets
// the program tell "not asked for" from a choice. The fill rate starts at its upper end, 1.
TEST(CommonOptions, Defaults) {
    const Parsed parsed = Parse({});
    ASSERT_EQ(parsed.error, "");
    EXPECT_FALSE(parsed.options.language);
    EXPECT_TRUE(parsed.options.remote.empty());
    EXPECT_FALSE(parsed.options.offline);
    EXPECT_EQ(parsed.options.fillRate, 1.0);
}

TEST(CommonOptions, SetWhatTheySay) {
    // A locale name is accepted as a language: fr_FR.UTF-8 gives French. --remote may be repeated
    // and splits at the first '=' only, so x=a=b becomes key x with value a=b, and the second
    // inter replaces interOFF with interON.
    const Parsed parsed = Parse({"--language", "fr_FR.UTF-8", "--offline", "--no-fill", "--seed", "9",
                                 "--remote", "inter=interOFF", "--remote", "CrossPromoteLevel=", "--remote",
                                 "x=a=b", "--remote", "inter=interON"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.language, engine::SystemLanguage::French);
    EXPECT_TRUE(parsed.options.offline);
    EXPECT_EQ(parsed.options.fillRate, 0.0) << "--no-fill is --fill 0";
    EXPECT_EQ(parsed.options.seed, 9u);
    const std::map<std::string, std::string> expected{{"inter", "interON"}, {"CrossPromoteLevel", ""}, {"x", "a=b"}};
    EXPECT_EQ(parsed.options.remote, expected) << "empty values and '=' in values are kept; a later key wins";
    // Language names match whatever their case. If the value were refused, the language would stay
    // unset and the comparison would fail, so the error needs no check of its own here.
    EXPECT_EQ(Parse({"--language", "GERMAN"}).options.language, engine::SystemLanguage::German);
    EXPECT_EQ(Parse({"--fill", "0.35"}).options.fillRate, 0.35);
    EXPECT_EQ(Parse({"--fill", "1"}).options.fillRate, 1.0);
    EXPECT_EQ(Parse({"--cross-promote-url", "http://127.0.0.1:8080/promo/"}).options.crossPromoteUrl,
              "http://127.0.0.1:8080/promo/");
    EXPECT_EQ(Parse({"--cross-promote-url", "file:///srv/promo"}).options.crossPromoteUrl, "file:///srv/promo");
}

TEST(CommonOptions, RefuseBadValuesNamingWhatIsAccepted) {
    struct Case {
        std::vector<std::string> args;
        // Pieces that must all occur somewhere in the message. Their order and the words between
        // them are left free, so the wording can change as long as these survive.
        std::vector<std::string> mentions;
    };
    const Case cases[] = {
        {{"--language", "Klingon"}, {"--language", "'Klingon' is not a language", "English", "Vietnamese", "locale"}},
        {{"--language", ""}, {"--language", "is not a language"}},
        {{"--remote", "inter"}, {"--remote", "'inter' is not KEY=VALUE"}},
        {{"--remote", "=interOFF"}, {"--remote", "'=interOFF' is not KEY=VALUE"}},
        {{"--remote"}, {"--remote"}},
        {{"--fill", "1.5"}, {"--fill", "'1.5' is not a fill rate", "0", "1"}},
        {{"--fill", "half"}, {"--fill", "'half' is not a fill rate"}},
        {{"--fill", "-0.1"}, {"--fill", "is not a fill rate"}},
        {{"--fill"}, {"--fill"}},
        {{"--cross-promote-url", "ftp://x/"}, {"--cross-promote-url", "must be an http://, https:// or file:// address"}},
        {{"--cross-promote-url", "promo/"}, {"--cross-promote-url", "not 'promo/'"}},
        {{"--cross-promote-url", "https://"}, {"--cross-promote-url", "must be an http://"}},
    };
    for (const Case& c : cases) {
        const Parsed parsed = Parse(c.args);
        // An accepted bad value ends the test here, since there would be no message to search. The
        // size check is for the rows that hold an option alone, where args[1] does not exist.
        ASSERT_NE(parsed.error, "") << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
        for (const std::string& mention : c.mentions) EXPECT_NE(parsed.error.find(mention), std::string::npos) << parsed.error;
    }
}

// ---- the subcommands ---------------------------------------------------------------------------

// The help text of one option: from its name to the next option's line.
std::string OptionHelp(const std::string& help, const std::string& option) {
    // The two spaces are the indent of an option's own line, so a mention of the option after a
    // single space in running text is not taken for its entry.
    const std::size_t at = help.find("  " + option);
    if (at == std::string::npos) return {};
    // Wrapped lines of a description are part of the entry: they do not have a dash right after a
    // two-space indent, so the search passes over them and a default printed on a later line is
    // still found.
    const std::size_t next = help.find("\n  -", at + 1);
    // The last option has no follower, so its piece runs to the end of the help.
    return help.substr(at, next == std::string::npos ? std::string::npos : next - at);
}

TEST(CommandLineTest, EverySubcommandsHelpListsAllItsOptionsWithTheirDefaults) {
    const std::vector<std::string> common{"--data-dir", "--content", "--seed",    "--language",
                                          "--remote",   "--offline", "--fill",     "--no-fill",
                                          "--cross-promote-url"};
    struct Case {
        const char* subcommand;
        std::vector<std::string> own;
    };
    const Case cases[] = {
        {"play", {"--list", "--developer"}},
        {"autoplay", {"--episodes", "--choice", "--home"}},
        {"monkey", {"--taps"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subcommand);
        const ParsedCommandLine parsed = ParseCommandLine({c.subcommand, "--help"});
        // Help that was asked for leaves nothing to run, yet it is a success: no line, status 0,
        // the text in out and nothing in err. A refusal also has no line, so the status is what
        // tells the two apart.
        EXPECT_FALSE(parsed.line);
        EXPECT_EQ(parsed.status, 0);
        EXPECT_EQ(parsed.err, "");
        std::vector<std::string> options = common;
        options.insert(options.end(), c.own.begin(), c.own.end());
        for (const std::string& option : options) {
            const std::string help = OptionHelp(parsed.out, option);
            ASSERT_NE(help, "") << option << " is missing from:\n" << parsed.out;
            // The search is confined to this option's piece, so a default printed for its
            // neighbour cannot stand in for a missing one.
            EXPECT_NE(help.find("(default: "), std::string::npos) << help;
        }
        // Looked up directly, because this entry starts with -h and OptionHelp would not find
        // --help at the start of a line.
        EXPECT_NE(parsed.out.find("-h,--help"), std::string::npos);
    }
    const ParsedCommandLine top = ParseCommandLine({"--help"});
    EXPECT_EQ(top.status, 0);
    for (const char* subcommand : {"play", "autoplay", "monkey"}) EXPECT_NE(top.out.find(subcommand), std::string::npos);
}

TEST(CommandLineTest, TakesWhatCanRun) {
    struct Case {
        std::vector<std::string> args;
        Command command;
        int episodes;
        ChoicePolicy choice;
        std::uint64_t seed;
        bool offline;
        // The default lets the rows that do not ask for --home leave the field out; only the last
        // row sets it.
        bool home = false;
    };
    // 18446744073709551615 is 2^64 - 1, the largest seed; it would not survive a detour through a
    // signed integer or a double. Zero episodes is both the default and a value that may be given,
    // so the two autoplay rows must come out alike.
    const Case cases[] = {
        {{"play"}, Command::Play, 0, ChoicePolicy::First, 0, false},
        {{"play", "--offline", "--data-dir", "d", "--seed", "5"}, Command::Play, 0, ChoicePolicy::First, 5, true},
        {{"autoplay"}, Command::Autoplay, 0, ChoicePolicy::First, 0, false},
        {{"autoplay", "--episodes", "30", "--choice", "random", "--seed", "18446744073709551615"},
         Command::Autoplay, 30, ChoicePolicy::Random, 18446744073709551615u, false},
        {{"autoplay", "--episodes", "0"}, Command::Autoplay, 0, ChoicePolicy::First, 0, false},
        {{"autoplay", "--home", "--episodes", "2"}, Command::Autoplay, 2, ChoicePolicy::First, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : c.args[0]);
        const ParsedCommandLine parsed = ParseCommandLine(c.args);
        // The lines below dereference parsed.line, so a refused row has to stop the test here.
        ASSERT_TRUE(parsed.line) << parsed.err;
        EXPECT_EQ(parsed.line->command, c.command);
        EXPECT_EQ(parsed.line->episodes, c.episodes);
        EXPECT_EQ(parsed.line->choice, c.choice);
        EXPECT_EQ(parsed.line->options.seed, c.seed);
        EXPECT_EQ(parsed.line->options.offline, c.offline);
        EXPECT_EQ(parsed.line->home, c.home);
    }
}

TEST(CommandLineTest, RefusesWhatCannotWorkSayingWhyAndWhatIsAccepted) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> mentions;
    };
    // 3000000000 is a plain whole number but is above 2147483647, the largest int, so it must be
    // refused rather than wrap round. 3x must not be read as 3. --episodes is refused after play
    // because it belongs to autoplay, and an option placed before the subcommand is answered with
    // the order that works.
    const Case cases[] = {
        {{}, {"a subcommand is required", "play ", "autoplay ", "--help"}},
        {{"bogus"}, {"'bogus' is not a subcommand", "play ", "autoplay "}},
        {{"--data-dir", "d", "play"}, {"'--data-dir' comes before the subcommand", "orvo play --data-dir"}},
        {{"play", "--data-dir", ""}, {"--data-dir", "empty"}},
        {{"autoplay", "--content", ""}, {"--content", "empty"}},
        {{"autoplay", "--episodes", "-3"}, {"--episodes", "'-3' is not a whole number from 0 to 2147483647"}},
        {{"autoplay", "--episodes", "3000000000"}, {"--episodes", "from 0 to 2147483647"}},
        {{"autoplay", "--episodes", "3x"}, {"--episodes", "'3x' is not a whole number"}},
        {{"play", "--seed", "-3"}, {"--seed", "'-3' is not a whole number from 0 to 18446744073709551615"}},
        {{"autoplay", "--choice", "sometimes"}, {"--choice", "first or random"}},
        {{"autoplay", "--offline"}, {"--offline cannot work with autoplay", "no-network screen", "orvo play --offline"}},
        {{"play", "--episodes", "3"}, {"--episodes"}},
        {{"play", "--language", "Klingon"}, {"'Klingon' is not a language"}},
    };
    for (const Case& c : cases) {
        std::string trace;
        // The quotes keep an empty argument visible in the trace.
        for (const std::string& arg : c.args) trace += "'" + arg + "' ";
        SCOPED_TRACE(trace);
        const ParsedCommandLine parsed = ParseCommandLine(c.args);
        EXPECT_FALSE(parsed.line);
        EXPECT_NE(parsed.status, 0);
        // Keeps the answer to the reason and a hint: a message that grew to include a long help
        // text would exceed the limit.
        EXPECT_LT(parsed.err.size(), 600u) << "said plainly:\n" << parsed.err;
        for (const std::string& mention : c.mentions) EXPECT_NE(parsed.err.find(mention), std::string::npos) << parsed.err;
    }
}

TEST(AutoplayProgressBar, ShowsTheShareDoneTheEpisodesAndTheSimulatedTime) {
    struct Case {
        // Fields a row does not name keep their defaults, and that selects the form of the text: a
        // total asked for, a drama under way, or neither.
        AutoplayProgress progress;
        int width;
        std::string expected;
    };
    // The bar takes what the words leave. In the first row the words and their leading space need
    // 33 of 60 columns and the brackets 2, leaving 25 cells; 3/10 of 25 is 7.5, drawn as 8. In the
    // third, 4/9 of 27 cells is 12. Time drops the fraction, so 252.7 s shows 0:04:12, and 3725 s
    // is 1:02:05. With no total there is no share to draw, so the bar stays empty.
    const Case cases[] = {
        {{.completed = 3, .asked = 10, .simulatedSeconds = 252.7}, 60,
         "[########-----------------] 3/10 episodes, 0:04:12 simulated"},
        {{.completed = 10, .asked = 10, .simulatedSeconds = 3725}, 50,
         "[##############] 10/10 episodes, 1:02:05 simulated"},
        // Without a number of episodes: the drama's episode under way, begun but not done.
        {{.completed = 4, .drama = "Tessaron", .dramaEpisode = 5, .dramaEpisodes = 9, .simulatedSeconds = 61}, 72,
         "[############---------------] Tessaron episode 5 of 9, 0:01:01 simulated"},
        {{.completed = 0, .simulatedSeconds = 2}, 60, "[---------------------] 0 episode(s) done, 0:00:02 simulated"},
        // Too narrow for a bar: the words alone, cut to the width.
        {{.completed = 1, .asked = 2, .simulatedSeconds = 9}, 20, "1/2 episodes, 0:00:0"},
    };
    for (const Case& c : cases) {
        const std::string bar = FormatProgressBar(c.progress, c.width);
        EXPECT_EQ(bar, c.expected);
        EXPECT_EQ(bar.size(), static_cast<std::size_t>(c.width)) << "the whole width, never more";
    }
}

// ---- what the player types ---------------------------------------------------------------------

struct Typed {
    KeyInput::Mode mode;
    std::string bytes;
    KeyInput::Command::Kind kind;  // of the last command the bytes complete
    // The number to tap, or the digit of a held-Q chord; 0 for the kinds that carry no number.
    int number;
};

// Feeds the bytes one at a time, as a terminal would deliver them, and keeps the last command that
// is not None. Earlier commands are dropped unseen, and bytes that complete nothing give a default
// command: kind None, number 0. The state stays in input, so a later call goes on where this one
// ended.
KeyInput::Command LastCommand(KeyInput& input, const std::string& bytes) {
    KeyInput::Command last;
    for (char c : bytes) {
        const KeyInput::Command command = input.Feed(c);
        if (command.kind != KeyInput::Command::Kind::None) last = command;
    }
    return last;
}

TEST(KeyInputTest, OnlyAWholeNumberTapsAndQQuitsInBothModes) {
    using Kind = KeyInput::Command::Kind;
    using Mode = KeyInput::Mode;
    // A literal is split after \x7f or \x1b where a hex digit follows, or the digit would join the
    // escape. "14", backspace, "3" leaves 13. In "9", Escape, "2", Enter, the 2 is used up in
    // settling the Escape; were it typed, Enter would tap 2 and Back would not be the last
    // command. The mouse report contains '<', which on its own means Left, so None shows that the
    // whole sequence was swallowed.
    const Typed cases[] = {
        {Mode::Keys, "12\r", Kind::Tap, 12},
        {Mode::Keys, "14\x7f" "3\n", Kind::Tap, 13},       // backspace
        {Mode::Keys, " 7 \r", Kind::Tap, 7},
        {Mode::Keys, "3q", Kind::Quit, 0},                 // q quits at once
        {Mode::Keys, "\r", Kind::None, 0},
        // Anything but a whole number is refused, never stripped to its digits.
        {Mode::Keys, "-3\r", Kind::Unknown, 0},
        {Mode::Keys, "+3\r", Kind::Unknown, 0},
        {Mode::Keys, "3x\r", Kind::Unknown, 0},
        {Mode::Keys, "0x3\r", Kind::Unknown, 0},
        {Mode::Keys, "3 4\r", Kind::Unknown, 0},
        {Mode::Keys, "1234567890\r", Kind::Unknown, 0},  // longer than any number on a screen
        // Escape sequences type nothing: Delete, Page Up, Page Down, F1, F5, a mouse report.
        {Mode::Keys, "\x1b[3~\r", Kind::None, 0},
        {Mode::Keys, "\x1b[5~\x1b[6~" "7\r", Kind::Tap, 7},
        {Mode::Keys, "\x1bOP\x1b[15~\r", Kind::None, 0},
        // Up and Down scroll a list, in both cursor modes; with a modifier they are nothing.
        {Mode::Keys, "\x1b[A", Kind::Up, 0},
        {Mode::Keys, "\x1bOB", Kind::Down, 0},
        {Mode::Keys, "\x1b[1;2A\r", Kind::None, 0},
        {Mode::Keys, "5\x1b[B" "1\r", Kind::Tap, 51},  // the entry under way is kept
        {Mode::Keys, "^", Kind::Up, 0},
        {Mode::Keys, "v", Kind::Down, 0},
        {Mode::Keys, "3v\r", Kind::Unknown, 0},  // inside an entry v is a letter
        {Mode::Lines, "^\n", Kind::Up, 0},
        {Mode::Lines, "down\n", Kind::Down, 0},
        // Without developer mode Q quits like q, and a "Q3" line is no chord.
        {Mode::Keys, "Q", Kind::Quit, 0},
        {Mode::Lines, "Q3\n", Kind::Unknown, 0},
        // Left and Right are the carousel's drags, in both cursor modes; with a modifier they are nothing.
        {Mode::Keys, "\x1b[D", Kind::Left, 0},
        {Mode::Keys, "\x1bOC", Kind::Right, 0},
        {Mode::Keys, "\x1b[1;5D\r", Kind::None, 0},
        {Mode::Keys, "4\x1b[C" "2\r", Kind::Tap, 42},  // the entry under way is kept
        {Mode::Keys, "<\r", Kind::Left, 0},
        {Mode::Lines, ">\n", Kind::Right, 0},
        {Mode::Keys, "\x1b[<0;12;5M\x1b[<0;12;5m\r", Kind::None, 0},
        // A lone Escape followed by a key is the back key; the entry under way is dropped.
        {Mode::Keys, "9\x1b" "2\r", Kind::Back, 0},
        // s strokes the cat at once; inside an entry it is a letter like any other.
        {Mode::Keys, "s", Kind::Stroke, 0},
        {Mode::Keys, "3s\r", Kind::Unknown, 0},
        {Mode::Lines, "s\n", Kind::Stroke, 0},
        {Mode::Lines, "stroke\n", Kind::Stroke, 0},
        {Mode::Lines, "  7 \r\n", Kind::Tap, 7},
        {Mode::Lines, "quit\n", Kind::Quit, 0},
        {Mode::Lines, "q\n", Kind::Quit, 0},
        {Mode::Lines, "\x1b\n", Kind::Back, 0},
        {Mode::Lines, "seven\n", Kind::Unknown, 0},
        {Mode::Lines, "-3\n", Kind::Unknown, 0},
        {Mode::Lines, "+3\n", Kind::Unknown, 0},
        {Mode::Lines, "3x\n", Kind::Unknown, 0},
        {Mode::Lines, "0x3\n", Kind::Unknown, 0},
        {Mode::Lines, "3 4\n", Kind::Unknown, 0},
        {Mode::Lines, "\x1b[3~\n", Kind::Unknown, 0},
        {Mode::Lines, "99999999999999\n", Kind::Unknown, 0},  // beyond int
        {Mode::Lines, std::string(500, '1') + "\n", Kind::Unknown, 0},
        {Mode::Lines, std::string(500, 'x') + "\n5\n", Kind::Tap, 5},  // an overlong line does not spill over
    };
    for (const Typed& c : cases) {
        // A new input for each row, so an unfinished entry or escape sequence cannot leak into the
        // next one.
        KeyInput input(c.mode);
        const KeyInput::Command command = LastCommand(input, c.bytes);
        // Cut to 20 bytes so that a failing 500-byte row stays readable.
        EXPECT_EQ(command.kind, c.kind) << c.bytes.substr(0, 20);
        EXPECT_EQ(command.number, c.number) << c.bytes.substr(0, 20);
        EXPECT_LE(input.Pending().size(), KeyInput::kMaxLine);
    }
}

TEST(KeyInputTest, InDeveloperModeQThenADigitIsTheHeldQChordAndAnythingElseIsItsOwnKey) {
    using Kind = KeyInput::Command::Kind;
    using Mode = KeyInput::Mode;
    // "2Q5" and "2Q5\r" belong together: the chord reports 5, then Enter still taps the 2 typed
    // before it. In "Q8\r" the Q is dropped and the 8 starts an entry, so 8 is tapped. The Lines
    // rows are stricter: a Q line without a valid digit is refused as a whole.
    const Typed cases[] = {
        {Mode::Keys, "Q7", Kind::HeldQDigit, 7},
        {Mode::Keys, "Q0", Kind::HeldQDigit, 0},
        {Mode::Keys, "2Q5", Kind::HeldQDigit, 5},   // the chord leaves the entry under way alone
        {Mode::Keys, "2Q5\r", Kind::Tap, 2},
        {Mode::Keys, "Q8\r", Kind::Tap, 8},        // no such digit key: the 8 is typed
        {Mode::Keys, "Qs", Kind::Stroke, 0},        // another key counts on its own
        {Mode::Keys, "Q\x1b[A", Kind::Up, 0},
        {Mode::Keys, "QQ3", Kind::HeldQDigit, 3},   // a second Q is still the chord's Q
        {Mode::Keys, "q", Kind::Quit, 0},           // q still quits
        {Mode::Lines, "Q3\n", Kind::HeldQDigit, 3},
        {Mode::Lines, "Q9\n", Kind::Unknown, 0},
        {Mode::Lines, "Q\n", Kind::Unknown, 0},
    };
    for (const Typed& c : cases) {
        // The second argument switches developer mode on. The tests that leave it out get Q as a
        // plain quit key.
        KeyInput input(c.mode, true);
        const KeyInput::Command command = LastCommand(input, c.bytes);
        EXPECT_EQ(command.kind, c.kind) << c.bytes;
        EXPECT_EQ(command.number, c.number) << c.bytes;
    }
}

TEST(KeyInputTest, ALoneEscapeAtTheEndOfABatchIsTheBackKey) {
    KeyInput input(KeyInput::Mode::Keys);
    // At this point the Escape could be the back key or the start of a sequence, and no single
    // byte can settle it. Flush marks the end of the batch and decides: nothing followed, so it is
    // the back key, and the 4 being typed is discarded with it.
    LastCommand(input, "4\x1b");
    EXPECT_EQ(input.Flush().kind, KeyInput::Command::Kind::Back);
    EXPECT_EQ(input.Pending(), "");
    EXPECT_EQ(input.Flush().kind, KeyInput::Command::Kind::None);  // once
    // A sequence cut between two batches is still swallowed whole once its bytes come.
    LastCommand(input, "\x1b[");
    // "\x1b[" is already more than a lone Escape, so Flush must neither report Back nor forget the
    // open sequence.
    EXPECT_EQ(input.Flush().kind, KeyInput::Command::Kind::None);
    // "6~" completes the sequence and only then is 5 typed. Had Flush dropped the state, the 6
    // would have been taken as typing and the result would not be 5.
    EXPECT_EQ(LastCommand(input, "6~5\r").number, 5);
}

TEST(KeyInputTest, ThePromptShowsTheNumberBeingTyped) {
    KeyInput input(KeyInput::Mode::Keys);
    LastCommand(input, "42");
    EXPECT_EQ(input.Pending(), "42");
    // Enter ends the entry and empties it, so the next number starts afresh instead of being added
    // to 42.
    input.Feed('\r');
    EXPECT_EQ(input.Pending(), "");
}

}  // namespace
}  // namespace orvo::app
