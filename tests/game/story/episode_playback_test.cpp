// Episode playback on a ticked clock: an episode template read from content files, handed over by the
// loading screen, its lines and choice, the timeline waiting for the conversation, the branch a choice
// starts, the end signal moving the graph; music fades, unlocks, the unlock gate and the gem gift,
// group selection and bad episode files.
#include "tests/game/boot/scene/SceneFixture.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/device/AudioSourceComponent.h"
#include "engine/device/Haptics.h"
#include "engine/dialogue/DialogueSystem.h"
#include "engine/sdk/EventAnalytics.h"
#include "engine/sdk/ProductAnalytics.h"
#include "game/story/dialogue/ConversationMixerBehaviour.h"
#include "game/story/render/SequencerCommandSetTimelineActor.h"
#include "game/story/templates/EpisodeTemplates.h"
#include "game/story/timeline/StoryTrackKinds.h"

#include <filesystem>
#include <fstream>

namespace orvo::testing {
namespace {

using engine::LogLevel;

// The json delimiter is needed because the text itself holds )" after Branch A and Branch B, which
// would end a plain raw string. Entry 2 links to 3 and 4, which become the two responses in that
// order; both lead on to entry 5, so the talk ends the same way whichever is chosen.
const char* kLines = R"json({"name": "PlayTest",
  "actors": [{"id": 1, "name": "Heroine", "isPlayer": true}, {"id": 2, "name": "Leo"}],
  "conversations": [
    {"id": 1, "title": "Play Ep01", "actor": 1, "conversant": 2, "entries": [
      {"id": 0, "links": [{"entry": 1}]},
      {"id": 1, "actor": 2, "conversant": 1, "text": "You're late.", "links": [{"entry": 2}]},
      {"id": 2, "actor": 2, "conversant": 1, "text": "Which way?", "links": [{"entry": 3}, {"entry": 4}]},
      {"id": 3, "actor": 1, "text": "Left.", "sequence": "PlayDirector(Branch A)", "links": [{"entry": 5}]},
      {"id": 4, "actor": 1, "text": "Right.", "sequence": "PlayDirector(Branch B)", "links": [{"entry": 5}]},
      {"id": 5, "actor": 2, "conversant": 1, "text": "Then go."}]}]})json";

// Main: the chat-app UI at 0, a cue at 1, the conversation from 0.5 to 1; it runs to 3 s and carries
// no end signal: the branches do, 1 s after they start.
const char* kMain = R"({"name": "Main", "duration": 3, "tracks": [
  {"name": "Signals", "kind": "signal", "signals": [
    {"time": 0, "method": "ShowChatAppUI"}, {"time": 1, "method": "Vibrate_LightImpact"},
    {"time": 2.5, "method": "ShowDialogueUI"}]},
  {"name": "Talk", "kind": "conversation", "clips": [{"start": 0.5, "duration": 0.5, "conversation": "Play Ep01"}]}]})";
// The signal's "branch" number picks the next episode: 0 stands for PlotBranch::A and leads to
// Ep02, while 1 in the other file leads to Ep02B.
const char* kBranchA = R"({"name": "A", "duration": 1, "tracks": [{"name": "End", "kind": "signal",
  "signals": [{"time": 1, "method": "LoadingNextEpisodeScene", "branch": 0}]}]})";
const char* kBranchB = R"({"name": "B", "duration": 1, "tracks": [{"name": "End", "kind": "signal",
  "signals": [{"time": 1, "method": "LoadingNextEpisodeScene", "branch": 1}]}]})";

// The directors' names must equal the arguments of PlayDirector in the lines, or a choice would
// find nothing to start. The group's timeline plays from the start, while the two directors wait
// to be called.
const char* kEpisode = R"({"name": "Ep01", "star": 2, "cash": 120, "dialogueDatabase": "Dialogue/PlayTest",
  "music": {"clip": "Theme", "volume": 0.8}, "actors": ["Leo"],
  "groups": [{"name": "Main", "timeline": "timelines/main.json"}],
  "directors": [{"name": "Branch A", "timeline": "timelines/a.json"}, {"name": "Branch B", "timeline": "timelines/b.json"}]})";

