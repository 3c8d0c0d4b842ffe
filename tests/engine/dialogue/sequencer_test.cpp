// The sequence grammar, the stock commands on real objects, and commands registered by name.
#include "DialogueRuntimeFixture.h"

#include "engine/dialogue/SequenceParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dialogue_test {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Object;
using engine::PlayState;
using engine::SequenceCommand;
using engine::SequenceParser;

// Commands written back as "Name[a|b]@t", joined by "; ".
std::string Render(const std::vector<SequenceCommand>& commands) {
    // Turns a parsed list into one string, so a failed comparison shows the whole difference at a
    // glance.
    std::string out;
    for (const SequenceCommand& c : commands) {
        if (!out.empty()) out += "; ";
        out += c.name + "[";
        // The bar goes before every argument but the first. An empty last argument therefore stays
        // visible: "Cmd(a, )" gives "Cmd[a|]", while "Cmd( )" with no argument gives "Cmd[]".
        for (std::size_t i = 0; i < c.arguments.size(); ++i) out += (i ? "|" : "") + c.arguments[i];
        // std::to_string writes six decimals, and the first four characters leave two of them: 1.5
        // becomes "1.500000" and then "1.50". This holds for times below 10; a longer whole part
        // would leave fewer decimals.
        out += "]@" + std::to_string(c.time).substr(0, 4);
    }
    return out;
}

struct GoodCase {
    const char* text;
    const char* parsed;
};

TEST(SequenceParserTest, ReadsGoodTexts) {
    // Covers what the grammar lets pass: empty statements between semicolons, space around names,
    // arguments and times, and inner spaces as in "Ep01 Branch A", which are kept. Quotes turn
    // commas, brackets and semicolons into plain text. A command without "@" gets the time 0.
    const GoodCase cases[] = {
        {"", ""},
        {"  ;; ", ""},
        {"Cmd()", "Cmd[]@0.00"},
        {"Cmd( )", "Cmd[]@0.00"},
        {"SetTimelineActor(ActorHolder, Leo)", "SetTimelineActor[ActorHolder|Leo]@0.00"},
        {"A(x)@1.5; B(y,z)@2", "A[x]@1.50; B[y|z]@2.00"},
        {" PlayDirector ( Ep01 Branch A ) @ 3 ;", "PlayDirector[Ep01 Branch A]@3.00"},
        {"Cmd(a, )", "Cmd[a|]@0.00"},
        {"Say(\"Hello, (you); ok\", 2)", "Say[Hello, (you); ok|2]@0.00"},
        {"_x9(1)\n;\nDelay(0.25)", "_x9[1]@0.00; Delay[0.25]@0.00"},
    };
    for (const GoodCase& c : cases) {
        std::vector<SequenceCommand> commands;
        std::string error;
        EXPECT_TRUE(SequenceParser::Parse(c.text, commands, error)) << c.text << ": " << error;
        EXPECT_EQ(Render(commands), c.parsed) << c.text;
    }
}

struct BadCase {
    const char* text;
    const char* error;
};

