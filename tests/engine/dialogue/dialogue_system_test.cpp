// The dialogue system's walk over conversations: lines, menus, groups, language, pause and stop.
#include "DialogueRuntimeFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dialogue_test {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Object;
using engine::Response;
using Calls = std::vector<std::string>;

// Written as the recording UI notes its calls: "sub", the speaker's name and the text for a line,
// and "menu" with the choices joined by "|" for a menu.
constexpr const char* kLine1 = "sub Leo: You're the new consultant? You're late.";
constexpr const char* kLine2 = "sub Leo: The board meets in five minutes. Are you ready?";
constexpr const char* kMenu = "menu Ready as I'll ever be.|Hand me your notes first.";

// One way through the menu: the choice's position in it, the line spoken for that choice, and the
// line that answers it before the conversation ends.
struct Choice {
    int index;
    const char* responseLine;
    const char* closingLine;
};

class TessaronChoiceTest : public DialogueRuntimeTest, public ::testing::WithParamInterface<Choice> {};

TEST_P(TessaronChoiceTest, EachResponseLeadsToItsClosingLineAndTheEnd) {
    const Choice choice = GetParam();
    std::vector<std::string> actors;
    // Must be registered before the start, because the first line's sequence runs while
    // StartConversation is still showing that line.
    system.sequencer().commands().RegisterAction("SetTimelineActor", [&](const engine::SequencerCommandContext& c) {
        actors.push_back(std::string(c.Argument(0)) + "/" + std::string(c.Argument(1)));
    });
    Object& leo = Object::Create("Leo");
    ASSERT_TRUE(system.StartConversation("Tessaron Ep01", "Heroine", leo));
    EXPECT_EQ(events, Calls{"started Tessaron Ep01"});
    EXPECT_EQ(system.CurrentEntry()->id, 1);
    EXPECT_EQ(system.CurrentSubtitle()->speakerObject.Get(), &leo);  // Leo is the conversation's conversant
    EXPECT_EQ(actors, Calls{"ActorHolder/Leo"});                     // the line's sequence ran as it showed

    // Five seconds of frames change nothing, so time alone does not move a line on here.
    Tick(0.5f, 10);  // lines wait for a continue by default
    EXPECT_EQ(system.CurrentEntry()->id, 1);
    ASSERT_TRUE(system.Continue());
    ASSERT_TRUE(system.Continue());
    ASSERT_TRUE(system.IsShowingResponses());
    ASSERT_EQ(system.CurrentResponses().size(), 2u);
    EXPECT_EQ(system.CurrentEntry()->id, 2);  // the prompt stays the current line
    EXPECT_FALSE(system.Continue());           // a menu waits for a choice

    // A copy, because the list belongs to the system and changes once a choice is made. The same
    // copy is offered again after the end, to see it refused.
    const Response response = system.CurrentResponses()[choice.index];
    // Goes through the target that the UI was given, the way a button would, and not through the
    // system's own variable.
    ASSERT_TRUE(ui->lastTarget->ChooseResponse(response));
    // Moves from the chosen line to the closing line. The conversation is still active there, and
    // it takes the next continue to end it.
    ASSERT_TRUE(system.Continue());
    EXPECT_TRUE(system.IsConversationActive());
    ASSERT_TRUE(system.Continue());
    EXPECT_FALSE(system.IsConversationActive());
    EXPECT_FALSE(system.ChooseResponse(response));  // stale after the end

    // There is no "hide sub" between the second line and the menu, as the prompt stays visible
    // behind the choices. At the end the last continue hides the line, and closing then hides menu
    // and line once more before "close", so the repeated "hide sub" belongs here.
    EXPECT_EQ(ui->calls, (Calls{"open", kLine1, "hide sub", kLine2, kMenu, "hide menu", choice.responseLine, "hide sub",
                                choice.closingLine, "hide sub", "hide menu", "hide sub", "close"}));
    EXPECT_EQ(events, (Calls{"started Tessaron Ep01", "ended Tessaron Ep01"}));
}

INSTANTIATE_TEST_SUITE_P(
    Tessaron, TessaronChoiceTest,
    ::testing::Values(Choice{0, "sub Heroine: Ready as I'll ever be. Lead the way.", "sub Leo: Good. Follow me."},
                      Choice{1, "sub Heroine: Not without your notes. Hand them over.", "sub Leo: Bold. Here, take them."}));

TEST_F(DialogueRuntimeTest, EventsCarryTheLinesAndTheMenu) {
    std::vector<int> shown;
    std::vector<std::size_t> menus;
    system.subtitleShown.AddListener([&](const engine::Subtitle& s) { shown.push_back(s.entry->id); });
    // Only the size is kept: a span does not own the responses, and the list behind it changes
    // after the menu.
    system.responseMenuShown.AddListener([&](std::span<const Response> r) { menus.push_back(r.size()); });
    system.StartConversation("Tessaron Ep01");
    system.Continue();
    system.Continue();
    system.ChooseResponse(system.CurrentResponses()[1]);
    // The menu raises no line of its own, and the second choice is shown as entry 4. The closing
    // line is missing because nothing continues past the chosen one.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(menus, (std::vector<std::size_t>{2}));
}

