// The tutorial mask: the circle's shrink and its callback, rectangles, closing, hints and marker, and
// which touches get through the hole.
#include "PanelFixture.h"

#include "engine/i18n/Localizer.h"
#include "engine/i18n/TermDatabase.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/core/templates/GuideMaskTemplate.h"
#include "game/core/ui/GuideMask.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace orvo::testing {
namespace {

// The frame counts below, such as 14 for a circle, hold for this frame length; the fixture's
// Frames would otherwise tick 0.02 s.
constexpr float k60Fps = 1.0f / 60.0f;

// Public, so that the table cases (lambdas taking the fixture) reach it.
class GuideMaskTest : public PanelTest {
public:
    using PanelTest::Frames;

    // The base fixture has just reset the built-in templates, so the guide canvas is registered
    // here. UIManager::Init comes before CreateGuideCanvas, since the guide canvas uses the UI
    // camera, and before the buttons, which need the layer canvases.
    GuideMaskTest() {
        engine::Localizer::Shared().SetTerms(engine::TermDatabase::FromText(
            R"({"languages": [{"name": "English", "code": "en"}],
                "terms": {"GetMoreStars": {"English": "Get more stars!"},
                          "TapAny": {"English": "Tap anywhere"}}})",
            "terms.json"));
        BuiltInTemplates::Register(kGuideCanvasPath, BuildGuideCanvasTemplate);
        UIManager::Init();
        guideCanvas = CreateGuideCanvas();
        mask = GuideMask::Instance();

        // The screen under the mask: a background button on the lowest layer and two targets on the
        // play layer, all in canvas units (the reference resolution is the screen's: one unit a pixel).
        background = MakeButton(*UIManager::GetCanvas(0), "Background", {0, 0}, {1080, 1920}, backgroundClicks, true);
        target = MakeButton(*UIManager::GetCanvas(1), "Target", {100, 200}, {200, 100}, targetClicks);
        other = MakeButton(*UIManager::GetCanvas(1), "Other", {-300, -500}, {160, 160}, otherClicks);
    }
    ~GuideMaskTest() override { engine::Localizer::Shared().SetTerms(engine::TermDatabase{}); }

    // Builds a button whose clicks go into a counter held by reference, so the counter has to
    // outlive the button's use. When stretched, the anchors fill the canvas and `position` and
    // `size` are ignored.
    static engine::RectTransform* MakeButton(engine::Canvas& canvas, const std::string& name, engine::Vec2 position,
                                             engine::Vec2 size, int& clicks, bool stretched = false) {
        engine::Object& object = engine::Object::Create(name, &canvas.object());
        auto& rect = object.AddComponent<engine::RectTransform>();
        if (stretched) {
            rect.SetAnchors({0, 0}, {1, 1});
            rect.SetSizeDelta({0, 0});
        } else {
            rect.SetAnchoredPosition(position);
            rect.SetSizeDelta(size);
        }
        object.AddComponent<engine::Image>();
        object.AddComponent<engine::Button>().onClick.AddListener([&clicks] { ++clicks; });
        return &rect;
    }

    // The screen point of a point of `rect`, given in its own local space (origin at its centre).
    static engine::Vec2 ScreenOf(const engine::RectTransform& rect, engine::Vec2 local) {
        const engine::Canvas* canvas = rect.rootCanvas();
        return engine::RectTransform::WorldToScreenPoint(canvas->eventCamera(),
                                                         rect.TransformPoint({local.x, local.y, 0}));
    }
    // Sends the touch through the event system and not straight to a button, so whatever lies on
    // top, the mask included, decides who gets it.
    void Tap(const engine::RectTransform& rect, engine::Vec2 local) {
        engine::EventSystem::Main().Tap(ScreenOf(rect, local));
    }
    // The shape as the material holds it. For a circle x and y are the centre, z is the current
    // radius and w stays 20; for a rectangle the four values are left, bottom, right and top. All
    // zeros mean no hole.
    engine::Vec4 Origin() const { return mask->_materia->GetVector(GuideMask::kOrigin); }
    // 0 for a circle, 1 for a rectangle and also for the closed state.
    float MaskType() const { return mask->_materia->GetFloat(GuideMask::kMaskType); }
    // Frames at 60 per second until `done` holds (at most `limit`); the number of frames taken.
    int FramesUntil(const std::function<bool()>& done, int limit = 200) {
        // The condition is tested after the tick, so the result is at least 1 even if it held
        // before the call; -1 means that it never held within the limit.
        for (int frame = 1; frame <= limit; ++frame) {
            runtime.Tick(k60Fps);
            if (done()) return frame;
        }
        return -1;
    }

    // Half the diagonal of the 200 by 100 target, about 111.8: the smallest circle about its
    // centre that contains all four corners.
    const float targetRadius = std::sqrt(200.0f * 200.0f + 100.0f * 100.0f) * 0.5f;
    engine::Object* guideCanvas = nullptr;
    GuideMask* mask = nullptr;
    int backgroundClicks = 0;
    int targetClicks = 0;
    int otherClicks = 0;
    engine::RectTransform* background = nullptr;
    engine::RectTransform* target = nullptr;
    engine::RectTransform* other = nullptr;
};

