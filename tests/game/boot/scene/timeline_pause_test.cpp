// The timeline pause component: the pause arbitration's messages pause and resume a template's directors.
#include "tests/game/boot/scene/SceneFixture.h"

#include "game/core/GameSettingsTool.h"
#include "game/core/ui/UIMessage.h"

namespace orvo::testing {
namespace {

using engine::PlayableDirector;
using engine::PlayState;

// Drives the pause component through pause and resume messages and checks which directors stop and
// restart. A pause stops the directors that are playing and records them; a resume restarts the
// recorded ones and empties the record. While the limit is set a resume is held back, and the
// record stays until the limit is lifted. SetUp builds one playing, one already paused and one
// inactive director, and calls Init before any message is sent.
class TimelinePauseTest : public SceneTest {
protected:
    void SetUp() override {
        // Message handlers are shared by the whole process; starting from none makes the handler
        // counts in the tests exact.
        UIMessage::Reset();
        runtime.scenes().Register("Test", [this](engine::Scene&) {
            engine::Object& root = engine::Object::Create("Episode Root");
            timelines = &root.AddComponent<AllTimelineController>();
            playing = Director(root, "Playing");
            signalPaused = Director(root, "SignalPaused");
            engine::Object& hidden = engine::Object::Create("Hidden", &root);
            // The object is switched off before Init looks for directors, so its director must not
            // be collected.
            hidden.SetActive(false);
            inactive = &hidden.AddComponent<PlayableDirector>();
        });
        runtime.scenes().LoadScene("Test");
        // Init is called by hand, since this scene has no episode controller beside the component.
        timelines->Init();
        playing->Play();
        signalPaused->Play();
        signalPaused->Pause();  // as a timeline signal would
        Tick();
    }
    // Pause callers and message handlers are global state; a pause left over from one test would
    // leak into the next.
    void TearDown() override {
        GameSettingsTool::Reset();
        UIMessage::Reset();
    }

    static PlayableDirector* Director(engine::Object& parent, const std::string& name) {
        auto& director = engine::Object::Create(name, &parent).AddComponent<PlayableDirector>();
        // Ten seconds is far longer than any test here ticks (at most ten frames, 0.625 s), so no
        // director stops by reaching its end.
        director.duration = 10;
        return &director;
    }