TEST(SequenceParserTest, RefusesBadTextsWholeWithTheColumn) {
    // Columns count from 1, and a text that ends too early reports the column after its last
    // character, so "Cmd" fails at 4. An open quote is reported where it began, at 5. For "1e3"
    // the time is read as 1 and the "e" at column 14 is then unexpected, because exponents are not
    // part of the grammar.
    const BadCase cases[] = {
        {"Cmd", "expected '(' after Cmd at column 4"},
        {"Cmd(a", "missing ')' after the arguments of Cmd at column 6"},
        {"A() B()", "expected ';' after A(...) at column 5"},
        {"9Lives()", "expected a command name at column 1"},
        {"Cmd(a(b))", "unexpected '(' in an argument of Cmd at column 6"},
        {"Cmd(\"open)", "unterminated quoted argument of Cmd at column 5"},
        {"Cmd(\"a\" b)", "expected ',' or ')' after a quoted argument at column 9"},
        {"Cmd()@", "expected seconds after '@' in Cmd at column 7"},
        {"Cmd()@-1", "expected seconds after '@' in Cmd at column 7"},
        {"Cmd()@1.", "expected digits after '.' in the time of Cmd at column 9"},
        {"Ok(); Cmd()@1e3", "expected ';' after Cmd(...) at column 14"},
    };
    for (const BadCase& c : cases) {
        // Starts with a leftover command, so the check below proves that a failed parse empties
        // the list. It also covers the last case, where "Ok()" was read correctly before the
        // fault.
        std::vector<SequenceCommand> commands{{"stale", {}, 0}};
        std::string error;
        EXPECT_FALSE(SequenceParser::Parse(c.text, commands, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_TRUE(commands.empty()) << c.text;
    }
}

using SequencerTest = DialogueRuntimeTest;

// SequencerTest is another name for the shared runtime fixture, so these tests get the same
// system, manager and recording UI under a suite name of their own.
TEST_F(SequencerTest, StockCommandsDriveDirectorsAndObjectsOnGameTime) {
    auto& director = Object::Create("Branch A").AddComponent<engine::PlayableDirector>();
    // Far longer than the test runs, so the director changes state only through the commands.
    director.duration = 100;
    Object& prop = Object::Create("Prop");
    Object& hidden = Object::Create("Hidden");
    hidden.SetActive(false);
    // Covers each stock command at its own time: play at 0, pause at 1 and resume at 2. SetActive
    // without a second argument switches the object on.
    UseSequence("PlayDirector(Branch A); SetActive(Prop, false); SetActive(Hidden)@0.5; PauseDirector(Branch A)@1;"
                " ResumeDirector(Branch A)@2");
    system.StartConversation("Seq");
    EXPECT_EQ(director.state(), PlayState::Playing);  // commands at 0 run as the line shows
    EXPECT_FALSE(prop.activeSelf());
    EXPECT_FALSE(hidden.activeSelf());
    Tick(0.5f);
    EXPECT_TRUE(hidden.activeSelf());  // found although inactive
    Tick(0.5f);
    EXPECT_EQ(director.state(), PlayState::Paused);
    runtime.time().SetTimeScale(0);  // a frozen game freezes the sequence
    // Two seconds of unscaled time. If the sequence counted them, it would pass the 2 s mark and
    // the director would be playing again.
    Tick(0.5f, 4);
    EXPECT_EQ(director.state(), PlayState::Paused);
    runtime.time().SetTimeScale(1);
    // Brings the sequence from 1 s to 2 s, where the resume is due.
    Tick(1.0f);
    EXPECT_EQ(director.state(), PlayState::Playing);
}

TEST_F(SequencerTest, FaultsAreLoggedWithTheLineAndSkipped) {
    struct Case {
        const char* sequence;
        const char* logged;
    };
    // All but the last case put a working SetActive after the faulty command, to show that one bad
    // command does not hold up the rest. The last lacks a semicolon, so the whole text is refused
    // and neither SetActive runs.
    const Case cases[] = {
        {"Bogus(1); SetActive(Prop, false)", "Sequencer: Bogus(...) in Test / Seq / entry 1: unknown command"},
        {"PlayDirector(Nobody); SetActive(Prop, false)", "PlayDirector(...) in Test / Seq / entry 1: no active object named \"Nobody\" with a director"},
        {"SetActive(Prop, maybe); SetActive(Prop, false)", "the second argument must be true or false, not \"maybe\""},
        {"Delay(soon); SetActive(Prop, false)", "the delay must be a number of seconds, not \"soon\""},
        {"PlayDirector(); SetActive(Prop, false)", "PlayDirector(...) in Test / Seq / entry 1: expects 1 argument(s), got 0"},
        {"SetActive(Prop, false) SetActive(Prop, true)",
         "Sequencer: the sequence of Test / Seq / entry 1 does not parse (expected ';' after SetActive(...) at column 24)"},
    };
    for (const Case& c : cases) {
        Object& prop = Object::Create("Prop");
        UseSequence(c.sequence);
        // Created anew in each round, so a message from an earlier case cannot satisfy this one.
        LogCapture log;
        ASSERT_TRUE(system.StartConversation("Seq"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << c.sequence;
        // Taken from the expected message, so the table needs no extra column for it.
        const bool parsed = std::string(c.logged).find("does not parse") == std::string::npos;
        EXPECT_EQ(prop.activeSelf(), !parsed) << c.sequence;  // the other commands ran, unless it did not parse
        EXPECT_EQ(Line(), "One");
        system.Continue();
        EXPECT_EQ(Line(), "Two");  // the line continues as usual
        system.StopConversation();
        // The object stays in the scene, and the commands find objects by name. Renaming it makes
        // the next round's "Prop" the only one of that name.
        prop.SetName("Old prop");
    }
}

TEST_F(SequencerTest, DelayKeepsTheSequenceAndContinueCommandMovesOn) {
    system.autoContinue = true;
    UseSequence("Delay(1)");
    system.StartConversation("Seq");
    // After 0.6 s the delay still runs; the second step brings it to 1.2 s and auto-continue moves
    // on.
    Tick(0.6f);
    EXPECT_TRUE(system.sequencer().IsPlaying());
    Tick(0.6f);
    EXPECT_EQ(Line(), "Two");

    // Turned off so that only the Continue command can move the line: at 0.4 s it is not yet due,
    // at 0.6 s it has run.
    system.autoContinue = false;
    UseSequence("Continue()@0.5");
    system.StartConversation("Seq");
    Tick(0.4f);
    EXPECT_EQ(Line(), "One");
    Tick(0.2f);
    EXPECT_EQ(Line(), "Two");
}

// A lasting command registered by name, recording what it hears.
class Recorder final : public engine::SequencerCommand {
public:
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    // Returning false tells the sequencer that the command goes on, so updates follow, and a Stop
    // if the line ends first.
    bool Start(const engine::SequencerCommandContext& context) override {
        log_.push_back("start " + std::string(context.Argument(0)) + " by " +
                       (context.speaker() ? context.speaker()->name() : std::string("nobody")));
        return false;
    }
    bool Update(float) override {
        log_.push_back("update");
        // True comes only with the second update. The test below gives each Recorder a single one,
        // so both are cut off while running.
        return ++frames_ == 2;
    }
    void Stop() override { log_.push_back("stop"); }

private:
    // A reference to the test's own list, so that list must live as long as the command can still
    // be called.
    std::vector<std::string>& log_;
    int frames_ = 0;
};

TEST_F(SequencerTest, CustomCommandsRegisteredByNameRunWithTheirArguments) {
    std::vector<std::string> heard;
    system.sequencer().commands().RegisterAction("SetTimelineActor", [&](const engine::SequencerCommandContext& c) {
        // The sequence passes two arguments and the third is asked for on purpose: it reads as
        // empty text, which leaves the trailing comma in "ActorHolder,Leo,".
        heard.push_back(std::string(c.Argument(0)) + "," + std::string(c.Argument(1)) + "," + std::string(c.Argument(2)));
    });
    // The factory runs once for each use in a sequence, so Record(x) and Record(y) get separate
    // objects, each with its own frame count.
    system.sequencer().commands().RegisterLasting("Record", [&] { return std::make_unique<Recorder>(heard); });
    Object& ann = Object::Create("Ann object");
    UseSequence("SetTimelineActor(ActorHolder, Leo); Record(x)@0.1; Record(y)@0.1");
    system.StartConversation("Seq", {}, ann);  // Ann is the conversant and speaks line 1
    EXPECT_EQ(heard, (std::vector<std::string>{"ActorHolder,Leo,"}));
    Tick(0.1f);
    Tick(0.1f);
    system.Continue();  // both Records are still running: each is told to stop
    // Commands due at the same time start in the order written, and updates and stops come in
    // pairs, one for each Recorder.
    EXPECT_EQ(heard, (std::vector<std::string>{"ActorHolder,Leo,", "start x by Ann object", "start y by Ann object",
                                               "update", "update", "stop", "stop"}));
}

}  // namespace
}  // namespace dialogue_test
