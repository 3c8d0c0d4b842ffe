// Touch input: the phases a frame sees, deltas between frames, taps shorter than a frame, pointer over
// UI, forwarding to the event system, injected drags, and no allocation once running.
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {
namespace {

class InputTest : public UiTest {
protected:
    // Feeds the events before a frame, then returns what that frame's update sees of finger 0.
    struct Seen {
        int count = 0;
        TouchPhase phase = TouchPhase::Began;
        Vec2 position;
        Vec2 delta;
    };
    Seen Frame() {
        runtime.Tick(1.0f / 60.0f);
        Seen seen;
        seen.count = input.touchCount();
        if (seen.count > 0) {
            const Touch& touch = input.GetTouch(0);
            seen.phase = touch.phase;
            seen.position = touch.position;
            seen.delta = touch.deltaPosition;
        }
        return seen;
    }
    Input& input = Input::Main();
};

const char* Name(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

TEST_F(InputTest, EachFrameSeesWhatTheFingerDidSinceTheFrameBefore) {
    struct Step {
        const char* label;
        std::function<void(Input&)> feed;
        int count;
        TouchPhase phase;
        Vec2 position;
        Vec2 delta;
    };
    const std::vector<Step> steps = {
        {"nothing yet", [](Input&) {}, 0, TouchPhase::Began, {}, {}},
        {"down", [](Input& in) { in.BeginTouch(0, {100, 100}); }, 1, TouchPhase::Began, {100, 100}, {}},
        {"still", [](Input&) {}, 1, TouchPhase::Stationary, {100, 100}, {}},
        {"two moves add up", [](Input& in) { in.MoveTouch(0, {110, 100}); in.MoveTouch(0, {130, 95}); }, 1,
         TouchPhase::Moved, {130, 95}, {30, -5}},
        {"still again", [](Input&) {}, 1, TouchPhase::Stationary, {130, 95}, {}},
        {"lift with a last move", [](Input& in) { in.EndTouch(0, {140, 95}); }, 1, TouchPhase::Ended, {140, 95}, {10, 0}},
        {"gone", [](Input&) {}, 0, TouchPhase::Began, {}, {}},
    };
    for (const Step& step : steps) {
        step.feed(input);
        const Seen seen = Frame();
        ASSERT_EQ(seen.count, step.count) << step.label;
        if (seen.count == 0) continue;
        EXPECT_EQ(Name(seen.phase), std::string(Name(step.phase))) << step.label;
        EXPECT_EQ(seen.position, step.position) << step.label;
        EXPECT_EQ(seen.delta, step.delta) << step.label;
    }
}

TEST_F(InputTest, ATapShorterThanAFrameIsSeenBeganThenEndedAndACancelIsSeenAsSuch) {
    input.BeginTouch(0, {10, 10});
    input.MoveTouch(0, {12, 10});
    input.EndTouch(0, {12, 10});
    Seen seen = Frame();
    ASSERT_EQ(seen.count, 1);
    EXPECT_EQ(seen.phase, TouchPhase::Began);
    EXPECT_EQ(seen.position, (Vec2{12, 10}));
    EXPECT_EQ(seen.delta, (Vec2{}));
    EXPECT_EQ(Frame().phase, TouchPhase::Ended);
    EXPECT_EQ(Frame().count, 0);

    input.BeginTouch(1, {10, 10});
    Frame();
    input.CancelTouch(1);
    EXPECT_EQ(Frame().phase, TouchPhase::Canceled);
    EXPECT_EQ(Frame().count, 0);
}

TEST_F(InputTest, WhatIsFedDuringAFrameAfterItWasReadWaitsForTheNextFrame) {
    input.BeginTouch(0, {50, 50});
    runtime.Tick(0.016f);
    ASSERT_EQ(input.touchCount(), 1);
    // Within the same frame (already read): a move is not seen yet, the frame's view stays the same.
    input.MoveTouch(0, {60, 50});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{50, 50}));
    runtime.Tick(0.016f);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{10, 0}));
    // A frame nobody reads still moves the touches on: an ended touch does not linger.
    input.EndTouch(0, {60, 50});
    runtime.Tick(0.016f);  // sees Ended (unread)
    runtime.Tick(0.016f);
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, TouchesAreOrderedByWhenTheyWentDownAndBadFeedsAreRefused) {
    input.BeginTouch(2, {1, 1});
    Frame();
    input.BeginTouch(0, {2, 2});
    Frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 2);
    EXPECT_EQ(input.GetTouch(1).fingerId, 0);
    EXPECT_THROW(input.GetTouch(2), std::out_of_range);
    EXPECT_THROW(input.GetTouch(-1), std::out_of_range);

    EXPECT_FALSE(input.BeginTouch(2, {5, 5}));  // already down
    EXPECT_FALSE(input.MoveTouch(1, {5, 5}));   // not down
    EXPECT_FALSE(input.EndTouch(1, {5, 5}));
    EXPECT_FALSE(input.CancelTouch(1));
    EXPECT_FALSE(input.BeginTouch(Input::kMaxTouches, {5, 5}));
    EXPECT_FALSE(input.BeginTouch(-1, {5, 5}));
    EXPECT_FALSE(input.IsPointerOverUI(5));
}