// Gives each test its own content folder holding the lines and timelines, and a drama with a fork
// after Ep01. A test calls RegisterFile for "Ep01", then InstallBranchingDrama, then adjusts the
// player data, then Start; after that it moves time with Tick, whose step is 1/16 s.
class EpisodePlaybackTest : public SceneTest {
protected:
    void SetUp() override {
        // The folder carries the test's name so that different tests do not share files. A
        // parameterised name contains a slash, as in "Name/0", which makes a nested path;
        // create_directories builds the missing levels. Removing the folder first drops what an
        // interrupted run left behind, and is no error when it does not exist.
        folder = std::filesystem::temp_directory_path() /
                 ("orvo-episode-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "timelines");
        Write("resources.json", R"({"Dialogue/PlayTest": "lines.json"})");
        Write("lines.json", kLines);
        Write("timelines/main.json", kMain);
        Write("timelines/a.json", kBranchA);
        Write("timelines/b.json", kBranchB);
        // The resource root is global, so the old one is kept for TearDown to restore before the
        // folder is deleted.
        previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(folder);
        // The track kinds, the conversation mixer and the sequencer command must be known before a
        // template is built or a line is shown, since the content files refer to them by name.
        RegisterStoryTrackKinds();
        ConversationMixerBehaviour::Install();
        RegisterSetTimelineActorCommand(engine::DialogueSystem::Shared().sequencer());
        // The end signal opens this panel, and tests take its opening as the sign that the episode
        // ended. A stub is enough, because nothing inside the panel is looked at.
        catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::GameCompletedPanel)), [] () -> engine::Object& {
            engine::Object& root = engine::Object::CreateTemplate("GameCompletedPanel");
            root.AddComponent<StubPanel>()._sortingLayer = 1;
            return root;
        });
        // These recorders are shared between tests, and later checks expect exact counts, such as
        // one haptic call and one logged event.
        engine::Haptics::Instance().Reset();
        engine::ProductAnalytics::Instance().Reset();
        engine::EventAnalytics::Instance().Reset();
    }
    void TearDown() override {
        // The dialogue system is shared as well, so a test that stops in the middle of a talk must
        // not leave it running for the next one.
        engine::DialogueSystem::Shared().StopConversation();
        engine::Resources::SetRoot(previousRoot);
        std::filesystem::remove_all(folder);
    }

    // Opening truncates, so writing the same name again replaces the file. The stream is a
    // temporary that closes at the end of the statement, so the text is on disk before the caller
    // goes on.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

    // The episode file `text` as the template of `name`.
    void RegisterFile(const std::string& name, const std::string& text) {
        Write(name + ".json", text);
        // The file is read when the catalogue runs the builder, not here, so a test may still
        // write other files after this call. The name is captured by value because the argument is
        // gone by then; the folder is reached through this, so the fixture must outlive the
        // template.
        catalogue.RegisterTemplate(TimelineKey(name), [this, name]() -> engine::Object& {
            const engine::ResourceFile file(folder, name + ".json");
            return BuildEpisodeTemplate(file.ReadJson(name + ".json"), file);
        });
    }

    // Ep01 then, by branch, Ep02 (A) or Ep02B (B); the drama is current at Ep01.
    void InstallBranchingDrama(int number = 1) {
        auto graph = std::make_shared<SceneDataGraph>();
        graph->AddNode<StartSceneNode>("start");
        SceneData first = Episode("Ep01");
        // The number is set apart from the name: thresholds such as episode 9 or 20 can be tried
        // while the same Ep01 file is played.
        first.episodeNumber = number;
        SceneData a = Episode("Ep02");
        SceneData b = Episode("Ep02B");
        // Both successors hang on the same output of Ep01, and plotBranch is what tells them
        // apart. Ep02 keeps the default; this one is marked B.
        b.plotBranch = PlotBranch::B;
        graph->AddNode<SceneDataNode>("Ep01", first);
        graph->AddNode<SceneDataNode>("Ep02", a);
        graph->AddNode<SceneDataNode>("Ep02B", b);
        // Connect takes references from FindNode, so the nodes have to be added under these names
        // first.
        graph->Connect(*graph->FindNode("start"), "_output", *graph->FindNode("Ep01"), "_input");
        graph->Connect(*graph->FindNode("Ep01"), "_output", *graph->FindNode("Ep02"), "_input");
        graph->Connect(*graph->FindNode("Ep01"), "_output", *graph->FindNode("Ep02B"), "_input");
        DramaObjectItem item;
        item.dramaName = kDrama;
        item.dramaNameTree = graph;
        DataManager::_allConfig.dramaObjectArray.deamaObjectArray.push_back(std::move(item));
        DataManager::_playerData.dramaName = kDrama;
        // Runs last, since it needs the drama in the configuration and its name in the player data
        // to settle on the current scene.
        SceneLoading::Init();
    }

    // Opens the loading screen and ticks until the episode has started.
    EpisodeController& Start() {
        SetUpSwitch();
        OpenLoading();
        EXPECT_TRUE(TickToClose());
        auto* controller = engine::Object::FindFirstOfType<EpisodeController>();
        if (controller == nullptr) {
            // If no episode appeared, the reason is most likely in the log, so its lines are
            // reported as failures. EXPECT is used in this function because ASSERT returns without
            // a value and cannot stand in one that returns a reference.
            for (const engine::LogLine& line : log.Lines()) ADD_FAILURE() << line.text;
        }
        EXPECT_NE(controller, nullptr);
        return *controller;
    }
    engine::PlayableDirector& Director(const std::string& name) {
        return *engine::Object::Find(name)->GetComponent<engine::PlayableDirector>();
    }
    // Ticks until `done` or `seconds` of game time have passed.
    template <class F>
    bool TickUntil(F done, float seconds = 10) {
        // The condition is tested before each tick, so nothing advances when it already holds. The
        // time limit is cut to whole ticks: 10 s at 1/16 s gives at most 160. The check after the
        // loop counts the last tick too.
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && !done(); ++i) Tick();
        return done();
    }
    std::vector<std::string> Designs() { return engine::ProductAnalytics::Instance().DesignEventIds(); }

    std::filesystem::path folder;
    std::filesystem::path previousRoot;
};

