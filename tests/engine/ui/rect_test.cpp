// Rect geometry: anchors and pivots, world corners, canvas placement, screen <-> local points.
#include "UiFixture.h"

#include <array>

namespace engine::testing {
namespace {

using RectTest = UiTest;

// Compares x and y only. The z of a world point is ignored, so a depth error does not show here.
void ExpectNear(Vec3 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// Each size is the anchor span times the parent's size plus sizeDelta. For the stretched case that
// is 200 * 1 - 20 = 180 wide and 100 * 1 - 10 = 90 high, centred on (500, 400), which gives
// 410..590 x 355..445.
TEST_F(RectTest, AnchorsAndPivotPlaceTheRectangleInItsParent) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Vec2 bottomLeft, topRight;  // screen pixels
    };
    // The parent is 200 x 100 at the screen centre: [400, 600] x [350, 450].
    const Case cases[] = {
        {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 20}, {475, 390}, {525, 410}},
        {"bottom-left anchor and pivot", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {50, 20}, {410, 355}, {460, 375}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {410, 355}, {590, 445}},
        {"top-right anchor and pivot", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 30}, {555, 415}, {595, 445}},
        {"stretched across, pivot at the bottom", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 10}, {0, 30}, {400, 410}, {600, 440}},
    };
    Canvas& canvas = MakeCanvas("canvas");
    Object& parent = Object::Create("parent", &canvas.object());
    AddRect(parent, {0, 0}, {200, 100});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object& child = Object::Create("child", &parent);
        RectTransform& rect = AddRect(child, c.position, c.sizeDelta);
        // Anchors and pivot are set after the position and size. The stored values stay as they
        // are and are read against the new anchors: {10, 5} from the parent's bottom-left corner
        // gives (410, 355).
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        std::array<Vec3, 4> corners;
        rect.GetWorldCorners(corners);
        // The corners run clockwise from the bottom-left: bottom-left, top-left, top-right,
        // bottom-right.
        ExpectNear(corners[0], c.bottomLeft, "bottom-left");
        ExpectNear(corners[1], {c.bottomLeft.x, c.topRight.y}, "top-left");
        ExpectNear(corners[2], c.topRight, "top-right");
        ExpectNear(corners[3], {c.topRight.x, c.bottomLeft.y}, "bottom-right");
        child.SetActive(false);
    }
}

TEST_F(RectTest, RotationAndScaleOfAParentCarryToTheCorners) {
    Canvas& canvas = MakeCanvas("canvas");
    Object& parent = Object::Create("parent", &canvas.object());
    RectTransform& parentRect = AddRect(parent, {0, 0}, {200, 100});
    parentRect.SetLocalEulerAngles({0, 0, 90});
    parentRect.SetLocalScale({2, 2, 1});
    Object& child = Object::Create("child", &parent);
    RectTransform& rect = AddRect(child, {10, 0}, {50, 20});
    std::array<Vec3, 4> corners;
    rect.GetWorldCorners(corners);
    // Local (x, y) turns to (-y, x), doubled: the child's centre (10, 0) lands at (500, 420).
    ExpectNear(corners[0], {520, 370}, "bottom-left (-15, -10)");
    // Turned and doubled, (35, 10) becomes (-20, 70) from the parent's centre. On screen the local
    // top-right corner therefore ends up to the left of the bottom-left one.
    ExpectNear(corners[2], {480, 470}, "top-right (35, 10)");
    ExpectNear(rect.position(), {500, 420}, "pivot");
    Vec2 local;
    // No camera is passed for an overlay canvas, whose world units are screen pixels. The point is
    // the child's pivot, so the local result is (0, 0).
    ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(rect, {500, 420}, nullptr, local));
    EXPECT_NEAR(local.x, 0, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    // From the pivot this is (5, -20) on screen, which is (-10, -2.5) in the child's own axes,
    // inside its half size of 25 x 10. The next point, (30, 0) away, is (0, -15) and so falls
    // outside.
    EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(rect, {505, 400}, nullptr));
    EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(rect, {530, 420}, nullptr));  // beyond its short side
}

TEST_F(RectTest, OverlayCanvasScalesToItsReferenceResolution) {
    Canvas& canvas = MakeCanvas("canvas");
    canvas.referenceResolution = {500, 400};
    // Both ratios agree, 1000 / 500 and 800 / 400, so the factor is 2 whichever side is matched.
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f);
    // The canvas's own rectangle is in canvas units, the reference size centred on its pivot, and
    // not in pixels.
    EXPECT_EQ(canvas.object().GetComponent<RectTransform>()->rect(), (Rect{-250, -200, 500, 400}));
    Object& child = Object::Create("child", &canvas.object());
    RectTransform& rect = AddRect(child, {50, 0}, {10, 10});
    ExpectNear(rect.position(), {600, 400}, "canvas units are two pixels");
    // Half-way between width and height matching with different ratios: the geometric mean.
    canvas.referenceResolution = {250, 400};  // ratios 4 and 2
    canvas.matchWidthOrHeight = 0.5f;
    // The square root of 4 * 2. A plain average of the two ratios would give 3.
    EXPECT_NEAR(canvas.scaleFactor(), 2.82843f, 1e-4f);
}