TEST_F(GuideMaskTest, TheGuideCanvasIsAKeptCanvasOfTheUICameraWithTheInstance) {
    ASSERT_NE(guideCanvas, nullptr);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(&mask->object(), guideCanvas);
    EXPECT_TRUE(guideCanvas->isKept());
    EXPECT_EQ(guideCanvas->GetComponent<engine::Canvas>()->eventCamera(), UIManager::Camera());
    EXPECT_FALSE(mask->guide.Alive());
}

TEST_F(GuideMaskTest, ACircleShrinksFromFarOutsideAndRunsItsCallbackOnceWhenSettled) {
    int calls = 0;
    mask->CreateCircleMaskoffset(*target, 0.0f, [&calls] { ++calls; });
    ASSERT_TRUE(mask->guide.Alive());
    EXPECT_EQ(&guideCanvas->child(0), mask->guide.Get()) << "the live mask is the canvas's first child";
    EXPECT_EQ(MaskType(), 0.0f);
    const engine::Vec4 start = Origin();
    EXPECT_NEAR(start.x, 100.0f, 1e-3f);
    EXPECT_NEAR(start.y, 200.0f, 1e-3f);
    // The circle begins 1000 units wider than it ends, here at about 1111.8, while CurRadNum
    // already holds the final radius.
    EXPECT_NEAR(start.z, targetRadius + 1000.0f, 1e-3f);
    EXPECT_EQ(start.w, 20.0f);
    EXPECT_NEAR(mask->CurRadNum, targetRadius, 1e-3f);

    // A quarter of the gap per frame at 60 fps: within 25 units after 13 frames, the callback in the 14th.
    EXPECT_EQ(FramesUntil([&calls] { return calls > 0; }), 14);
    EXPECT_FALSE(mask->ShowTween);
    EXPECT_GE(Origin().z, targetRadius);
    EXPECT_LE(Origin().z, targetRadius + 25.0f);
    EXPECT_EQ(Origin().x, start.x);
    EXPECT_EQ(Origin().w, 20.0f);
    Frames(30, k60Fps);
    EXPECT_EQ(calls, 1);
}

TEST_F(GuideMaskTest, AFrozenGameHoldsTheCircleAndAnEmptyCallbackIsAllowed) {
    // The offset widens the final radius to about 121.8 and the start with it, so the gap stays
    // 1000 and the circle still needs 14 frames once time runs.
    mask->CreateCircleMaskoffset(*target, 10.0f, nullptr);
    EXPECT_NEAR(mask->CurRadNum, targetRadius + 10.0f, 1e-3f);
    runtime.time().SetTimeScale(0.0f);
    // The shrink follows game time, so real frames at scale 0 leave the radius where it began.
    Frames(30, k60Fps);
    EXPECT_NEAR(Origin().z, targetRadius + 1010.0f, 1e-3f);
    EXPECT_TRUE(mask->ShowTween);

    runtime.time().SetTimeScale(1.0f);
    EXPECT_EQ(FramesUntil([this] { return !mask->ShowTween; }), 14);
}