TEST_F(EpisodePlaybackTest, AnEpisodePlaysFromTheHandOffThroughAChoiceToTheEndOfItsBranch) {
    RegisterFile("Ep01", kEpisode);
    InstallBranchingDrama();
    EpisodeController& episode = Start();
    engine::DialogueSystem& dialogue = engine::DialogueSystem::Shared();
    SceneController& scene = *SceneController::I();
    EXPECT_EQ(episode.star, 2);
    EXPECT_EQ(episode.cash, 120);
    EXPECT_EQ(episode.epName, "Ep01");
    EXPECT_EQ(Director("Main").state(), engine::PlayState::Playing);
    EXPECT_EQ(Director("Branch A").state(), engine::PlayState::Stopped);

    // The conversation clip starts at 0.5 s, after the signal at 0 has chosen the chat UI, so the
    // first line must already appear there.
    ASSERT_TRUE(TickUntil([&] { return dialogue.IsShowingSubtitle(); }));
    EXPECT_EQ(dialogue.dialogueUI(), scene.chatAppUI.Get()) << "the signal at 0 switched the UI";
    EXPECT_EQ(dialogue.CurrentSubtitle()->text, "You're late.");
    EXPECT_EQ(dialogue.CurrentSubtitle()->speakerName(), "Leo");

    // The clip ends at 1 s while Leo still talks: the timeline holds there.
    Tick(24);
    EXPECT_EQ(Director("Main").state(), engine::PlayState::Paused);
    // The 24 ticks cover 1.5 s, well past the end of the clip, yet the time reads exactly 1.0: the
    // timeline is held at the clip's end and not at the tick that overshot it.
    EXPECT_DOUBLE_EQ(Director("Main").time(), 1.0);
    EXPECT_EQ(engine::Haptics::Instance().CallCount(engine::HapticPreset::LightImpact), 1) << "the cue at 1 s";
    EXPECT_EQ(ConversationMixerBehaviour::HeldCount(), 1u);

    // The first Continue moves from "You're late." to "Which way?", the second from there to the
    // responses.
    ASSERT_TRUE(dialogue.Continue());
    ASSERT_TRUE(dialogue.IsShowingSubtitle());
    ASSERT_TRUE(dialogue.Continue());
    ASSERT_TRUE(dialogue.IsShowingResponses());
    ASSERT_EQ(dialogue.CurrentResponses().size(), 2u);
    // Responses keep the order of the links, so index 1 is "Right.". Its line carries the sequence
    // that starts Branch B, and the tick below lets that director begin.
    ASSERT_TRUE(dialogue.ChooseResponse(dialogue.CurrentResponses()[1]));  // "Right." starts Branch B
    Tick();
    EXPECT_EQ(Director("Branch B").state(), engine::PlayState::Playing);
    EXPECT_EQ(Director("Branch A").state(), engine::PlayState::Stopped);
    ASSERT_TRUE(dialogue.Continue());  // past "Right."
    ASSERT_TRUE(dialogue.Continue());  // past "Then go.": the conversation ends
    EXPECT_FALSE(dialogue.IsConversationActive());
    // The hold is released on a tick and not inside Continue, so one must pass before Main plays
    // again.
    Tick();
    EXPECT_EQ(Director("Main").state(), engine::PlayState::Playing) << "the conversation's end lets it go on";

    // Branch B sends its end signal 1 s after it starts, so 3 s leave ample room. Main is then
    // still short of its cue at 2.5 s.
    ASSERT_TRUE(TickUntil([] { return UIManager::PanelIsOpen(PanelName::GameCompletedPanel); }, 3));
    const SceneDataNode* now = SceneLoading::GetCurrentlyScene();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->sceneData.episode, "Ep02B") << "the branch chosen decides the next episode";
    // The saved record has to move together with the graph, or a restart would return the player
    // to the old episode.
    EXPECT_EQ(DataManager::_playerData.GetDramaSchedul()->sceneData->episode, "Ep02B");
    EXPECT_FALSE(DataManager::_dontSaveData.isEndSceneNode) << "the drama goes on: it did not start over";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "切换场景，,B"));

    const std::vector<std::string> designs = Designs();
    // The ids are compared whole, so the spelling here must stay equal to what the game sends.
    EXPECT_NE(std::find(designs.begin(), designs.end(), "ProgressionDesign:Tessaron:Ep01:EpiodeContent:Start"),
              designs.end());
    EXPECT_NE(std::find(designs.begin(), designs.end(), "ProgressionDesign:Tessaron:Ep01:EpiodeContent:Complete"),
              designs.end());
    const engine::SdkCallLog& events = engine::EventAnalytics::Instance().Calls();
    ASSERT_EQ(events.Count("logEvent"), 1u);
    const engine::SdkCall& complete = events.Calls().back();
    EXPECT_EQ(complete.Text("name"), "Episode_Complete");
    // The parameters are read by position: the drama first, then the episode that was finished,
    // which is Ep01 although the current scene is already Ep02B.
    EXPECT_EQ(complete.fields["parameters"][0]["value"], "Tessaron");
    EXPECT_EQ(complete.fields["parameters"][1]["value"], "Ep01");

    // Main goes on to its end after the branch: its UI switch still comes, and no second end.
    Tick(32);
    EXPECT_EQ(dialogue.dialogueUI(), scene.dialogueUI.Get());
    EXPECT_EQ(SceneLoading::GetCurrentlyScene()->sceneData.episode, "Ep02B");
}

