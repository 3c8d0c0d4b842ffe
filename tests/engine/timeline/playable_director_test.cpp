// The director's play head on game time, its states and its stopped event.
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/timeline/PlayableDirector.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Runs one scene with one director in a real runtime, so the play head moves through the same
// frame loop a game uses.
class DirectorTest : public ::testing::Test {
protected:
    // A quarter second is exact in binary floating point, so four frames add up to exactly the
    // duration of 1 and the time checks see no drift.
    static constexpr float kFrame = 0.25f;
    DirectorTest() {
        // LoadScene below runs this builder, which is what fills director, so the registration has
        // to come first.
        runtime.scenes().Register("Test", [this](Scene&) {
            director = &Object::Create("Director").AddComponent<PlayableDirector>();
            director->duration = 1.0;
            director->stopped.AddListener([this](PlayableDirector&) { ++stops; });
        });
        runtime.scenes().LoadScene("Test");
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Tick(kFrame);
    }
    Runtime runtime;
    Handle<PlayableDirector> director;
    int stops = 0;
};

TEST_F(DirectorTest, ThePlayHeadFollowsGameTimeAndHoldsWhilePausedOrFrozen) {
    director->Play();
    Tick();
    EXPECT_DOUBLE_EQ(director->time(), 0.25);
    director->Pause();
    Tick(2);
    EXPECT_DOUBLE_EQ(director->time(), 0.25);
    EXPECT_EQ(director->state(), PlayState::Paused);
    director->Resume();
    // With scale 0 the director is playing again but game time does not advance, so two frames
    // leave it at 0.25.
    runtime.time().SetTimeScale(0);
    Tick(2);
    EXPECT_DOUBLE_EQ(director->time(), 0.25) << "a frozen game freezes the timeline";
    runtime.time().SetTimeScale(1);
    Tick();
    EXPECT_DOUBLE_EQ(director->time(), 0.5);
    director->Play();  // already playing: nothing restarts
    EXPECT_DOUBLE_EQ(director->time(), 0.5);
}

TEST_F(DirectorTest, ReachingTheEndStopsItOnceAndPlayStartsOver) {
    director->Play();
    // 4 x 0.25 reaches the duration of 1, and the stop puts the play head back to 0.
    Tick(4);
    EXPECT_EQ(director->state(), PlayState::Stopped);
    EXPECT_DOUBLE_EQ(director->time(), 0);
    EXPECT_EQ(stops, 1);
    Tick(2);
    EXPECT_EQ(stops, 1);
    director->Play();
    Tick();
    EXPECT_DOUBLE_EQ(director->time(), 0.25);
}

TEST_F(DirectorTest, ResumeOnlyLeavesAPause) {
    // Never played, so there is no pause to leave; after the Stop below the same holds.
    director->Resume();
    EXPECT_EQ(director->state(), PlayState::Stopped);
    director->Play();
    director->Stop();
    EXPECT_EQ(stops, 1);
    director->Resume();
    EXPECT_EQ(director->state(), PlayState::Stopped);
}

TEST_F(DirectorTest, ADestroyedDirectorLeavesTheRunner) {
    director->Play();
    Object::Destroy(director->object());
    Tick(2);  // would touch freed memory under the sanitizer if it stayed
    EXPECT_FALSE(director.Alive());
}

}  // namespace
}  // namespace engine
