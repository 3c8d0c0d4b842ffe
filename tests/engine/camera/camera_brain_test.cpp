// Which virtual camera the brain shows: priority among the live ones, ties to the latest change, and
// the override of timeline camera tracks.
#include "tests/engine/camera/CameraFixture.h"

#include "engine/core/Log.h"
#include "engine/timeline/TrackTypeRegistry.h"
#include "engine/assets/ContentError.h"

#include <string>

namespace engine::testing {
namespace {

// Checks which virtual camera the brain shows when cameras compete by priority and latest change,
// and when timeline shots override them. The timeline tests bind a camera track to the brain, play
// the director and tick it by 0.25 s to put the play head before, inside and past a clip; a shot
// has to give the choice back when it ends. The last tests cover what a camera clip must hold and
// which binding target a track kind reports.
TEST_F(CameraTest, TheHighestPriorityLiveCameraIsShownAndTiesGoToTheLatestChange) {
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr) << "no virtual camera yet";
    VirtualCamera& wide = Virtual("Wide", 10);
    VirtualCamera& close = Virtual("Close", 20);
    EXPECT_EQ(Shown(), "Close");
    EXPECT_TRUE(brain->IsLive(close));
    EXPECT_FALSE(brain->IsLive(wide));

    wide.SetPriority(20);
    EXPECT_EQ(Shown(), "Wide") << "raised to the rival's priority: changed last";
    close.SetPriority(20);
    EXPECT_EQ(Shown(), "Close") << "setting the same priority again counts as a change";

    close.object().SetActive(false);
    EXPECT_EQ(Shown(), "Wide") << "an inactive camera is not live";
    close.object().SetActive(true);
    EXPECT_EQ(Shown(), "Close") << "going live is a change too";

    close.SetEnabled(false);
    EXPECT_EQ(Shown(), "Wide");
    // Close is on top again once re-enabled, so only its destruction can explain Wide showing
    // next. The tick lets the pending destruction run.
    close.SetEnabled(true);
    Object::Destroy(close.object());
    Tick();
    EXPECT_EQ(Shown(), "Wide") << "a destroyed camera is gone";
    wide.SetPriority(-5);
    EXPECT_EQ(Shown(), "Wide") << "the only live camera shows whatever its priority";
}

TEST_F(CameraTest, ACameraTrackShowsItsClipsCameraWhileThePlayHeadIsInsideTheClip) {
    // With 100 against 1, and Close inactive as well, only the track can bring Close up.
    Virtual("Wide", 100);
    VirtualCamera& close = Virtual("Close", 1);
    close.object().SetActive(false);  // a shot's camera need not be live
    Use(R"({"duration": 4, "tracks": [{"name": "Shots", "kind": "camera",
            "clips": [{"start": 1, "duration": 1, "camera": "Close"}]}]})");
    director->SetBinding("Shots", brain.Get());
    director->Play();
    Tick(2);  // 0.5 s
    EXPECT_EQ(Shown(), "Wide");
    EXPECT_FALSE(brain->HasCameraOverride());
    // The start belongs to the clip: at exactly 1.0 s the shot is on, while at 2.0 s, start plus
    // duration, it is already off.
    Tick(2);  // 1.0 s
    EXPECT_EQ(Shown(), "Close");
    EXPECT_TRUE(brain->HasCameraOverride());

    director->Pause();
    // Eight ticks are 2 s, enough to run past the clip's end at 2.0 s if the play head still
    // moved.
    Tick(8);
    EXPECT_EQ(Shown(), "Close") << "a pause holds the shot";
    director->Resume();
    Tick(4);  // 2.0 s: the clip has ended
    EXPECT_EQ(Shown(), "Wide");

    director->Stop();
    // Play goes on from the time set here: the tick reaches 1.75 s, inside the clip.
    director->SetTime(1.5);
    director->Play();
    Tick();
    EXPECT_EQ(Shown(), "Close");
    // No tick follows, so the stop itself has to release the override.
    director->Stop();
    EXPECT_EQ(Shown(), "Wide") << "a stop ends the shot";
}