TEST_F(EpisodePlaybackTest, AHeldTimelineIsNeitherPausedNorResumedByTheGameOnlyByItsConversation) {
    RegisterFile("Ep01", kEpisode);
    InstallBranchingDrama();
    Start();
    engine::DialogueSystem& dialogue = engine::DialogueSystem::Shared();
    // Main pauses by itself here, when its clip runs out at 1 s with the talk still open.
    ASSERT_TRUE(TickUntil([&] { return Director("Main").state() == engine::PlayState::Paused; }));
    // A pause and resume from the settings would normally set a timeline playing again. One held
    // by its conversation has to sit out both messages, otherwise the story would run on under an
    // unfinished line.
    UIMessage::Invoke(UIMessageName::SettingPaused, nullptr);
    UIMessage::Invoke(UIMessageName::SettingPlaying, nullptr);
    Tick(4);
    EXPECT_EQ(Director("Main").state(), engine::PlayState::Paused) << "the game's resume must not cut the talk";
    // Stopping counts as an end of the talk, just like reaching the last line, so the hold is let
    // go on the next tick.
    dialogue.StopConversation();
    Tick();
    EXPECT_EQ(Director("Main").state(), engine::PlayState::Playing);
}

TEST_F(EpisodePlaybackTest, MusicFadesStepByTheFixedStep) {
    RegisterFile("Ep01", kEpisode);
    InstallBranchingDrama();
    EpisodeController& episode = Start();
    engine::AudioSource& music = episode.Audio()->source();
    EXPECT_TRUE(music.Loop());
    EXPECT_FLOAT_EQ(episode.audioVolume, 0.8f);
    music.Play();

    // Out and in over one second: eight steps of 1/16 s down, the same clip again, eight steps up.
    episode.audioFabeTime = 1;
    // Without a clip name the current one is kept. The one second is shared by both halves, so
    // each takes 0.5 s, or 8 ticks, and moves the volume by 0.8 / 8 = 0.1 per tick.
    episode.AudioFadeOutIn(std::nullopt);
    Tick(7);
    // 0.8 - 7 x 0.1 = 0.1. Repeated float steps gather rounding error, hence the tolerance.
    EXPECT_NEAR(music.Volume(), 0.1f, 1e-5);
    Tick();
    EXPECT_EQ(music.Clip(), "Theme");
    EXPECT_TRUE(music.IsPlaying()) << "restarted in the step that reached silence";
    // The eighth step down reaches 0 and the first step up follows within the same tick, so
    // silence is never seen from outside and seven more ticks reach 0.8.
    EXPECT_NEAR(music.Volume(), 0.1f, 1e-5) << "the fade-in starts in the same step";
    Tick(7);
    EXPECT_FLOAT_EQ(music.Volume(), 0.8f);
    EXPECT_FALSE(episode.isFadeIn);

    // A fade of no length ends at once (and a silent full volume never divides by zero).
    episode.audioFabeTime = 0;
    episode.AudioFadeOut();
    Tick();
    EXPECT_FLOAT_EQ(music.Volume(), 0.0f);
    EXPECT_FALSE(music.IsPlaying());
    // Naming a clip swaps it before the volume rises, and the rise ends at audioVolume, not at 1.
    episode.AudioFadeIn(std::string("Finale"));
    Tick();
    EXPECT_EQ(music.Clip(), "Finale");
    EXPECT_FLOAT_EQ(music.Volume(), 0.8f);
    // With a full volume of 0 there is no distance to fade, but the flag must still clear, or the
    // fade would stay active for good.
    episode.audioVolume = 0;
    episode.AudioFadeOut();
    Tick();
    EXPECT_FALSE(episode.isFadeOut);
}

