// The two small scene components of the overlays: the endless shine turn and the cover-the-canvas fill.
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/device/Device.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ui/RadialShineWhite.h"
#include "game/core/ui/UIFillTool.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvo::testing {
namespace {

class ShineAndFillTest : public ::testing::Test {
protected:
    // The canvas must exist before a test adds its component, because the objects under test are
    // created as its children.
    ShineAndFillTest() {
        engine::Device::Instance().Reset();  // a 1080 x 1920 screen
        engine::Object& canvasObject = engine::Object::Create("Canvas");
        canvasObject.AddComponent<engine::RectTransform>();
        canvasObject.AddComponent<engine::Canvas>();
        canvas = &canvasObject;
    }
    ~ShineAndFillTest() override { engine::Device::Instance().Reset(); }

    // Rounds to whole ticks, so 1.25 seconds at 0.05 gives 25 ticks even if the division falls
    // just short.
    void Seconds(float seconds, float dt = 0.05f) {
        for (int i = 0; i < static_cast<int>(seconds / dt + 0.5f); ++i) runtime.Tick(dt);
    }

    engine::Runtime runtime;
    engine::Object* canvas = nullptr;
};

TEST_F(ShineAndFillTest, TheShineTurnsOnceEveryFiveSecondsOfRealTimeAndRestartsWhenEnabled) {
    runtime.time().SetTimeScale(0.0f);  // a paused game does not stop it
    engine::Object& shine = engine::Object::Create("Shine", canvas);
    auto& rect = shine.AddComponent<engine::RectTransform>();
    // A starting angle other than 0 shows that adding the component sets the rotation to 0 at
    // once, before a tick has run.
    rect.SetLocalEulerAngles({0.0f, 0.0f, 77.0f});
    shine.AddComponent<RadialShineWhite>();
    EXPECT_EQ(rect.localEulerAngles().z, 0.0f);

    // Half of the five seconds is half a turn. The angle runs negative, and one degree of
    // tolerance absorbs the rounding of the summed ticks.
    Seconds(2.5f);
    EXPECT_NEAR(rect.localEulerAngles().z, -180.0f, 1.0f);
    // Completes the first turn; the 1.25 seconds that follow are a quarter of the next one, hence
    // -90.
    Seconds(2.5f);
    Seconds(1.25f);
    EXPECT_NEAR(rect.localEulerAngles().z, -90.0f, 1.0f) << "the second turn starts again from 0";

    // Disabled and enabled again: one tween, back at 0.
    shine.SetActive(false);
    shine.SetActive(true);
    EXPECT_EQ(rect.localEulerAngles().z, 0.0f);
    // Enabling must not stack a second tween on top of the one from before, or two would drive the
    // same angle.
    EXPECT_EQ(engine::TweenRunner::Main().ActiveCount(), 1u);
    Seconds(1.25f);
    EXPECT_NEAR(rect.localEulerAngles().z, -90.0f, 1.0f);
}

// The scale is the larger of the two ratios of canvas to picture, so neither side falls short. For
// 100 x 400 these are 1080 / 100 = 10.8 and 1920 / 400 = 4.8; 10.8 wins and gives 1080 x 4320. A
// zero width has no usable ratio, so that size is kept.
TEST_F(ShineAndFillTest, TheFillCoversTheCanvasKeepingTheAspectRatioThenGoes) {
    struct Case {
        engine::Vec2 size;
        engine::Vec2 expected;
    };
    const std::vector<Case> cases = {
        {{100.0f, 100.0f}, {1920.0f, 1920.0f}},   // the height decides
        {{400.0f, 100.0f}, {7680.0f, 1920.0f}},   // wide: still the height
        {{100.0f, 400.0f}, {1080.0f, 4320.0f}},   // tall and narrow: the width decides
        {{0.0f, 100.0f}, {0.0f, 100.0f}},         // no area: left as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.size.x << " x " << c.size.y);
        engine::Object& picture = engine::Object::Create("Picture", canvas);
        auto& rect = picture.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta(c.size);
        picture.AddComponent<UIFillTool>();
        runtime.Tick(0.02f);
        EXPECT_NEAR(rect.sizeDelta().x, c.expected.x, 1e-2f);
        EXPECT_NEAR(rect.sizeDelta().y, c.expected.y, 1e-2f);
        // The first tick has resized the picture; by the end of this one the component has removed
        // itself, including in the case with no area.
        runtime.Tick(0.02f);
        EXPECT_EQ(picture.GetComponent<UIFillTool>(), nullptr);
        EXPECT_NEAR(rect.sizeDelta().x, c.expected.x, 1e-2f) << "scaled once";
    }
}

}  // namespace
}  // namespace orvo::testing
