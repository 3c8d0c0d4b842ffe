// Frames of a timeline that drives an animator and holds a camera shot do not allocate.
#include "tests/engine/camera/CameraFixture.h"
#include "tests/support/AllocationCounter.h"

#include "engine/animation/Animator.h"

namespace engine::testing {
namespace {

using CameraAllocationTest = CameraTest;

// Starts a long animation clip and a camera shot together, lets them settle for a second, then
// compares the allocation counter around a hundred ticks that stay inside both clips.
TEST_F(CameraAllocationTest, DrivingAnAnimatorAndHoldingAShotDoNotAllocate) {
    auto& anna = Object::Create("Anna").AddComponent<Animator>();
    Virtual("Wide", 10);
    Virtual("Close", 1);
    Use(R"({"duration": 100, "tracks": [
        {"name": "Actor", "kind": "animation", "clips": [{"start": 0, "duration": 50, "animation": "A long animation name beyond any small buffer"}]},
        {"name": "Shots", "kind": "camera", "clips": [{"start": 0, "duration": 50, "camera": "Close"}]}]})");
    director->SetBinding("Actor", &anna);
    director->SetBinding("Shots", brain.Get());
    director->Play();
    // These ticks pay for entering the clips. The measured ones run from 1 s to 26 s, short of the
    // 50 s end.
    Tick(4);
    const long long before = counting::AllocationCount();
    for (int i = 0; i < 100; ++i) {
        Tick();
        if (brain->ActiveVirtualCamera() == nullptr) break;
    }
    // Counted before Shown() is called, since that returns a new string and could allocate itself.
    EXPECT_EQ(counting::AllocationCount() - before, 0);
    EXPECT_EQ(Shown(), "Close");
    EXPECT_EQ(anna.clip, "A long animation name beyond any small buffer");
}

}  // namespace
}  // namespace engine::testing