// One row of the unlock table: the episode number, the two flags as the player brings them, and
// the flags expected once the episode has started.
struct UnlockCase {
    int episode;
    bool decoBefore, catBefore;
    bool decoAfter, catAfter;
};

// Takes its rows from the catalogue list below. The row for 25 with neither flag shows the limit
// of one: both thresholds are passed, but the house comes first and the cat has to wait for a
// later episode.
class Unlocks : public EpisodePlaybackTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(Unlocks, AnEpisodeUnlocksAtMostOneHomeFeature) {
    const UnlockCase c = GetParam();
    RegisterFile("Ep01", kEpisode);
    InstallBranchingDrama(c.episode);
    DataManager::_playerData.isUnlockDeco = c.decoBefore;
    DataManager::_playerData.isUnlockCat = c.catBefore;
    // Marks the gem gift as already given, so that its panel, which has no template in this test,
    // is not opened from episode 4 on.
    DataManager::_playerData.isGiftGem = true;
    Start();
    EXPECT_EQ(DataManager::_playerData.isUnlockDeco, c.decoAfter);
    EXPECT_EQ(DataManager::_playerData.isUnlockCat, c.catAfter);
}

// The catalogue's defaults: the house at 20, the cat at 21.
INSTANTIATE_TEST_SUITE_P(Catalogue, Unlocks,
                         ::testing::Values(UnlockCase{19, false, false, false, false},
                                           UnlockCase{20, false, false, true, false},
                                           UnlockCase{21, true, false, true, true},
                                           UnlockCase{25, false, false, true, false},
                                           UnlockCase{25, true, true, true, true}));

