// The UI view animator: the parts' ids, instant and disabled parts, the added canvas group, stopping,
// the move-in table, a view's entrance back to its resting pose, and canvas chains.
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/ui/UITween/UIAnimator.h"
#include "game/core/ui/UITween/UICanvas.h"

#include <gtest/gtest.h>

namespace orvo::UITween {
namespace {

// Each test gets its own runtime, and time advances only through Frames, by 0.02 s a tick unless
// told otherwise.
class ViewAnimator : public ::testing::Test {
protected:
    engine::RectTransform& Rect(const std::string& name) {
        engine::Object& object = engine::Object::Create(name);
        auto& rect = object.AddComponent<engine::RectTransform>();
        // The move-in table depends on this size: 200 is its horizontal offset and 100 its
        // vertical one.
        rect.SetSizeDelta({200.0f, 100.0f});
        return rect;
    }
    void Frames(int count, float dt = 0.02f) {
        for (int i = 0; i < count; ++i) runtime.Tick(dt);
    }
    engine::Runtime runtime;
};

TEST_F(ViewAnimator, IdsDifferOnlyInTheActionAndStopKillsAllFour) {
    engine::RectTransform& rect = Rect("R");
    // An id is the instance id, a dash and the action's name. Two rects therefore never share an
    // id, and one rect's four parts can be found and stopped separately.
    const std::string prefix = std::to_string(rect.object().instanceId()) + "-";
    EXPECT_EQ(UIAnimator::GetTweenId(rect, AnimationAction::Move), prefix + "Move");
    EXPECT_EQ(UIAnimator::GetTweenId(rect, AnimationAction::Fade), prefix + "Fade");
    UIAnimation all;
    // Parts that are not enabled start no tween, so all four must be switched on before the runner
    // has anything to report.
    all.Move.enabled = all.Rotate.enabled = all.Scale.enabled = all.Fade.enabled = true;
    UIAnimator::Move(rect, all, {0, 0, 0}, {100, 0, 0});
    UIAnimator::Rotate(rect, all, {0, 0, 0}, {0, 0, 90});
    UIAnimator::Scale(rect, all, {0, 0, 0}, {1, 1, 1});
    UIAnimator::Fade(rect, all, 0.0f, 1.0f);
    engine::TweenRunner& runner = engine::TweenRunner::Main();
    for (const AnimationAction action : {AnimationAction::Move, AnimationAction::Rotate, AnimationAction::Scale, AnimationAction::Fade}) {
        EXPECT_TRUE(runner.IsTweening(UIAnimator::GetTweenId(rect, action)));
    }
    // The flag asks for completion before the kill. No frame has run since the tweens started, so
    // x can be 100 below only because the move was finished by this call.
    UIAnimator::StopAnimations(&rect, true);
    for (const AnimationAction action : {AnimationAction::Move, AnimationAction::Rotate, AnimationAction::Scale, AnimationAction::Fade}) {
        EXPECT_FALSE(runner.IsTweening(UIAnimator::GetTweenId(rect, action)));
    }
    EXPECT_FLOAT_EQ(rect.anchoredPosition3D().x, 100.0f) << "completed first";
    // A null target must be accepted; getting past this call is the whole check.
    UIAnimator::StopAnimations(nullptr, true);
}

TEST_F(ViewAnimator, InstantIgnoresEnabledJumpsAndRunsBothCallbacksInOrderDisabledRunsNone) {
    engine::RectTransform& rect = Rect("R");
    std::vector<std::string> calls;
    UIAnimation none;
    // No part of this animation is enabled, yet the instant flag places the rect at the target and
    // runs start before complete, all within the call.
    UIAnimator::Move(rect, none, {0, 0, 0}, {5, 6, 7}, true, [&] { calls.push_back("start"); }, [&] { calls.push_back("complete"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
    EXPECT_FLOAT_EQ(rect.anchoredPosition3D().y, 6.0f);
    calls.clear();
    // The same animation without the instant flag. Neither callback may run, not even after five
    // frames, so a caller cannot rely on the completion callback of a disabled part.
    UIAnimator::Scale(rect, none, {0, 0, 0}, {2, 2, 2}, false, [&] { calls.push_back("start"); }, [&] { calls.push_back("complete"); });
    Frames(5);
    EXPECT_TRUE(calls.empty());
    EXPECT_FLOAT_EQ(rect.localScale().x, 1.0f) << "nothing moves";
    UIAnimator::Scale(rect, none, {0, 0, 0}, {2, 2, 2}, true);
    EXPECT_FLOAT_EQ(rect.localScale().z, 1.0f) << "z stays 1";
}

TEST_F(ViewAnimator, FadeAddsACanvasGroupClampsAndPutsTheStartOnAtOnce) {
    engine::RectTransform& rect = Rect("R");
    UIAnimation fade;
    fade.Fade.enabled = true;
    fade.Fade.startDelay = 1.0f;
    // Makes sure that the group found after Fade was added by Fade and was not there from the
    // start.
    ASSERT_EQ(rect.object().GetComponent<engine::CanvasGroup>(), nullptr);
    // Both ends are clamped to the range 0 to 1, so -3 to 7 becomes a full fade from 0 to 1.
    UIAnimator::Fade(rect, fade, -3.0f, 7.0f);
    auto* group = rect.object().GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f) << "the start, clamped, before the delay";
    Frames(100);  // 1 s of delay, then half of the 2 s that a speed of 0.5 alpha per second takes
    EXPECT_LT(group->alpha(), 1.0f);
    // That makes 160 frames or 3.2 s in all, past the 3 s that the delay and the fade take
    // together.
    Frames(60);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(ViewAnimator, MoveInStartsFromTheDirectionsTable) {
    engine::RectTransform& rect = Rect("R");
    rect.SetPivot({0.5f, 0.5f});  // A = 200, B = 100
    // Three different values, so a swapped or dropped component shows. Left replaces only x and
    // keeps y at 20, TopLeft replaces both, and z stays 30 except for the custom position and the
    // unknown direction.
    const engine::Vec3 s{10.0f, 20.0f, 30.0f};
    const std::pair<Direction, engine::Vec3> cases[] = {
        {Direction::Left, {-200, 20, 30}},       {Direction::Right, {200, 20, 30}},   {Direction::Top, {10, 100, 30}},
        {Direction::Bottom, {10, -100, 30}},     {Direction::TopLeft, {-200, 100, 30}}, {Direction::TopCenter, {0, 100, 30}},
        {Direction::MiddleCenter, {0, 0, 30}},   {Direction::BottomRight, {200, -100, 30}},
        {Direction::CustomPosition, {1, 2, 3}},  {static_cast<Direction>(99), {0, 0, 0}},
    };
    for (const auto& [direction, expected] : cases) {
        UIAnimation animation;
        animation.Move.direction = direction;
        animation.Move.customPosition = {1, 2, 3};
        const engine::Vec3 got = UIAnimator::GetToPositionByDirection(rect, animation, s);
        EXPECT_FLOAT_EQ(got.x, expected.x) << static_cast<int>(direction);
        EXPECT_FLOAT_EQ(got.y, expected.y) << static_cast<int>(direction);
        EXPECT_FLOAT_EQ(got.z, expected.z) << static_cast<int>(direction);
    }
}

TEST_F(ViewAnimator, AViewEntersFromItsRecordsAndEndsAtItsRestingPose) {
    engine::RectTransform& rect = Rect("V");
    rect.SetAnchoredPosition3D({50, 60, 0});
    rect.SetLocalScale({2, 2, 1});
    auto& view = rect.object().AddComponent<UIView>();
    view.showAnimation.Move.enabled = true;
    view.showAnimation.Move.direction = Direction::Left;
    view.showAnimation.Move.duration = 1000.0f;  // units per second
    view.showAnimation.Scale.enabled = true;
    view.showAnimation.Scale.duration = 4.0f;
    // The pose set above must be in place before this frame, and the frame must run before Show,
    // because Show moves the rect to its start values at once.
    Frames(1);  // the resting pose is captured
    view.Show();
    EXPECT_FLOAT_EQ(rect.anchoredPosition3D().x, -200.0f) << "starts off to the left at once";
    EXPECT_FLOAT_EQ(rect.localScale().x, 0.0f);
    // From -200 to 50 is 250 units, which takes 0.25 s at 1000 units per second. Sixty frames give
    // 1.2 s, enough for the scale as well.
    Frames(60);
    EXPECT_FLOAT_EQ(rect.anchoredPosition3D().x, 50.0f);
    EXPECT_FLOAT_EQ(rect.localScale().x, 2.0f);
}

TEST_F(ViewAnimator, ACanvasChainsThroughItsFirstNodesAndAnEmptyCycleNeverRecursesInOneCall) {
    auto& first = Rect("A").object().AddComponent<UIView>();
    auto& second = Rect("B").object().AddComponent<UIView>();
    auto& third = Rect("C").object().AddComponent<UIView>();
    // The canvas group works as a marker: third has one only once its entrance has played, while
    // the other two views animate nothing.
    third.showAnimation.Fade.enabled = true;  // shown: it gets a canvas group
    engine::Object& holder = engine::Object::Create("Canvas");
    auto& canvas = holder.AddComponent<UICanvas>();
    canvas.startView = {&first};
    canvas.nodes.push_back(ViewNode{&first, {&second}});
    canvas.nodes.push_back(ViewNode{&second, {&first}});   // a cycle of views that animate nothing
    canvas.nodes.push_back(ViewNode{&second, {&third}});   // never used: not the first node of B
    Frames(1);
    canvas.Show();
    Frames(10);  // each empty entrance ends on the next update: the chain steps, it does not recurse
    // Reaching this line shows that Show returned in spite of the cycle. The missing group shows
    // that the chain kept going between A and B and never took the second node listed for B.
    EXPECT_EQ(third.object().GetComponent<engine::CanvasGroup>(), nullptr);
    // The link is changed while the chain runs, so nodes must be read again at each step. Three
    // frames are enough even if the chain stands at A: one step to B, then one to C.
    canvas.nodes[1].nextView = {&third};
    Frames(3);
    EXPECT_NE(third.object().GetComponent<engine::CanvasGroup>(), nullptr);
}

}  // namespace
}  // namespace orvo::UITween