TEST_F(GuideMaskTest, ARectangleIsSetAtOnceAndItsCallbackRunsOnTheNextFrame) {
    int calls = 0;
    mask->CreateRectangleMask(*target, [&calls] { ++calls; });
    EXPECT_EQ(MaskType(), 1.0f);
    const engine::Vec4 shape = Origin();
    EXPECT_NEAR(shape.x, 0.0f, 1e-3f);    // left
    EXPECT_NEAR(shape.y, 150.0f, 1e-3f);  // bottom
    EXPECT_NEAR(shape.z, 200.0f, 1e-3f);  // right
    EXPECT_NEAR(shape.w, 250.0f, 1e-3f);  // top
    EXPECT_EQ(calls, 0);
    runtime.Tick(k60Fps);
    EXPECT_EQ(calls, 1);
    Frames(10, k60Fps);
    EXPECT_EQ(calls, 1);

    // Without a target: no hole, and the mask takes every touch.
    mask->CreateRectangleMask(nullptr, [&calls] { ++calls; });
    EXPECT_EQ(Origin(), (engine::Vec4{0, 0, 0, 0}));
    EXPECT_FALSE(mask->ev->target.Alive());
    runtime.Tick(k60Fps);
    // The callback still runs here, whereas a circle without a target starts nothing at all.
    EXPECT_EQ(calls, 2);
}