TEST_F(InputTest, PointerOverUiFollowsTheTouchAndForwardingTapsButtonsLikeAFinger) {
    Canvas& canvas = MakeCanvas("canvas");
    int clicks = 0;
    MakeButton(canvas.object(), "button", {0, 0}, {100, 100}, &clicks);  // screen 450..550 x 350..450

    input.BeginTouch(0, {500, 400});
    Frame();
    EXPECT_TRUE(input.IsPointerOverUI(0));
    input.MoveTouch(0, {900, 100});
    Frame();
    EXPECT_FALSE(input.IsPointerOverUI(0));
    input.EndTouch(0, {900, 100});
    Frame();
    EXPECT_EQ(clicks, 0);  // lifted away from the button

    input.BeginTouch(0, {500, 400});
    input.EndTouch(0, {500, 400});
    EXPECT_EQ(clicks, 1);  // the event system got the tap
    Frame();
    Frame();

    input.forwardToEventSystem = false;
    input.BeginTouch(0, {500, 400});
    input.EndTouch(0, {500, 400});
    EXPECT_EQ(clicks, 1);
    Frame();
    EXPECT_TRUE(input.IsPointerOverUI(0));  // the touch still knows what is under it

    input.forwardToEventSystem = true;
    Frame();
    input.BeginTouch(1, {500, 400});
    input.CancelTouch(1);
    EXPECT_EQ(clicks, 1);  // a cancelled touch clicks nothing
}

TEST_F(InputTest, AnInjectedDragGoesDownMovesEvenlyAndLiftsAndALaterInjectionLengthensIt) {
    ASSERT_TRUE(input.InjectDrag({300, 200}, {-30, 0}, 3));
    std::vector<std::string> phases;
    float moved = 0;
    for (int frame = 0; frame < 8; ++frame) {
        const Seen seen = Frame();
        if (seen.count == 0) {
            phases.push_back("-");
            continue;
        }
        EXPECT_EQ(input.GetTouch(0).fingerId, Input::kInjectedFingerId);
        phases.push_back(Name(seen.phase));
        moved += seen.delta.x;
        if (frame == 1) {
            EXPECT_NEAR(seen.delta.x, -10.0f, 1e-4f);
            EXPECT_TRUE(input.isInjecting());
            // A second key press while moving: the same finger goes on for 2 more frames.
            ASSERT_TRUE(input.InjectDrag({0, 0}, {-20, 0}, 2));
        }
    }
    EXPECT_EQ(phases, (std::vector<std::string>{"Began", "Moved", "Moved", "Moved", "Moved", "Moved", "Ended", "-"}));
    EXPECT_NEAR(moved, -50.0f, 1e-3f);
    EXPECT_FALSE(input.isInjecting());

    EXPECT_FALSE(input.InjectDrag({0, 0}, {1, 0}, 0));
    input.BeginTouch(Input::kInjectedFingerId, {1, 1});
    EXPECT_FALSE(input.InjectDrag({0, 0}, {1, 0}, 2));  // held by a front-end
}

TEST_F(InputTest, ADragInjectedRightAfterTheLastLiftWasFedKeepsTheFingerDown) {
    ASSERT_TRUE(input.InjectDrag({300, 200}, {10, 0}, 1));
    Frame();  // Began
    Frame();  // Moved; the lift is fed after this frame's read
    ASSERT_FALSE(input.isInjecting());
    ASSERT_TRUE(input.InjectDrag({300, 200}, {10, 0}, 1));
    EXPECT_NE(Frame().phase, TouchPhase::Ended);
    EXPECT_EQ(Frame().phase, TouchPhase::Moved);
    EXPECT_EQ(Frame().phase, TouchPhase::Ended);
}

TEST_F(InputTest, FeedingAndReadingAllocateNothingOnceRunning) {
    Canvas& canvas = MakeCanvas("canvas");
    MakeButton(canvas.object(), "button", {0, 0}, {100, 100}, nullptr);
    for (int warm = 0; warm < 3; ++warm) {
        input.BeginTouch(0, {500, 400});
        Frame();
        input.MoveTouch(0, {520, 400});
        Frame();
        input.EndTouch(0, {520, 400});
        Frame();
        input.InjectDrag({100, 100}, {30, 0}, 2);
        for (int i = 0; i < 5; ++i) Frame();
    }
    const long long before = counting::AllocationCount();
    for (int round = 0; round < 10; ++round) {
        input.BeginTouch(0, {500, 400});
        Frame();
        input.MoveTouch(0, {520, 400});
        Frame();
        input.EndTouch(0, {520, 400});
        Frame();
        input.InjectDrag({100, 100}, {30, 0}, 2);
        for (int i = 0; i < 5; ++i) Frame();
    }
    EXPECT_EQ(counting::AllocationCount() - before, 0);
}

}  // namespace
}  // namespace engine::testing