class UnlockGate : public EpisodePlaybackTest, public ::testing::WithParamInterface<int> {};

// The parameter is the episode number, 8 or 9, one on either side of the threshold.
TEST_P(UnlockGate, OpensFromEpisodeNineAfterAFifthOfASecond) {
    const int number = GetParam();
    RegisterFile("Ep01", kEpisode);
    catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::EpUnlockPanel)), []() -> engine::Object& {
        engine::Object& root = engine::Object::CreateTemplate("EpUnlockPanel");
        root.AddComponent<StubPanel>()._sortingLayer = 1;
        return root;
    });
    InstallBranchingDrama(number);
    // The flag is set for both numbers, so the episode number alone decides whether the gate
    // opens.
    DataManager::_dontSaveData.epUnlock = true;
    DataManager::_playerData.isGiftGem = true;
    Start();
    // Two ticks add 0.125 s, less than the 0.2 s delay; six more bring it to 0.5 s. The early
    // check would catch a gate that opens at once.
    Tick(2);
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::EpUnlockPanel));
    Tick(6);
    EXPECT_EQ(UIManager::PanelIsOpen(PanelName::EpUnlockPanel), number == 9);
}

INSTANTIATE_TEST_SUITE_P(Episodes, UnlockGate, ::testing::Values(8, 9));

class GemGift : public EpisodePlaybackTest, public ::testing::WithParamInterface<bool> {};

// The parameter says whether the gift was given before. The episode stays at 4, the first to offer
// it and well below the unlock gate at 9.
TEST_P(GemGift, OpensFromEpisodeFourUntilItWasGiven) {
    const bool given = GetParam();
    RegisterFile("Ep01", kEpisode);
    catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::GiftGemPanel)), []() -> engine::Object& {
        engine::Object& root = engine::Object::CreateTemplate("GiftGemPanel");
        root.AddComponent<StubPanel>()._sortingLayer = 1;
        return root;
    });
    InstallBranchingDrama(4);
    DataManager::_playerData.isGiftGem = given;
    Start();
    Tick(2);
    EXPECT_EQ(UIManager::PanelIsOpen(PanelName::GiftGemPanel), !given);
}

INSTANTIATE_TEST_SUITE_P(Given, GemGift, ::testing::Bool());

// Tries a saved name that exists, one that does not, and none at all.
class GroupSelection : public EpisodePlaybackTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GroupSelection, TheSavedGroupNamePlaysThatGroupAndAnUnknownOneFallsBackToTheFirstActive) {
    const std::string saved = GetParam();
    // The groups give a length and no timeline file, so they have nothing to play but still report
    // their state.
    RegisterFile("Ep01", R"({"name": "Ep01", "groups": [{"name": "Main", "duration": 5}, {"name": "Alt", "duration": 5}]})");
    InstallBranchingDrama();
    // The record is dereferenced, so this must come after the drama is installed, and before
    // Start, where the group is picked.
    DataManager::_playerData.GetDramaSchedul()->timelineName = saved;
    Start();
    const bool alt = saved == "Alt";
    // Comparing with alt checks both groups for each name: one plays and the other does not.
    // "Gone" and an empty name both end up on Main, the first group listed.
    EXPECT_EQ(Director("Alt").state() == engine::PlayState::Playing, alt);
    EXPECT_EQ(Director("Main").state() == engine::PlayState::Playing, !alt);
    // An unknown name is logged as an error, while an empty one is an ordinary state and falls
    // back quietly.
    EXPECT_EQ(log.Contains(LogLevel::Error, "no timeline group \"Gone\""), saved == "Gone");
}