TEST_F(RectTest, CameraCanvasFillsTheViewAndScreenPointsRoundTrip) {
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        UICamera* camera = nullptr;
        Canvas& canvas = MakeCameraCanvas(orthographic ? "ortho" : "persp", 100, camera);
        // Switched after the canvas was made and before its corners are read, so the canvas has to
        // fit whichever projection is current.
        camera->orthographic = orthographic;
        std::array<Vec3, 4> corners;
        canvas.object().GetComponent<RectTransform>()->GetWorldCorners(corners);
        // Opposite corners must project to (0, 0) and (1000, 800), meaning the canvas plane fills
        // the view exactly.
        const Vec2 bottomLeft = RectTransform::WorldToScreenPoint(camera, corners[0]);
        const Vec2 topRight = RectTransform::WorldToScreenPoint(camera, corners[2]);
        EXPECT_NEAR(bottomLeft.x, 0, 1e-2f);
        EXPECT_NEAR(bottomLeft.y, 0, 1e-2f);
        EXPECT_NEAR(topRight.x, 1000, 1e-2f);
        EXPECT_NEAR(topRight.y, 800, 1e-2f);
        EXPECT_NEAR(corners[0].z, 90.0f, 1e-4f);

        // A rectangle nearer the camera (z -30) and turned: screen -> local -> world -> screen.
        Object& child = Object::Create("child", &canvas.object());
        RectTransform& rect = AddRect(child, {120, -40}, {200, 100});
        rect.SetAnchoredPosition3D({120, -40, -30});
        rect.SetLocalEulerAngles({0, 0, 30});
        // The last two points lie outside the child's rectangle. The conversion must succeed for
        // them too, because it meets the rectangle's plane and does not stop at its edges.
        for (Vec2 screen : {Vec2{620, 360}, Vec2{100, 700}, Vec2{999, 1}}) {
            Vec2 local;
            ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(rect, screen, camera, local));
            // The local point lies on the rectangle's plane, hence the z of 0 on the way back to
            // world space.
            const Vec2 back = RectTransform::WorldToScreenPoint(camera, rect.TransformPoint({local.x, local.y, 0}));
            EXPECT_NEAR(back.x, screen.x, 1e-2f);
            EXPECT_NEAR(back.y, screen.y, 1e-2f);
        }
        // The child's pivot shows where its own projection says.
        const Vec2 pivotOnScreen = RectTransform::WorldToScreenPoint(camera, rect.position());
        EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(rect, pivotOnScreen, camera));
        canvas.object().SetActive(false);
    }
}

// "a" is centred at (400, 400) with scale 1 and "b" at (700, 450) with scale 2, so the child
// starts at (410, 410) and the two ways of reparenting give clearly different results.
TEST_F(RectTest, ReparentingKeepsWorldOrLocalLayout) {
    Canvas& canvas = MakeCanvas("canvas");
    Object& a = Object::Create("a", &canvas.object());
    AddRect(a, {-100, 0}, {100, 100});
    Object& b = Object::Create("b", &canvas.object());
    AddRect(b, {200, 50}, {100, 100}).SetLocalScale({2, 2, 1});
    Object& child = Object::Create("child", &a);
    RectTransform& rect = AddRect(child, {10, 10}, {20, 20});
    const Vec3 before = rect.position();
    child.SetParent(&b, true);
    ExpectNear(rect.position(), {before.x, before.y}, "world kept");
    // Keeping the world layout also keeps the apparent size, so the local scale is halved to
    // cancel the new parent's 2.
    EXPECT_NEAR(rect.localScale().x, 0.5f, 1e-5f);
    EXPECT_NEAR(rect.anchoredPosition().x, -145.0f, 1e-3f);  // (410 - 700) / 2
    // Worked out as for x: (410 - 450) / 2.
    EXPECT_NEAR(rect.anchoredPosition().y, -20.0f, 1e-3f);
    child.SetParent(&a, false);
    EXPECT_NEAR(rect.anchoredPosition().x, -145.0f, 1e-3f);  // local values kept
    // The unchanged local offset is now measured from the centre of "a" at scale 1: 400 - 145 =
    // 255 and 400 - 20 = 380.
    ExpectNear(rect.position(), {255, 380}, "local kept under a");
}

}  // namespace
}  // namespace engine::testing