// A step's callback runs once, for the step that is showing: never after CloseGuideMask, and never for
// a shape that has been replaced.
TEST_F(GuideMaskTest, CallbacksOfClosedOrReplacedStepsNeverRun) {
    struct Calls {
        int first = 0;
        int second = 0;
    };
    struct Case {
        const char* name;
        std::function<void(GuideMaskTest&, Calls&)> step;
        int first;
        int second;
    };
    const std::vector<Case> cases = {
        {"circle closed before it settles",
         [](GuideMaskTest& t, Calls& calls) {
             t.mask->CreateCircleMaskoffset(*t.target, 0.0f, [&calls] { ++calls.first; });
             t.Frames(3, k60Fps);
             t.mask->CloseGuideMask();
         },
         0, 0},
        {"rectangle closed before its frame",
         [](GuideMaskTest& t, Calls& calls) {
             t.mask->CreateRectangleMask(*t.target, [&calls] { ++calls.first; });
             t.mask->CloseGuideMask();
         },
         0, 0},
        {"circle replacing a rectangle whose callback is due",
         [](GuideMaskTest& t, Calls& calls) {
             t.mask->CreateRectangleMask(*t.target, [&calls] { ++calls.first; });
             t.mask->CreateCircleMaskoffset(*t.other, 0.0f, [&calls] { ++calls.second; });
             t.Frames(13, k60Fps);
             EXPECT_EQ(calls.second, 0) << "the circle has not settled yet";
         },
         0, 1},
        {"rectangle replacing a shrinking circle",
         [](GuideMaskTest& t, Calls& calls) {
             t.mask->CreateCircleMaskoffset(*t.target, 0.0f, [&calls] { ++calls.first; });
             // Two frames leave more than half of the gap, 1000 × 0.75² = 562.5, so the circle is
             // replaced in mid-shrink.
             t.Frames(2, k60Fps);
             t.mask->CreateRectangleMask(*t.other, [&calls] { ++calls.second; });
         },
         0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calls calls;
        c.step(*this, calls);
        Frames(60, k60Fps);
        EXPECT_EQ(calls.first, c.first);
        EXPECT_EQ(calls.second, c.second);
        // The close ends this case's step while `calls` still exists, and the tick destroys the
        // live mask, so the next case starts with none.
        mask->CloseGuideMask();
        Frames(1, k60Fps);
    }
}

TEST_F(GuideMaskTest, ASettledCircleMayStartTheNextStepFromItsCallback) {
    int first = 0;
    int second = 0;
    // The callback starts a step from inside the one that is ending. This works only if the
    // finished tween is marked done before the callback runs; set afterwards, the mark would stop
    // the new circle.
    mask->CreateCircleMaskoffset(*target, 0.0f, [&] {
        ++first;
        mask->CreateCircleMaskoffset(*other, 0.0f, [&second] { ++second; });
    });
    EXPECT_EQ(FramesUntil([&first] { return first > 0; }), 14);
    EXPECT_TRUE(mask->ShowTween) << "the next step's circle shrinks";
    // The second circle starts from its own full gap, so it takes the same 14 frames, counted from
    // the frame after the first callback.
    EXPECT_EQ(FramesUntil([&second] { return second > 0; }), 14);
    Frames(30, k60Fps);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(GuideMaskTest, CloseEndsTheStepAndTheNextCircleStartsAfreshOnANewMask) {
    mask->CloseGuideMask();  // nothing shows: nothing happens
    EXPECT_FALSE(mask->guide.Alive());

    mask->CreateCircleMaskoffset(*target, 0.0f, nullptr);
    mask->SetText1(GuideText::GetMoreStars);
    mask->SetText2(GuideText::TapAny);
    Frames(20, k60Fps);
    ASSERT_TRUE(mask->guide.Alive());
    // The id is kept because the first mask is gone by the time of the comparison. A different id
    // shows that the next step got a new object.
    const int firstMask = mask->guide->instanceId();

    mask->CloseGuideMask();
    EXPECT_FALSE(mask->textLocalize1->object().activeSelf());
    EXPECT_FALSE(mask->textLocalize2->object().activeSelf());
    EXPECT_FALSE(mask->hideObject->object().activeSelf());
    // Closing resets the material to the rectangle type with zero edges, the same values as a
    // rectangle without a target.
    EXPECT_EQ(MaskType(), 1.0f);
    EXPECT_EQ(Origin(), (engine::Vec4{0, 0, 0, 0}));
    EXPECT_FALSE(mask->_rectTrans.Alive());
    runtime.Tick(k60Fps);
    EXPECT_FALSE(mask->guide.Alive());
    EXPECT_TRUE(engine::Object::FindAllOfType<EventPenetrate>(true).empty()) << "the live mask is destroyed";

    mask->CreateCircleMaskoffset(*target, 0.0f, nullptr);
    ASSERT_TRUE(mask->guide.Alive());
    EXPECT_NE(mask->guide->instanceId(), firstMask);
    EXPECT_EQ(MaskType(), 0.0f);
    EXPECT_NEAR(Origin().z, targetRadius + 1000.0f, 1e-3f);
}

TEST_F(GuideMaskTest, HintsAndMarker) {
    // A null target starts no step and leaves `guide` empty, and the callback fails the test if it
    // ever runs.
    mask->CreateCircleMaskoffset(nullptr, 0.0f, [] { FAIL() << "no target, no step"; });
    EXPECT_FALSE(mask->guide.Alive());

    mask->SetText1(GuideText::GetMoreStars);
    const engine::Object& hint1 = mask->textLocalize1->object();
    EXPECT_TRUE(hint1.activeSelf());
    EXPECT_EQ(hint1.GetComponent<engine::Text>()->text(), "Get more stars!");
    EXPECT_FALSE(mask->textLocalize2->object().activeSelf());

    // A circle step starts without hints and puts the marker on its target, keeping the marker's own z.
    const float markerZ = mask->hideObject->position().z;
    mask->CreateCircleMaskoffset(*target, 0.0f, nullptr);
    // The circle call hides the hints, so a step has to set its texts after creating its circle,
    // not before.
    EXPECT_FALSE(hint1.activeSelf());
    EXPECT_TRUE(mask->hideObject->object().activeSelf());
    EXPECT_NEAR(mask->hideObject->position().x, target->position().x, 1e-3f);
    EXPECT_NEAR(mask->hideObject->position().y, target->position().y, 1e-3f);
    EXPECT_NEAR(mask->hideObject->position().z, markerZ, 1e-3f);

    // The shifted circle leaves hints and marker alone.
    mask->SetText2(GuideText::TapAny);
    // Although this circle is on `other`, the marker stays on `target`, where the previous call
    // put it.
    mask->CreateCircleMaskPos(other, 0.0f, 0.0f, 0.0f, nullptr);
    EXPECT_TRUE(mask->textLocalize2->object().activeSelf());
    EXPECT_NEAR(mask->hideObject->position().x, target->position().x, 1e-3f);
}

TEST_F(GuideMaskTest, TouchesReachOnlyTheTargetsRectangle) {
    // A circle smaller than the target, so that its corners lie outside the hole.
    mask->CreateCircleMaskoffset(*target, -40.0f, nullptr);
    // The final radius is 111.8 - 40 = 71.8, and a settled circle is at most 25 wider, 96.8. The
    // corner point (97, 47) lies 107.8 from the centre: outside the circle, but inside the
    // target's half size of 100 by 50.
    Frames(20, k60Fps);

    struct Case {
        const char* name;
        engine::RectTransform* GuideMaskTest::*rect;
        engine::Vec2 local;
        int target;
        int other;
        int background;
    };
    const std::vector<Case> cases = {
        {"centre of the target", &GuideMaskTest::target, {0, 0}, 1, 0, 0},
        {"corner of the target outside the circle", &GuideMaskTest::target, {97, 47}, 1, 0, 0},
        {"just outside the target", &GuideMaskTest::target, {110, 0}, 0, 0, 0},
        {"another button", &GuideMaskTest::other, {0, 0}, 0, 0, 0},
        {"the bare background", &GuideMaskTest::background, {-400, 800}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        targetClicks = otherClicks = backgroundClicks = 0;
        Tap(*(this->*c.rect), c.local);
        EXPECT_EQ(targetClicks, c.target);
        EXPECT_EQ(otherClicks, c.other);
        EXPECT_EQ(backgroundClicks, c.background);
    }

    targetClicks = 0;
    mask->SetTargetNil();
    Tap(*target, {0, 0});
    EXPECT_EQ(targetClicks, 0) << "without a target the mask takes every touch";

    // Closed: touches reach the screen again at once, before the mask's destruction at the frame's end.
    mask->CloseGuideMask();
    // No tick comes between the close and this tap, so the mask object still exists and must
    // already let touches pass.
    Tap(*other, {0, 0});
    EXPECT_EQ(otherClicks, 1);
}

TEST_F(GuideMaskTest, AClickMaskRunsItsOwnListenerAndKeepsTheHole) {
    mask->CreateRectangleMask(*target, nullptr);
    int steps = 0;
    int firstClicks = 0;
    int secondClicks = 0;
    // The first callable is the mask's click listener, the second runs at once, and the flag picks
    // the image colour: opaque black for true, fully transparent white for false.
    mask->CreateMaskClick([&firstClicks] { ++firstClicks; }, [&steps] { ++steps; }, true);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(mask->_rawImage->color(), (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(MaskType(), 1.0f);
    EXPECT_NEAR(Origin().z, 200.0f, 1e-3f);

    // `other` lies outside the hole, so the mask takes the tap and its listener runs instead of
    // the button's.
    Tap(*other, {0, 0});
    EXPECT_EQ(firstClicks, 1);
    EXPECT_EQ(otherClicks, 0);

    mask->CreateMaskClick([&secondClicks] { ++secondClicks; }, nullptr, false);
    EXPECT_EQ(mask->_rawImage->color(), (engine::Color{1, 1, 1, 0}));
    Tap(*other, {0, 0});
    EXPECT_EQ(firstClicks, 1) << "the earlier listener is removed";
    EXPECT_EQ(secondClicks, 1);
    Tap(*target, {0, 0});
    EXPECT_EQ(targetClicks, 1) << "the hole still lets the target through";
}

}  // namespace
}  // namespace orvo::testing