INSTANTIATE_TEST_SUITE_P(Names, GroupSelection, ::testing::Values("Alt", "Gone", ""));

TEST_F(EpisodePlaybackTest, ActorsCamerasAndAnActorSwitchAreBuiltAndBound) {
    // Uses the json delimiter for the same reason as the other lines: the sequence ends in )"
    // inside the text.
    Write("lines2.json", R"json({"name": "Rebind", "actors": [{"id": 1, "name": "Leo"}],
      "conversations": [{"id": 1, "title": "Swap", "actor": 1, "conversant": 1, "entries": [
        {"id": 0, "links": [{"entry": 1}]},
        {"id": 1, "actor": 1, "text": "Watch her.", "sequence": "SetTimelineActor(Lead Switch, Mara)"}]}]})json");
    // Replaces the index written by SetUp, so the first entry is repeated beside the new one.
    Write("resources.json", R"({"Dialogue/PlayTest": "lines.json", "Dialogue/Rebind": "lines2.json"})");
    // The order of the tracks matters, because the bindings are checked by index: 0 is Leo's
    // animation, 1 the lead, 2 the camera shots. Two tracks may share the name Leo, as the kind
    // decides what is bound to them.
    Write("timelines/rebind.json", R"({"name": "R", "duration": 4, "tracks": [
      {"name": "Leo", "kind": "animation", "clips": [{"start": 0, "duration": 4, "animation": "Idle"}]},
      {"name": "Lead", "kind": "animation", "clips": [{"start": 0, "duration": 4, "animation": "Walk"}]},
      {"name": "Shots", "kind": "camera", "clips": [{"start": 0, "duration": 4, "camera": "Close"}]},
      {"name": "Leo", "kind": "conversation", "clips": [{"start": 0.5, "duration": 0.5, "conversation": "Swap"}]}]})");
    RegisterFile("Ep01", R"({"name": "Ep01", "dialogueDatabase": "Dialogue/Rebind", "actors": ["Leo", "Mara"],
      "cameras": [{"name": "Wide", "priority": 10}, {"name": "Close", "priority": 5}],
      "actorSwitches": [{"name": "Lead Switch", "trackName": "Lead", "timelines": ["Main"],
                         "actors": [{"actorName": "", "animator": "Mara"}]}],
      "groups": [{"name": "Main", "timeline": "timelines/rebind.json"}]})");
    InstallBranchingDrama();
    Start();
    engine::PlayableDirector& main = Director("Main");
    auto* leo = engine::Object::Find("Leo")->GetComponent<engine::Animator>();
    auto* mara = engine::Object::Find("Mara")->GetComponent<engine::Animator>();
    ASSERT_NE(leo, nullptr);
    ASSERT_NE(mara, nullptr);
    EXPECT_EQ(main.GetBinding(std::size_t{0}).Get(), leo) << "a track named like an actor drives its animator";
    // No actor is called Lead, so the track starts without a binding and waits for the switch to
    // supply one.
    EXPECT_FALSE(main.GetBinding(std::size_t{1}).Alive());
    // A camera track has no actor to look for; it is bound to the scene's shared camera blend.
    EXPECT_EQ(main.GetBinding(std::size_t{2}).Get(), SceneController::I()->cinemachineBlend.Get());
    ASSERT_TRUE(TickUntil([] { return engine::DialogueSystem::Shared().IsShowingSubtitle(); }));
    // Gives the sequence of the line just shown a tick to run before the binding is read.
    Tick();
    EXPECT_EQ(main.GetBinding(std::size_t{1}).Get(), mara) << "the line's sequence rebound the lead";
    EXPECT_EQ(engine::DialogueSystem::Shared().CurrentSubtitle()->speakerObject.Get(), engine::Object::Find("Leo"))
        << "the conversation track's actor speaks";
}

