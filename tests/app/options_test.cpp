// The common options: what they set, and the clear refusal of a bad --language or --remote.
#include "app/KeyInput.h"
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace orvo::app {
namespace {

struct Parsed {
    Options options;
    std::string error;  // empty when the parse succeeded
};

Parsed Parse(std::vector<std::string> args) {
    Parsed parsed;
    CLI::App cli;
    AddCommonOptions(cli, parsed.options);
    std::vector<char*> argv{const_cast<char*>("orvo")};
    for (std::string& arg : args) argv.push_back(arg.data());
    try {
        cli.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& e) {
        parsed.error = e.what();
    }
    return parsed;
}

TEST(CommonOptions, Defaults) {
    const Parsed parsed = Parse({});
    ASSERT_EQ(parsed.error, "");
    EXPECT_FALSE(parsed.options.language);
    EXPECT_TRUE(parsed.options.remote.empty());
    EXPECT_FALSE(parsed.options.offline);
    EXPECT_TRUE(parsed.options.fill);
}

TEST(CommonOptions, SetWhatTheySay) {
    const Parsed parsed = Parse({"--language", "fr_FR.UTF-8", "--offline", "--no-fill", "--seed", "9",
                                 "--remote", "inter=interOFF", "--remote", "CrossPromoteLevel=", "--remote",
                                 "x=a=b", "--remote", "inter=interON"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.language, engine::SystemLanguage::French);
    EXPECT_TRUE(parsed.options.offline);
    EXPECT_FALSE(parsed.options.fill);
    EXPECT_EQ(parsed.options.seed, 9u);
    const std::map<std::string, std::string> expected{{"inter", "interON"}, {"CrossPromoteLevel", ""}, {"x", "a=b"}};
    EXPECT_EQ(parsed.options.remote, expected) << "empty values and '=' in values are kept; a later key wins";
    EXPECT_EQ(Parse({"--language", "GERMAN"}).options.language, engine::SystemLanguage::German);
    EXPECT_TRUE(Parse({"--fill"}).options.fill);
}

TEST(CommonOptions, RefuseBadValuesNamingWhatIsAccepted) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> mentions;
    };
    const Case cases[] = {
        {{"--language", "Klingon"}, {"--language", "'Klingon' is not a language", "English", "Vietnamese", "locale"}},
        {{"--language", ""}, {"--language", "is not a language"}},
        {{"--remote", "inter"}, {"--remote", "'inter' is not KEY=VALUE"}},
        {{"--remote", "=interOFF"}, {"--remote", "'=interOFF' is not KEY=VALUE"}},
        {{"--remote"}, {"--remote"}},
    };
    for (const Case& c : cases) {
        const Parsed parsed = Parse(c.args);
        ASSERT_NE(parsed.error, "") << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
        for (const std::string& mention : c.mentions) EXPECT_NE(parsed.error.find(mention), std::string::npos) << parsed.error;
    }
}

// ---- what the player types ---------------------------------------------------------------------

struct Typed {
    KeyInput::Mode mode;
    std::string bytes;
    KeyInput::Command::Kind kind;  // of the last command the bytes complete
    int number;
};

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
        // Escape sequences type nothing: Delete, Page Up, Page Down, arrows, F1, F5, a mouse report.
        {Mode::Keys, "\x1b[3~\r", Kind::None, 0},
        {Mode::Keys, "\x1b[5~\x1b[6~" "7\r", Kind::Tap, 7},
        {Mode::Keys, "\x1b[A\x1b[D\x1bOP\x1b[15~\r", Kind::None, 0},
        {Mode::Keys, "\x1b[<0;12;5M\x1b[<0;12;5m\r", Kind::None, 0},
        // A lone Escape followed by a key is the back key; the entry under way is dropped.
        {Mode::Keys, "9\x1b" "2\r", Kind::Back, 0},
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
        KeyInput input(c.mode);
        const KeyInput::Command command = LastCommand(input, c.bytes);
        EXPECT_EQ(command.kind, c.kind) << c.bytes.substr(0, 20);
        EXPECT_EQ(command.number, c.number) << c.bytes.substr(0, 20);
        EXPECT_LE(input.Pending().size(), KeyInput::kMaxLine);
    }
}

TEST(KeyInputTest, ALoneEscapeAtTheEndOfABatchIsTheBackKey) {
    KeyInput input(KeyInput::Mode::Keys);
    LastCommand(input, "4\x1b");
    EXPECT_EQ(input.Flush().kind, KeyInput::Command::Kind::Back);
    EXPECT_EQ(input.Pending(), "");
    EXPECT_EQ(input.Flush().kind, KeyInput::Command::Kind::None);  // once
    // A sequence cut between two batches is still swallowed whole once its bytes come.
    LastCommand(input, "\x1b[");
    EXPECT_EQ(input.Flush().kind, KeyInput::Command::Kind::None);
    EXPECT_EQ(LastCommand(input, "6~5\r").number, 5);
}

TEST(KeyInputTest, ThePromptShowsTheNumberBeingTyped) {
    KeyInput input(KeyInput::Mode::Keys);
    LastCommand(input, "42");
    EXPECT_EQ(input.Pending(), "42");
    input.Feed('\r');
    EXPECT_EQ(input.Pending(), "");
}

}  // namespace
}  // namespace orvo::app
