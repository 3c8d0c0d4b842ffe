// Animation tracks drive a bound Animator: the clip and its local time while inside, idle after, a pause
// holding the pose, shared animators handed from clip to clip, and a rebinding inside a clip.
#include "tests/engine/camera/CameraFixture.h"

#include "engine/animation/Animator.h"

namespace engine::testing {
namespace {

using AnimationTrackTest = CameraTest;

TEST_F(AnimationTrackTest, ABoundAnimatorPlaysTheClipUnderThePlayHead) {
    auto& anna = Object::Create("Anna").AddComponent<Animator>();
    Use(R"({"duration": 4, "tracks": [{"name": "Actor", "kind": "animation", "clips": [
        {"start": 0.5, "duration": 1, "animation": "Wave"}, {"start": 1.5, "duration": 1, "animation": "Nod"}]}]})");
    director->SetBinding("Actor", &anna);
    director->Play();
    Tick();  // 0.25
    EXPECT_FALSE(anna.IsPlaying());
    Tick(2);  // 0.75
    EXPECT_EQ(anna.clip, "Wave");
    EXPECT_DOUBLE_EQ(anna.localTime, 0.25);
    director->Pause();
    Tick(3);
    EXPECT_EQ(anna.clip, "Wave") << "a pause holds the pose";
    EXPECT_DOUBLE_EQ(anna.localTime, 0.25);
    director->Resume();
    Tick(4);  // 1.75: the next clip follows at once
    EXPECT_EQ(anna.clip, "Nod");
    EXPECT_DOUBLE_EQ(anna.localTime, 0.25);
    Tick(4);  // 2.75
    EXPECT_FALSE(anna.IsPlaying()) << "past the last clip";
    EXPECT_DOUBLE_EQ(anna.localTime, 0);

    director->Stop();
    director->SetTime(1);
    director->Play();
    Tick();
    EXPECT_EQ(anna.clip, "Wave");
    director->Stop();
    EXPECT_FALSE(anna.IsPlaying()) << "a stop leaves the animator idle";
}

TEST_F(AnimationTrackTest, TracksSharingAnAnimatorHandItOverAndARebindingMovesTheClip) {
    auto& anna = Object::Create("Anna").AddComponent<Animator>();
    auto& leo = Object::Create("Leo").AddComponent<Animator>();
    Use(R"({"duration": 4, "tracks": [
        {"name": "Actor", "kind": "animation", "clips": [{"start": 0.5, "duration": 2, "animation": "Nod"}]},
        {"name": "Actor", "kind": "animation", "clips": [{"start": 0, "duration": 1, "animation": "Wave"}]}]})");
    director->SetBinding("Actor", &anna);
    director->Play();
    Tick(3);  // 0.75: both inside, the later track wrote last
    EXPECT_EQ(anna.clip, "Wave");
    Tick();  // 1.0: Wave ends after Nod took the animator back, so Nod keeps it
    EXPECT_EQ(anna.clip, "Nod");
    EXPECT_DOUBLE_EQ(anna.localTime, 0.5);

    director->SetBinding(std::size_t{0}, &leo);
    Tick();
    EXPECT_FALSE(anna.IsPlaying()) << "let go by the rebound clip";
    EXPECT_EQ(leo.clip, "Nod");
    EXPECT_DOUBLE_EQ(leo.localTime, 0.75);
}

TEST_F(AnimationTrackTest, AnObjectBindingOnlyRecordsTheClip) {
    Object& actor = Object::Create("Actor");
    auto& animator = actor.AddComponent<Animator>();
    Use(R"({"duration": 2, "tracks": [{"name": "Actor", "kind": "animation",
            "clips": [{"start": 0, "duration": 2, "animation": "Wave"}]}]})");
    director->SetBinding("Actor", &actor);
    director->Play();
    Tick();
    ASSERT_NE(director->ActiveClip(0), nullptr);
    EXPECT_EQ(director->ActiveClip(0)->settings["animation"], "Wave");
    EXPECT_FALSE(animator.IsPlaying()) << "only an animator binding is driven";
}

}  // namespace
}  // namespace engine::testing