TEST_F(DialogueRuntimeTest, ALanguageSwitchShowsFromTheNextLineAndMenu) {
    system.StartConversation("Tessaron Ep01");
    manager.SetLanguage("fr");
    EXPECT_EQ(Line(), "You're the new consultant? You're late.");  // the line shown stays as it was read
    system.Continue();
    EXPECT_EQ(Line(), "Le conseil se réunit dans cinq minutes. Vous êtes prête ?");
    system.Continue();
    EXPECT_EQ(ui->calls.back(), "menu Plus prête que jamais.|Donnez-moi d'abord vos notes.");
    // Set while the French menu is open. The line after the choice is read in the language valid
    // when it is shown, so it comes out in the default text.
    manager.SetLanguage("");
    system.ChooseResponse(system.CurrentResponses()[0]);
    EXPECT_EQ(Line(), "Ready as I'll ever be. Lead the way.");
}

TEST_F(DialogueRuntimeTest, TheSpeakerReadsByTheActorsDisplayNameInTheLanguageOfTheLine) {
    struct Case {
        const char* language;
        const char* shown;
    };
    const Case cases[] = {{"", "Leo"}, {"fr", "L\u00e9o"}, {"th", "Leo"}};  // no Thai name: the default one
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        manager.SetLanguage(c.language);
        // Starts afresh for each language, since a line already showing keeps the texts it was
        // read with.
        system.StartConversation("Tessaron Ep01");
        ASSERT_NE(system.CurrentSubtitle(), nullptr);
        EXPECT_EQ(system.CurrentSubtitle()->speakerName(), "Leo") << "the key stays the actor's name";
        // The name to display follows the language, while speakerName() is the same for all three
        // cases and can serve as a key.
        EXPECT_EQ(system.CurrentSubtitle()->speakerDisplayName, c.shown);
        system.StopConversation();
    }
}

TEST_F(DialogueRuntimeTest, PauseHoldsTheSequenceAutoContinueAndTheControls) {
    // Gives the first line of "Seq" a sequence that lasts one second, which auto-continue has to
    // wait for.
    UseSequence("Delay(1)");
    system.autoContinue = true;
    system.StartConversation("Seq");
    Tick(0.5f);
    system.Pause();
    // Three seconds pass while paused. If they counted, the delay would be over and "Two" would
    // show.
    Tick(0.5f, 6);
    EXPECT_EQ(Line(), "One");
    EXPECT_FALSE(system.Continue());
    system.Unpause();
    Tick(0.25f);
    EXPECT_EQ(Line(), "One");  // 0.75 s of the delay have run
    // The delay has now run 0.5 + 0.25 + 0.25 = 1 s, so the line ends in this frame. These steps
    // are exact in binary floating point, so the sum reaches 1 without rounding.
    Tick(0.25f);
    EXPECT_EQ(Line(), "Two");  // "Two" has no sequence: it ends with the next frame
    Tick(0.1f);
    EXPECT_FALSE(system.IsConversationActive());
}

TEST_F(DialogueRuntimeTest, UnpausedIsRaisedOnlyWhenAPausedConversationMovesAgain) {
    int unpaused = 0;
    system.unpaused.AddListener([&] { ++unpaused; });
    system.Unpause();  // nothing paused
    system.Pause();    // nothing playing: nothing to pause
    system.Unpause();
    EXPECT_EQ(unpaused, 0);
    system.StartConversation("Menu");
    // Pauses are not counted: two of them are undone by one Unpause, and the second Unpause finds
    // nothing paused and raises nothing.
    system.Pause();
    system.Pause();
    system.Unpause();
    system.Unpause();
    EXPECT_EQ(unpaused, 1);
    EXPECT_FALSE(system.IsPaused());
}

TEST_F(DialogueRuntimeTest, AChoiceHeldFromAnEarlierMenuIsRefusedEvenWhereTheSameMenuShowsAgain) {
    system.StartConversation("Menu");
    system.Continue();
    const Response held = system.CurrentResponses()[1];  // a payment or a video still to come back
    system.StopConversation();
    system.StartConversation("Menu");  // the same menu, with the same entries
    system.Continue();
    ASSERT_TRUE(system.IsShowingResponses());
    // Shows that both menus offer the very same entry, so the entry pointer alone cannot tell the
    // held choice from a current one.
    ASSERT_EQ(system.CurrentResponses()[1].entry, held.entry);
    EXPECT_FALSE(system.ChooseResponse(held));
    EXPECT_TRUE(system.IsShowingResponses());
    EXPECT_TRUE(system.ChooseResponse(system.CurrentResponses()[1]));
    EXPECT_EQ(Line(), "B");
}

