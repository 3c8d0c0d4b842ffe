/*
 * Exercises the arbitration between several callers that pause and resume one game, each under its
 * own key. A table of step sequences is run against GameSettingsTool, and after each step the time
 * scale, messages, audio, haptics and flags are compared together. The game thaws when the last
 * raised key is lowered, and an ad also silences sound and haptics while it holds its key.
 * GameSettingsTool, the stored data, the messages, audio and haptics are process-wide, so they are
 * reset before each sequence.
 */
#include "game/core/GameSettingsTool.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/device/Audio.h"
#include "engine/device/Haptics.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIMessage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using orvo::DataManager;
using orvo::GameSettingsTool;
using orvo::PauseCaller;
using orvo::UIMessage;
using orvo::UIMessageName;
using Flags = std::map<PauseCaller, bool>;

enum class Op {
    Pause,
    Resume,
    Play,
    ExternalScale0,  // another part of the system (the social SDK's overlay) sets the time scale
    ExternalScale1,
};

// The state after a step.
struct Expect {
    float timeScale;
    int settingPaused;   // SettingPaused messages so far
    int settingPlaying;  // SettingPlaying messages so far
    bool audioPaused;    // the engine's global audio pause
    bool hapticsOn;      // the haptics switch
    Flags pauseStatus;
    bool isPause;
};

// One action and the whole state expected after it. Message counts run on from the start of the
// sequence, so a step that sends nothing repeats the numbers before it.
struct Step {
    Op op;
    PauseCaller key;
    Expect expect;
};

// The two switches are the player's settings, applied before the first step.
struct Sequence {
    const char* name;
    bool isAudible;
    bool isVibrate;
    std::vector<Step> steps;
};

class PauseArbitration : public ::testing::Test {
protected:
    void SetUp() override { Begin(); }
    void TearDown() override { Fresh(); }

    // A fresh process with the two messages counted and the game running.
    void Begin() {
        // Runs again for each sequence of the table, on the same runtime. Dropping the old message
        // handlers here keeps one message from being counted twice.
        Fresh();
        paused = playing = 0;
        // The resets above do not include the runtime's clock, so a scale of 0 left by an earlier
        // sequence is undone here.
        runtime.time().SetTimeScale(1);
        // The address of each counter serves as its handler's key, which keeps the two keys
        // distinct.
        UIMessage::Add(UIMessageName::SettingPaused, UIMessage::Handler::Keyed(&paused, [this](auto*) { ++paused; }));
        UIMessage::Add(UIMessageName::SettingPlaying,
                       UIMessage::Handler::Keyed(&playing, [this](auto*) { ++playing; }));
    }
    // Static, as it touches process-wide state alone; the counters and the clock are left to
    // Begin.
    static void Fresh() {
        GameSettingsTool::Reset();
        DataManager::Reset();
        UIMessage::Reset();
        engine::Audio::Instance().Reset();
        engine::Haptics::Instance().Reset();
    }

    // The player's switches as stored, applied to the engine as the start-up does.
    void Settings(bool isAudible, bool isVibrate) {
        // The stored switches and the engine are set together, so a sequence does not start with
        // the two disagreeing.
        DataManager::_gameData.isAudible = isAudible;
        DataManager::_gameData.isVibrate = isVibrate;
        GameSettingsTool::AudioEnabled(isAudible);
        GameSettingsTool::VibrateEnabled(isVibrate);
    }

    // The external steps write the time scale directly, without GameSettingsTool being told, so
    // its flags and its messages do not change at that moment.
    void Run(const Step& step) {
        switch (step.op) {
            case Op::Pause: GameSettingsTool::Pause(step.key); break;
            case Op::Resume: GameSettingsTool::Resume(step.key); break;
            case Op::Play: GameSettingsTool::Play(); break;
            case Op::ExternalScale0: runtime.time().SetTimeScale(0); break;
            case Op::ExternalScale1: runtime.time().SetTimeScale(1); break;
        }
    }