TEST_F(CameraTest, TheLaterOfTwoShotsWinsAndADestroyedDirectorLeavesNoShotBehind) {
    Virtual("Wide", 100);
    Virtual("Close", 1);
    Virtual("Top", 1);
    // A covers 0 to 3 s and B 1 to 2 s, so 1.25 s lies in both and 2.25 s in A alone.
    Use(R"({"duration": 4, "tracks": [
        {"name": "A", "kind": "camera", "clips": [{"start": 0, "duration": 3, "camera": "Close"}]},
        {"name": "B", "kind": "camera", "clips": [{"start": 1, "duration": 1, "camera": "Top"}]}]})");
    EXPECT_EQ(director->SetBinding("A", brain.Get()), 1u);
    director->SetBinding("B", &brain->object());  // the brain's object works as well
    director->Play();
    Tick();
    EXPECT_EQ(Shown(), "Close");
    Tick(4);  // 1.25 s
    EXPECT_EQ(Shown(), "Top");
    Tick(4);  // 2.25 s
    EXPECT_EQ(Shown(), "Close") << "back to the shot still running";

    // At 2.25 s A's shot still has 0.75 s to run, so the override is held when the director goes.
    Object::Destroy(director->object());
    Tick();
    EXPECT_EQ(Shown(), "Wide");
    EXPECT_FALSE(brain->HasCameraOverride());
}

TEST_F(CameraTest, AShotOfAMissingCameraWarnsAndLeavesTheBrainsChoice) {
    Virtual("Wide", 10);
    Use(R"({"name": "Ep01", "duration": 2, "tracks": [{"name": "Shots", "kind": "camera",
            "clips": [{"start": 0, "duration": 2, "camera": "Nowhere"}]}]})");
    director->SetBinding("Shots", brain.Get());
    LogCapture log;
    director->Play();
    // Three ticks inside the clip would give three warnings if the lookup were repeated each
    // frame.
    Tick(3);
    EXPECT_EQ(Shown(), "Wide");
    EXPECT_EQ(log.Count(LogLevel::Warning, "'Nowhere'"), 1u) << "looked up once, at the clip's start";
}

TEST_F(CameraTest, ACameraClipNeedsACameraName) {
    for (const char* clip : {R"({"start": 0, "duration": 1})", R"({"start": 0, "duration": 1, "camera": ""})",
                             R"({"start": 0, "duration": 1, "camera": 3})"}) {
        const std::string text = std::string(R"({"duration": 1, "tracks": [{"name": "S", "kind": "camera", "clips": [)") +
                                 clip + "]}]}";
        EXPECT_THROW(TimelineAsset::FromJson(json::Json::parse(text), "t.json"), ContentError) << clip;
    }
    EXPECT_THROW(TrackTypeRegistry::Register("camera", {[](const TimelineClip&) { return std::make_unique<ClipBehaviour>(); }}),
                 std::invalid_argument)
        << "a built-in kind";
}

TEST(TrackTargetTest, EveryKindTellsWhatItsBindingShouldBe) {
    TrackTypeRegistry::Register("Prompt", {[](const TimelineClip&) { return std::make_unique<ClipBehaviour>(); }});
    // The two empty braces leave the middle fields at their defaults to reach the target. Prompt
    // gives no target and reports None.
    TrackTypeRegistry::Register("Puppet", {[](const TimelineClip&) { return std::make_unique<ClipBehaviour>(); },
                                           {},
                                           {},
                                           TrackTarget::Animator});
    const TimelineAsset asset = TimelineAsset::FromJson(json::Json::parse(R"({"duration": 1, "tracks": [
        {"name": "a", "kind": "activation"}, {"name": "b", "kind": "animation"}, {"name": "c", "kind": "audio"},
        {"name": "d", "kind": "signal"}, {"name": "e", "kind": "conversation"}, {"name": "f", "kind": "camera"},
        {"name": "g", "kind": "Prompt"}, {"name": "h", "kind": "Puppet"}]})"), "t.json");
    const TrackTarget expected[] = {TrackTarget::Object, TrackTarget::Animator,    TrackTarget::None,
                                    TrackTarget::SignalReceiver, TrackTarget::Object, TrackTarget::CameraBrain,
                                    TrackTarget::None, TrackTarget::Animator};
    // Stops the test on a mismatch, as the loop could otherwise read past the end of expected.
    ASSERT_EQ(asset.tracks.size(), std::size(expected));
    for (std::size_t i = 0; i < asset.tracks.size(); ++i) {
        EXPECT_EQ(TrackTargetOf(asset.tracks[i]), expected[i]) << asset.tracks[i].kindName;
    }
    // The registry is static, so kinds left in it would still be there for later tests in the
    // process.
    TrackTypeRegistry::Unregister("Prompt");
    TrackTypeRegistry::Unregister("Puppet");
}

}  // namespace
}  // namespace engine::testing