TEST_F(DialogueRuntimeTest, AutoContinueKeepsALineForTheLeastTime) {
    system.autoContinue = true;
    // Works together with auto-continue: after two frames the line has shown for 0.8 s and must
    // stay, after the third for 1.2 s and may go.
    system.minSubtitleSeconds = 1;
    system.StartConversation("Seq");
    Tick(0.4f, 2);
    EXPECT_EQ(Line(), "One");
    Tick(0.4f);
    EXPECT_EQ(Line(), "Two");
}

TEST_F(DialogueRuntimeTest, StopEndsTheConversationAndItsSequence) {
    Object& director = Object::Create("Cut");
    auto& cut = director.AddComponent<engine::PlayableDirector>();
    cut.duration = 10;
    // The command is due one second in, and the stop comes before any frame has run.
    UseSequence("PlayDirector(Cut)@1");
    system.StartConversation("Seq");
    system.StopConversation();
    EXPECT_FALSE(system.IsConversationActive());
    EXPECT_EQ(events, (Calls{"started Seq", "ended Seq"}));
    EXPECT_EQ(ui->calls, (Calls{"open", "sub Ann: One", "hide menu", "hide sub", "close"}));
    // Two seconds pass, well beyond the time of the command, so a sequence that survived the stop
    // would have started the director.
    Tick(0.5f, 4);
    EXPECT_EQ(cut.state(), engine::PlayState::Stopped);  // the command after the stop never ran
    EXPECT_FALSE(system.Continue());
    system.StopAllConversations();  // nothing to stop: no second ended event
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(DialogueRuntimeTest, StartingAnotherEndsTheOnePlaying) {
    system.StartConversation("Seq");
    system.StartConversation("Groups");
    // The old conversation reports its end before the new one reports its start, so listeners do
    // not see two playing at once.
    EXPECT_EQ(events, (Calls{"started Seq", "ended Seq", "started Groups"}));
    EXPECT_EQ(Line(), "Deep");  // the start entry and two groups passed through
}

TEST_F(DialogueRuntimeTest, FaultsAreLoggedAndNeverHang) {
    LogCapture log;
    EXPECT_FALSE(system.StartConversation("No such title"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no loaded dialogue database has a conversation titled \"No such title\""));
    EXPECT_FALSE(system.StartConversation("Seq", {}, {}, 99));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no entry 99"));
    // A start that fails raises no "started" event, so there is no "ended" event to wait for
    // either.
    EXPECT_TRUE(events.empty());

    // The start itself returns true, since title and entry exist. The circle is met while looking
    // for a first line; the depth limit breaks it off and the conversation is over by the time the
    // call returns.
    ASSERT_TRUE(system.StartConversation("Loop"));  // groups linking in a circle
    EXPECT_TRUE(log.Contains(LogLevel::Error, "groups nest deeper than"));
    EXPECT_FALSE(system.IsConversationActive());

    system.StartConversation("Menu");
    system.Continue();
    // Entries lie next to each other in memory, so adding 3 to the first choice's entry reaches a
    // real entry of the same conversation that the menu does not offer. The offset depends on the
    // entry order in the fixture's "Menu" conversation.
    Response stranger{system.CurrentResponses()[0].entry + 3, "x"};  // the line "End", not a choice
    EXPECT_FALSE(system.ChooseResponse(stranger));
    EXPECT_TRUE(system.IsShowingResponses());
}

TEST_F(DialogueRuntimeTest, AStartAtAnEntryShowsThatEntry) {
    ASSERT_TRUE(system.StartConversation("Tessaron Ep01", {}, {}, 2));
    EXPECT_EQ(system.CurrentEntry()->id, 2);
}

TEST_F(DialogueRuntimeTest, SwitchingTheUIHandsTheCurrentMenuOver) {
    system.StartConversation("Menu");
    system.Continue();
    auto& second = Object::Create("Chat UI").AddComponent<RecordingUI>();
    // The old UI is closed completely, and the new one is brought to the same state: opened, given
    // the current line, then the menu.
    system.SetDialogueUI(&second);
    EXPECT_EQ(ui->calls, (Calls{"open", "sub Ann: Pick", "menu A|B|C", "hide menu", "hide sub", "close"}));
    EXPECT_EQ(second.calls, (Calls{"open", "sub Ann: Pick", "menu A|B|C"}));
    Object::Destroy(second.object());
    // Lets a frame pass after the destroy, so `second` must not be used from here on.
    Tick(0.1f);
    EXPECT_TRUE(system.ChooseResponse(system.CurrentResponses()[2]));  // goes on without a UI
    EXPECT_EQ(Line(), "C");
}

}  // namespace
}  // namespace dialogue_test