    void Check(const Expect& e) {
        EXPECT_EQ(runtime.time().timeScale(), e.timeScale);
        EXPECT_EQ(paused, e.settingPaused);
        EXPECT_EQ(playing, e.settingPlaying);
        EXPECT_EQ(engine::Audio::Instance().Paused(), e.audioPaused);
        EXPECT_EQ(engine::Haptics::Instance().IsActive(), e.hapticsOn);
        // The whole map is compared, so a lowered flag is not the same as a missing one: {AD,
        // false} stays in the map while another key is raised, and the map is emptied by the
        // resume that thaws the game.
        EXPECT_EQ(GameSettingsTool::pauseStatus, e.pauseStatus);
        // Not the same as a time scale of 0. It is also true when an outsider set the scale back
        // to 1 while the shop still holds its key, and when the game is frozen from outside with
        // no key raised.
        EXPECT_EQ(GameSettingsTool::isPause, e.isPause);
    }

    engine::Runtime runtime;
    int paused = 0;
    int playing = 0;
};

constexpr PauseCaller kShop = PauseCaller::ShopPanel;
constexpr PauseCaller kAD = PauseCaller::AD;
constexpr PauseCaller kRewards = PauseCaller::Rewards;
constexpr PauseCaller kAny = PauseCaller::Setting;  // unused by Play and the external steps

// SettingPaused is expected from a request that finds the game running; one that finds it frozen
// adds its flag silently. In the first sequence the shop sends it and the ad does not, so the
// count stays 1 until the shop's resume sends the single SettingPlaying.
TEST_F(PauseArbitration, RequestSequences) {
    const Sequence sequences[] = {
        {"shop, ad, ad ends, shop ends: frozen until the last key, sound back with the ad's end",
         true,
         true,
         {
             {Op::Pause, kShop, {0, 1, 0, false, true, {{kShop, true}}, true}},
             {Op::Pause, kAD, {0, 1, 0, true, false, {{kShop, true}, {kAD, true}}, true}},
             {Op::Resume, kAD, {0, 1, 0, false, true, {{kShop, true}, {kAD, false}}, true}},
             {Op::Resume, kShop, {1, 1, 1, false, true, {}, false}},
         }},
        {"the same with sound off: the audio pause the player chose is never touched",
         false,
         true,
         {
             {Op::Pause, kShop, {0, 1, 0, true, true, {{kShop, true}}, true}},
             {Op::Pause, kAD, {0, 1, 0, true, false, {{kShop, true}, {kAD, true}}, true}},
             {Op::Resume, kAD, {0, 1, 0, true, true, {{kShop, true}, {kAD, false}}, true}},
             {Op::Resume, kShop, {1, 1, 1, true, true, {}, false}},
         }},
        {"an ad with haptics off leaves the haptics switch off",
         true,
         false,
         {
             {Op::Pause, kAD, {0, 1, 0, true, false, {{kAD, true}}, true}},
             {Op::Resume, kAD, {1, 1, 1, false, false, {}, false}},
         }},
        {"a second requester only raises its flag; lowering it keeps the game frozen",
         true,
         true,
         {
             {Op::Pause, kShop, {0, 1, 0, false, true, {{kShop, true}}, true}},
             {Op::Pause, kRewards, {0, 1, 0, false, true, {{kShop, true}, {kRewards, true}}, true}},
             {Op::Resume, kRewards, {0, 1, 0, false, true, {{kShop, true}, {kRewards, false}}, true}},
             {Op::Resume, kShop, {1, 1, 1, false, true, {}, false}},
         }},
        {"resuming a key that never paused while the game runs changes nothing visible",
         true,
         true,
         {
             {Op::Resume, PauseCaller::Net, {1, 0, 0, false, true, {}, false}},
         }},
        {"resuming a key that never paused while the game is frozen by someone else resumes it",
         true,
         true,
         {
             {Op::ExternalScale0, kAny, {0, 0, 0, false, true, {}, true}},
             {Op::Resume, PauseCaller::Net, {1, 0, 1, false, true, {}, false}},
         }},
        {"Play forces the resume over every requester and gives the ad's sound back",
         true,
         true,
         {
             {Op::Pause, kShop, {0, 1, 0, false, true, {{kShop, true}}, true}},
             {Op::Pause, kAD, {0, 1, 0, true, false, {{kShop, true}, {kAD, true}}, true}},
             {Op::Play, kAny, {1, 1, 1, false, true, {}, false}},
             {Op::Resume, kShop, {1, 1, 1, false, true, {}, false}},
             {Op::Play, kAny, {1, 1, 1, false, true, {}, false}},
         }},
        {"a freeze by someone else before the first request sends no SettingPaused",
         true,
         true,
         {
             {Op::ExternalScale0, kAny, {0, 0, 0, false, true, {}, true}},
             {Op::Pause, kShop, {0, 0, 0, false, true, {{kShop, true}}, true}},
             {Op::Resume, kShop, {1, 0, 1, false, true, {}, false}},
         }},
        {"the game shown again by someone else while a requester holds it: the final resume still "
         "sends SettingPlaying",
         true,
         true,
         {
             {Op::Pause, kShop, {0, 1, 0, false, true, {{kShop, true}}, true}},
             {Op::ExternalScale1, kAny, {1, 1, 0, false, true, {{kShop, true}}, true}},
             {Op::Resume, kShop, {1, 1, 1, false, true, {}, false}},
         }},
    };
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        // SetUp has already done this for the first sequence; the others need it to lose the flags
        // and counts of the one before.
        Begin();
        Settings(sequence.isAudible, sequence.isVibrate);
        for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
            // Steps are counted from 1 in the failure text, together with the sequence name.
            SCOPED_TRACE("step " + std::to_string(i + 1));
            Run(sequence.steps[i]);
            Check(sequence.steps[i].expect);
        }
    }
}