    engine::Handle<AllTimelineController> timelines;
    engine::Handle<PlayableDirector> playing;
    engine::Handle<PlayableDirector> signalPaused;
    engine::Handle<PlayableDirector> inactive;
};

TEST_F(TimelinePauseTest, InitCollectsTheActiveDirectorsUnderTheRoot) {
    // The director paused by the signal counts as well: what matters is whether its object is
    // active, not whether it is playing.
    EXPECT_EQ(timelines->timelinesArray.size(), 2u) << "the director of an inactive child is left out";
    EXPECT_EQ(UIMessage::HandlerCount(UIMessageName::SettingPaused), 1u);
    EXPECT_EQ(UIMessage::HandlerCount(UIMessageName::SettingPlaying), 1u);
}

TEST_F(TimelinePauseTest, APauseHoldsOnlyThePlayingDirectorsAndTheResumeRestartsThem) {
    UIMessage::Invoke(UIMessageName::SettingPaused);
    EXPECT_EQ(playing->state(), PlayState::Paused);
    // The record holds the instance id of the director's object. The director that was already
    // paused is missing from it, and so the resume leaves that one alone.
    EXPECT_EQ(timelines->timelineGUID, (std::vector<int>{playing->object().instanceId()}));
    const double heldAt = playing->time();
    // Eight frames are half a second, enough for a director that was still running to show it.
    Tick(8);
    EXPECT_DOUBLE_EQ(playing->time(), heldAt);

    UIMessage::Invoke(UIMessageName::SettingPlaying);
    EXPECT_EQ(playing->state(), PlayState::Playing);
    EXPECT_EQ(signalPaused->state(), PlayState::Paused) << "the signal's pause outlives the game's";
    EXPECT_TRUE(timelines->timelineGUID.empty());
    Tick();
    EXPECT_GT(playing->time(), heldAt);
}

TEST_F(TimelinePauseTest, WhileLimitedAResumeKeepsTheRecordUntilTheLimitIsCleared) {
    UIMessage::Invoke(UIMessageName::SettingPaused);
    timelines->SetLimitPlayingTimeline(true);
    UIMessage::Invoke(UIMessageName::SettingPlaying);
    EXPECT_EQ(playing->state(), PlayState::Paused);
    // The record must survive the resume that was held back, or nothing would be left to restart
    // later.
    EXPECT_EQ(timelines->timelineGUID.size(), 1u);

    timelines->SetLimitPlayingTimeline(false);  // the closet's close
    timelines->PlayingTimeline(nullptr);
    EXPECT_EQ(playing->state(), PlayState::Playing);
}

// A signal lifts the limit a moment after setting it. A pause that began and ended inside the limit
// (the shop opened and closed over the last line of a conversation clip, where the director holds)
// had its resume swallowed: the lift carries it out. A pause still up when the limit lifts keeps the
// directors until its own resume.
TEST_F(TimelinePauseTest, LiftingTheLimitResumesWhatAResumeInsideItLeftPaused) {
    // Clears earlier pause callers, so the shop is the only one holding the game paused.
    GameSettingsTool::Reset();
    GameSettingsTool::Play();
    timelines->SetLimitPlayingTimeline(true);
    // This goes through the pause arbitration instead of sending the message directly, because
    // lifting the limit depends on whether the game is still paused.
    GameSettingsTool::Pause(PauseCaller::ShopPanel);
    ASSERT_EQ(playing->state(), PlayState::Paused);
    GameSettingsTool::Resume(PauseCaller::ShopPanel);
    EXPECT_EQ(playing->state(), PlayState::Paused) << "the limit holds the resume back";

    // No new resume is sent here; lifting the limit alone restarts the director.
    timelines->SetLimitPlayingTimeline(false);
    EXPECT_EQ(playing->state(), PlayState::Playing);
    EXPECT_EQ(signalPaused->state(), PlayState::Paused) << "a signal's pause is not the game's to undo";
    EXPECT_TRUE(timelines->timelineGUID.empty());

    // The same steps in another order: now the limit lifts between the pause and its resume, so
    // the lift must not restart anything.
    timelines->SetLimitPlayingTimeline(true);
    GameSettingsTool::Pause(PauseCaller::Setting);
    timelines->SetLimitPlayingTimeline(false);
    EXPECT_EQ(playing->state(), PlayState::Paused) << "the game is still paused by the pause menu";
    GameSettingsTool::Resume(PauseCaller::Setting);
    EXPECT_EQ(playing->state(), PlayState::Playing);
}

TEST_F(TimelinePauseTest, DestroyingTheTemplateUnsubscribes) {
    // Handlers left behind would call into a destroyed component at the next pause.
    engine::Object::Destroy(timelines->object());
    Tick();
    EXPECT_EQ(UIMessage::HandlerCount(UIMessageName::SettingPaused), 0u);
    EXPECT_EQ(UIMessage::HandlerCount(UIMessageName::SettingPlaying), 0u);
}

TEST_F(TimelinePauseTest, TheEpisodeTemplateInitialisesItsPauseComponentWhenCreated) {
    RegisterEpisode("Ep01");
    // Drops the handlers of the component from SetUp, so the single handler counted at the end
    // belongs to the new episode. RegisterEpisode has only stored a template so far and created
    // nothing.
    UIMessage::Reset();
    bool ready = false;
    // The listener has to be in place before the instantiation, because the event fires while the
    // episode is being created.
    LoadingCallback::LoadingEpisodeEnd.AddListener([&] { ready = true; });
    auto load = catalogue.InstantiateAsync(TimelineKey("Ep01"));
    Tick(2);
    ASSERT_TRUE(load->result());
    EXPECT_TRUE(ready);
    // By now the episode has also supplied the call that starts it.
    EXPECT_TRUE(static_cast<bool>(LoadingCallback::EpisodePlay));
    auto* component = load->result()->GetComponent<AllTimelineController>();
    ASSERT_NE(component, nullptr);
    // The registered template has a single director, "Main".
    EXPECT_EQ(component->timelinesArray.size(), 1u);
    EXPECT_EQ(UIMessage::HandlerCount(UIMessageName::SettingPaused), 1u);
}

}  // namespace
}  // namespace orvo::testing