// Each case breaks one rule in an otherwise small file, and the fault is a piece of the message
// that must come with the refusal. Names have to be unique across actors, groups and cameras
// alike, because objects are found by name.
TEST_F(EpisodePlaybackTest, BadEpisodeFilesAreRefusedNamingTheFileAndTheFault) {
    struct Case {
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {R"({"name": "Ep01", "groups": [{"name": "Main", "timeline": "timelines/none.json"}]})", "timelines/none.json"},
        {R"({"name": "Ep01", "star": -2})", "\"star\" must be a whole number from 0 up"},
        {R"({"name": "Ep01", "groups": [{"name": "Main", "timeline": "timelines/main.json"}]})",
         "a conversation clip needs the episode's \"dialogueDatabase\""},
        {R"({"name": "Ep01", "dialogueDatabase": "Dialogue/PlayTest", "groups": [{"name": "Main", "timeline": "timelines/talk.json"}]})",
         "no conversation \"Nobody\" in PlayTest"},
        {R"({"name": "Ep01", "dialogueDatabase": "Dialogue/Missing"})", "Dialogue/Missing"},
        {R"({"name": "Ep01", "actors": ["Main"], "groups": [{"name": "Main", "duration": 1}]})", "two objects are named \"Main\""},
        {R"({"name": "Ep01", "music": {"clip": "Theme", "volume": 3}})", "music: \"volume\" must lie within 0..1"},
        {R"({"name": "Ep01", "actors": ["Leo"], "actorSwitches": [{"name": "S", "trackName": "Lead", "timelines": ["Nope"]}]})",
         "\"timelines\" must name directors of this episode"},
        {R"({"name": "Ep01", "actorSwitches": [{"name": "S", "trackName": "Lead", "actors": [{"animator": "Ghost"}]}]})",
         "\"animator\" must name an actor of this episode"},
        {R"({"name": "Ep01", "renderTexture": {"depth": 12}})", "renderTexture: \"depth\" must be 0, 16, 24 or 32"},
        {R"({"name": "Ep01", "renderTexture": {"antiAliasing": 3}})", "\"antiAliasing\" must be 1, 2, 4 or 8"},
        {R"({"name": "Ep01", "renderTexture": {"format": "RGBA"}})", "\"format\" must be one of Default, ARGB32"},
        {R"({"name": "Ep01", "renderTexture": {"filterMode": 1}})", "\"filterMode\" must be one of Point, Bilinear"},
        {R"({"name": "Ep01", "renderCameras": [{"name": "Eye"}]})", "\"renderCameras\" need the episode's \"renderTexture\""},
        {R"({"name": "Ep01", "renderTexture": {}, "renderCameras": [{"name": "Eye", "overlays": ["Close"]}]})",
         "\"overlays\" must name cameras of this episode"},
        {R"({"name": "Ep01", "cameras": [{"name": "Eye"}], "renderTexture": {}, "renderCameras": [{"name": "Eye"}]})",
         "two objects are named \"Eye\""},
    };
    // Written before the loop because one case points to it. The conversation "Nobody" does not
    // occur in lines.json, so the fault lies in the timeline while the episode file itself is well
    // formed.
    Write("timelines/talk.json", R"({"name": "T", "duration": 1, "tracks": [{"name": "Talk", "kind": "conversation",
        "clips": [{"start": 0, "duration": 1, "conversation": "Nobody"}]}]})");
    for (const Case& c : cases) {
        // Adds the file's text to a failure, since the cases share the same lines of test code.
        SCOPED_TRACE(c.text);
        // The same file is overwritten for each case and must be written before ResourceFile reads
        // it.
        Write("Bad.json", c.text);
        const engine::ResourceFile file(folder, "Bad.json");
        try {
            BuildEpisodeTemplate(file.ReadJson("Bad.json"), file);
            // Reached only when the builder throws nothing, which would mean a bad file was taken.
            // ContentError alone is caught, so another exception type fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace orvo::testing
