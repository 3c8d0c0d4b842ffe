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
    EXPECT_EQ(parsed.options.fillRate, 1.0);
}

TEST(CommonOptions, SetWhatTheySay) {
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
    EXPECT_EQ(Parse({"--language", "GERMAN"}).options.language, engine::SystemLanguage::German);
    EXPECT_EQ(Parse({"--fill", "0.35"}).options.fillRate, 0.35);
    EXPECT_EQ(Parse({"--fill", "1"}).options.fillRate, 1.0);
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
        {{"--fill", "1.5"}, {"--fill", "'1.5' is not a fill rate", "0", "1"}},
        {{"--fill", "half"}, {"--fill", "'half' is not a fill rate"}},
        {{"--fill", "-0.1"}, {"--fill", "is not a fill rate"}},
        {{"--fill"}, {"--fill"}},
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

TEST(KeyInputTest, NumbersTapAndQQuitsInBothModes) {
    using Kind = KeyInput::Command::Kind;
    using Mode = KeyInput::Mode;
    const Typed cases[] = {
        {Mode::Keys, "12\r", Kind::Tap, 12},
        {Mode::Keys, "14\x7f" "3\n", Kind::Tap, 13},       // backspace
        {Mode::Keys, "9\x1b" "2\r", Kind::Tap, 2},         // escape clears
        {Mode::Keys, "1234567890\r", Kind::Tap, 123456},   // at most six digits are kept
        {Mode::Keys, "4x\r", Kind::Tap, 4},                // other keys are ignored
        {Mode::Keys, "3q", Kind::Quit, 0},                 // q quits at once
        {Mode::Keys, "\r", Kind::None, 0},
        {Mode::Lines, "  7 \r\n", Kind::Tap, 7},
        {Mode::Lines, "quit\n", Kind::Quit, 0},
        {Mode::Lines, "q\n", Kind::Quit, 0},
        {Mode::Lines, "seven\n", Kind::Unknown, 0},
        {Mode::Lines, "-3\n", Kind::Unknown, 0},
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

TEST(KeyInputTest, ThePromptShowsTheNumberBeingTyped) {
    KeyInput input(KeyInput::Mode::Keys);
    LastCommand(input, "42");
    EXPECT_EQ(input.Pending(), "42");
    input.Feed('\r');
    EXPECT_EQ(input.Pending(), "");
}

}  // namespace
}  // namespace orvo::app