// The half second spent frozen is not made up later: after the resume game time moves from 0 to
// 0.5, not to 1. The value 0.5 is exact in binary, so plain equality is enough.
TEST_F(PauseArbitration, FreezingStopsGameTimeButNotRealTime) {
    GameSettingsTool::Pause(PauseCaller::Setting);
    runtime.Tick(0.5f);
    EXPECT_EQ(runtime.time().time(), 0.0);
    EXPECT_EQ(runtime.time().unscaledTime(), 0.5);
    GameSettingsTool::Resume(PauseCaller::Setting);
    runtime.Tick(0.5f);
    EXPECT_EQ(runtime.time().time(), 0.5);
}

TEST_F(PauseArbitration, TheDialogueEngineIsPausedWithTheGameAndOnlyWhenTheSeamIsSet) {
    GameSettingsTool::Pause(kShop);  // no seam yet: nothing to call, nothing breaks
    GameSettingsTool::Resume(kShop);

    std::vector<bool> calls;
    // The hook gets true for a pause and false for a resume.
    GameSettingsTool::pauseDialogue = [&calls](bool isPaused) { calls.push_back(isPaused); };
    GameSettingsTool::Pause(kShop);
    GameSettingsTool::Pause(kAD);
    GameSettingsTool::Resume(kAD);
    // Three calls, one notification: the ad's pause and resume fall inside the shop's, so they do
    // not reach the dialogue engine.
    EXPECT_EQ(calls, std::vector<bool>{true});
    // Shown again by the social SDK meanwhile: the conversation must not stay paused.
    runtime.time().SetTimeScale(1);
    // The scale is already 1 here, so the resume must go by the raised key and not by the clock,
    // or the hook would miss its false.
    GameSettingsTool::Resume(kShop);
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}

// The two switches run opposite ways: sound enabled means the audio pause is off, while vibration
// enabled means haptics are on.
TEST_F(PauseArbitration, ThePlayersSwitchesDriveTheEngineDirectly) {
    struct Case {
        bool value;
        bool audioPaused;
        bool hapticsOn;
    };
    // Off comes first, so the second case has to undo a changed state and cannot pass on the
    // defaults.
    for (const Case c : {Case{false, true, false}, Case{true, false, true}}) {
        GameSettingsTool::AudioEnabled(c.value);
        GameSettingsTool::VibrateEnabled(c.value);
        EXPECT_EQ(engine::Audio::Instance().Paused(), c.audioPaused);
        EXPECT_EQ(engine::Haptics::Instance().IsActive(), c.hapticsOn);
    }
}

}  // namespace
