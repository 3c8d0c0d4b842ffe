// The event system: which target a point hits, what a tap or drag delivers, and what the terminal may tap.
#include "UiFixture.h"

#include <functional>
#include <vector>

namespace engine::testing {
namespace {

// The middle of the 1000 x 800 test screen. An anchored position of {0, 0} under a full-screen
// canvas lands here, so {-300, 200} is screen (200, 600).
const Vec2 kCentre{500, 400};

// Refuses every point, or every point inside a "hole" rectangle (a tutorial mask's pass-through).
class HoleFilter : public Cloneable<HoleFilter, Behaviour>, public HitTestFilter {
public:
    // Left unset, Get() yields null and the filter refuses every point, which is how the hit-test
    // cases use it.
    Handle<RectTransform> hole;
    bool IsRaycastLocationValid(Vec2 screenPoint, const UICamera* camera) const override {
        const RectTransform* target = hole.Get();
        // True means the object may be hit. A point inside the hole is refused so that it falls
        // through to whatever lies behind, while points outside the hole are caught by the mask.
        return target != nullptr && !RectTransform::RectangleContainsScreenPoint(*target, screenPoint, camera);
    }
};

class DragRecorder : public Cloneable<DragRecorder, Behaviour>, public DragHandler {
public:
    // Borrowed from the test, which must set it before the first event arrives, since the handlers
    // write through it unchecked.
    std::vector<std::string>* log = nullptr;
    void OnBeginDrag(const PointerEventData&) override { log->push_back("begin"); }
    // Logs only the horizontal part of the move, cut to a whole number, so a purely vertical drag
    // reads "drag 0".
    void OnDrag(const PointerEventData& e) override { log->push_back("drag " + std::to_string(int(e.delta.x))); }
    void OnEndDrag(const PointerEventData&) override { log->push_back("end"); }
};

class HoverRecorder : public Cloneable<HoverRecorder, Behaviour>, public PointerEnterHandler, public PointerExitHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(const PointerEventData&) override { log->push_back("enter " + object().name()); }
    void OnPointerExit(const PointerEventData&) override { log->push_back("exit " + object().name()); }
};

// One canvas (sort order 0) with "back" (200 x 200) and, as a later sibling, "front" (100 x 100), both
// centred; each case changes the scene and names what the centre of the screen hits.
TEST_F(ScreenTest, HitTestFindsTheTopmostEligibleTarget) {
    // Holds references into the scene built for the current case, so a change can alter those
    // objects in place. Changes that add further canvases go through the fixture's helpers
    // instead.
    struct Scene {
        Canvas& canvas;
        Image& back;
        Image& front;
    };
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"later sibling draws on top", [](Scene&) {}, "front"},
        {"inactive object is skipped", [](Scene& s) { s.front.object().SetActive(false); }, "back"},
        {"disabled image is skipped", [](Scene& s) { s.front.SetEnabled(false); }, "back"},
        {"raycastTarget off is skipped", [](Scene& s) { s.front.raycastTarget = false; }, "back"},
        {"canvas group not blocking is skipped",
         [](Scene& s) { s.front.object().AddComponent<CanvasGroup>().blocksRaycasts = false; }, "back"},
        {"a parent's group not blocking skips the child",
         [](Scene& s) {
             // With the group on "back" and "front" moved beneath it, one non-blocking group takes
             // out both images, so the expected name is empty.
             s.back.object().AddComponent<CanvasGroup>().blocksRaycasts = false;
             s.front.object().SetParent(&s.back.object(), false);
         },
         ""},
        {"a disabled group does not count",
         [](Scene& s) {
             // Added and then switched off: blocksRaycasts is false just as in the earlier group
             // case, so only the disabled state can explain why "front" is hit again.
             auto& group = s.front.object().AddComponent<CanvasGroup>();
             group.blocksRaycasts = false;
             group.SetEnabled(false);
         },
         "front"},
        {"rejecting filter is skipped", [](Scene& s) { s.front.object().AddComponent<HoleFilter>(); }, "back"},
        {"a filter on an ancestor counts",
         [](Scene& s) {
             // Both images are centred, so keeping the local layout leaves "front" at the centre.
             // The filter on "back" has no hole and therefore refuses the point for the parent and
             // the child alike.
             s.front.object().SetParent(&s.back.object(), false);
             s.back.object().AddComponent<HoleFilter>();
         },
         ""},
        {"higher sort order canvas wins although earlier in the hierarchy",
         [](Scene&) {
             Canvas& top = MakeCanvas("top", 1);
             // Puts the new canvas ahead of the existing one in the hierarchy, so that sibling
             // order argues against it and only the sort order of 1 can make it win.
             top.object().SetAsFirstSibling();
             MakeImage(top.object(), "other", {0, 0}, {20, 20});
         },
         "other"},
        {"lower sort order canvas loses although later",
         [](Scene&) { MakeImage(MakeCanvas("below", -1).object(), "other", {0, 0}, {20, 20}); }, "front"},
        {"same sort order: the later canvas wins",
         [](Scene&) { MakeImage(MakeCanvas("later", 0).object(), "other", {0, 0}, {20, 20}); }, "other"},
        {"a canvas without a hit lets lower canvases answer",
         [](Scene&) { MakeImage(MakeCanvas("top", 5).object(), "aside", {300, 0}, {20, 20}); }, "front"},
        {"a disabled canvas is skipped",
         [](Scene& s) {
             Canvas& top = MakeCanvas("top", 5);
             MakeImage(top.object(), "other", {0, 0}, {20, 20});
             // An enabled canvas of order 5 would beat order 0 here, so the answer "front" depends
             // on this line.
             top.SetEnabled(false);
             s.canvas.sortingOrder = 0;
         },
         "front"},
        {"overlay draws above a camera canvas of higher order",
         [](Scene&) {
             UICamera* camera = nullptr;
             Canvas& cameraCanvas = MakeCameraCanvas("camera", 100, camera);
             // Well above the overlay canvas's 0, so the result shows that the render mode is
             // compared before the sort order.
             cameraCanvas.sortingOrder = 10;
             MakeImage(cameraCanvas.object(), "other", {0, 0}, {20, 20});
         },
         "front"},
        {"camera canvases: the nearer plane wins",
         [](Scene& s) {
             // The overlay canvas has to go, because it would win over both camera canvases and
             // hide the comparison between them.
             s.canvas.object().SetActive(false);
             UICamera* camera = nullptr;
             // Created before the farther canvas, so the rule that a later canvas wins would pick
             // "far image". The plane distance, 50 against 100, has to decide first.
             Canvas& nearer = MakeCameraCanvas("near", 50, camera);
             MakeImage(nearer.object(), "near image", {0, 0}, {20, 20});
             Canvas& farther = MakeCameraCanvas("far", 100, camera);
             MakeImage(farther.object(), "far image", {0, 0}, {20, 20});
         },
         "near image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new runtime for each case, so that canvases, groups and filters added by one change
        // cannot affect the next scene.
        Runtime runtime;
        Canvas& canvas = MakeCanvas("canvas");
        Image& back = MakeImage(canvas.object(), "back", {0, 0}, {200, 200});
        Image& front = MakeImage(canvas.object(), "front", {0, 0}, {100, 100});
        Scene scene{canvas, back, front};
        c.change(scene);
        // HitName gives an empty string when nothing is hit, which is why cases with no eligible
        // target expect "".
        EXPECT_EQ(HitName(kCentre), c.expected);
        EXPECT_EQ(HitName({10, 10}), "") << "outside every rectangle";
    }
}

using EventTest = UiTest;

// Each case presses the same button in two ways: a tap through the hit test, then a direct
// Click(). Comparing the two separates rules about the button's own state from rules about what
// covers it.
TEST_F(EventTest, TapClicksOnlyAnInteractableButton) {
    struct Case {
        const char* name;
        std::function<void(Button&)> change;
        int tapClicks;
        int codeClicks;  // Button::Click(): the same rule, but nothing covers it
    };
    const std::vector<Case> cases = {
        {"interactable", [](Button&) {}, 1, 1},
        {"not interactable", [](Button& b) { b.interactable = false; }, 0, 0},
        {"under a group that is not interactable",
         [](Button& b) { b.object().parent()->AddComponent<CanvasGroup>().interactable = false; }, 0, 0},
        {"a group ignoring its parents lifts the parent's veto",
         [](Button& b) {
             b.object().parent()->AddComponent<CanvasGroup>().interactable = false;
             // The button's own group is interactable by default and stops the walk up to the
             // panel, so the veto set on the line above is never consulted.
             b.object().AddComponent<CanvasGroup>().ignoreParentGroups = true;
         },
         1, 1},
        {"button component disabled", [](Button& b) { b.SetEnabled(false); }, 0, 0},
        {"a label child passes the click up",
         [](Button& b) {
             // The label covers 480..520 x 390..410, so the tap at the centre hits the text and
             // not the button. The click still counts because it goes to the nearest ancestor that
             // handles it.
             Object& label = Object::Create("label", &b.object());
             AddRect(label, {0, 0}, {40, 20});
             label.AddComponent<Text>().SetText("OK");
         },
         1, 1},
        {"covered by an image in front",
         [](Button& b) { MakeImage(*b.object().parent(), "cover", {0, 0}, {300, 300}); }, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object& panel = Object::Create("panel", &MakeCanvas("canvas").object());
        AddRect(panel, {0, 0}, {400, 400});
        // Declared inside the loop because the button counts into it by pointer, which makes each
        // case start from zero.
        int clicks = 0;
        Button& button = MakeButton(panel, "button", {0, 0}, {100, 50}, &clicks);
        c.change(button);
        EventSystem::Main().Tap(kCentre);
        EXPECT_EQ(clicks, c.tapClicks);
        button.Click();
        // The counter keeps running across both ways of clicking. For the covered button the tap
        // leaves it at 0 and Click() brings it to 1.
        EXPECT_EQ(clicks, c.tapClicks + c.codeClicks);
        // The runtime is shared by all the cases of this test, so the finished canvas is hidden.
        // Left active, it would remain a target at the same point for the following cases.
        panel.parent()->SetActive(false);
    }
}

// The button sits inside a list that handles drags, so one gesture can end as a click for the
// button or as a drag for the list, but not as both.
TEST_F(EventTest, ReleaseElsewhereOrADragCancelsTheClick) {
    Canvas& canvas = MakeCanvas("canvas");
    Object& list = Object::Create("list", &canvas.object());
    AddRect(list, {0, 0}, {600, 600});
    list.AddComponent<Image>();
    std::vector<std::string> log;
    // The recorder is on the list and the press lands on its child button, so the logged drags
    // also show that a drag is passed up to an ancestor.
    list.AddComponent<DragRecorder>().log = &log;
    int clicks = 0;
    MakeButton(list, "button", {0, 0}, {100, 50}, &clicks);
    EventSystem& events = EventSystem::Main();

    events.PointerDown(kCentre);
    EXPECT_TRUE(events.IsPointerOverUI(0));
    // No PointerMove comes first, so this one call has to report the whole drag. The pointer
    // travels from (500, 400) to (500, 200), which is 200 down and 0 across, hence "drag 0".
    events.PointerUp({500, 200});  // released off the button: no click, and the move began a drag
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "drag 0", "end"}));
    EXPECT_FALSE(events.IsPointerOverUI(0));

    log.clear();
    events.PointerDown(kCentre);
    // The checks pin the threshold between 5 pixels, which still counts as a tap, and 20 pixels,
    // which starts a drag.
    events.PointerMove({505, 400});  // under the drag threshold: still a tap
    events.PointerUp({505, 400});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.empty());

    events.PointerDown(kCentre);
    // The button spans x 450..550, so 520 and 530 are both on it. Leaving the button therefore
    // cannot be what cancels the click.
    events.PointerMove({520, 400});  // a drag inside the button takes the gesture from it
    events.PointerMove({530, 400});
    events.PointerUp({530, 400});
    EXPECT_EQ(clicks, 1);
    // Each delta is measured from the previous position: 520 - 500 = 20, then 530 - 520 = 10. The
    // release at the last position adds no further drag entry.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "drag 20", "drag 10", "end"}));
}

TEST_F(EventTest, EnterAndExitFollowThePointerAndDestroyedTargetsGetNothing) {
    Canvas& canvas = MakeCanvas("canvas");
    std::vector<std::string> log;
    Image& left = MakeImage(canvas.object(), "left", {-100, 0}, {100, 100});
    left.object().AddComponent<HoverRecorder>().log = &log;
    Image& right = MakeImage(canvas.object(), "right", {100, 0}, {100, 100});
    right.object().AddComponent<HoverRecorder>().log = &log;
    EventSystem& events = EventSystem::Main();
    // "left" spans x 350..450 and "right" 550..650, so the points 400 and 600 each lie inside
    // exactly one of them.
    events.PointerDown({400, 400});
    events.PointerMove({600, 400});
    Object::Destroy(left.object());
    // Lets a frame pass after the destroy, before the pointer returns to where "left" used to be.
    runtime.Tick(0.1f);
    // Logs "exit right" and nothing more, since no live target remains at this point. The release
    // that follows has nothing to leave.
    events.PointerMove({400, 400});
    events.PointerUp({400, 400});
    EXPECT_EQ(log, (std::vector<std::string>{"enter left", "exit left", "enter right", "exit right"}));
}

TEST_F(EventTest, ClickableButtonsGetAPointThatReachesThem) {
    Canvas& canvas = MakeCanvas("canvas");
    // One counter for each button that is tapped or must stay untouched. The others pass null
    // because the test does not count their clicks.
    int clicks[4] = {};
    Button& free = MakeButton(canvas.object(), "free", {-300, 200}, {100, 50}, &clicks[0]);
    Button& half = MakeButton(canvas.object(), "half", {0, 200}, {100, 50}, &clicks[1]);
    // The cover spans x 480..560 and the button 450..550, so the button's centre at 500 is blocked
    // and a usable point must come from 450..480.
    MakeImage(canvas.object(), "half cover", {20, 200}, {80, 80});  // covers the right 70 of its 100
    MakeButton(canvas.object(), "covered", {300, 200}, {100, 50}, &clicks[2]);
    MakeImage(canvas.object(), "full cover", {300, 200}, {120, 60});
    MakeButton(canvas.object(), "inert", {-300, -200}, {100, 50}, nullptr).interactable = false;
    MakeButton(canvas.object(), "off screen", {800, 0}, {100, 50}, nullptr);
    // A mask over the lower half of the screen with a hole over "masked": only the hole lets taps through.
    Button& masked = MakeButton(canvas.object(), "masked", {0, -200}, {100, 50}, &clicks[3]);
    MakeButton(canvas.object(), "under mask", {300, -200}, {100, 50}, nullptr);
    Image& mask = MakeImage(canvas.object(), "mask", {0, -200}, {1000, 400});
    // The hole is the rectangle of "masked" itself. "under mask" lies below the same image but
    // outside the hole, so it must be left out of the list.
    mask.object().AddComponent<HoleFilter>().hole = masked.object().GetComponent<RectTransform>();

    EventSystem& events = EventSystem::Main();
    std::vector<ClickableButton> clickable;
    events.CollectClickableButtons(canvas, clickable);
    // An assertion that stops the test, because the checks below index three entries.
    ASSERT_EQ(clickable.size(), 3u);
    EXPECT_EQ(clickable[0].button.Get(), &free);
    EXPECT_EQ(clickable[0].screenPoint, (Vec2{200, 600}));  // its centre
    EXPECT_EQ(clickable[1].button.Get(), &half);
    EXPECT_LT(clickable[1].screenPoint.x, 480.0f);          // left of the cover
    EXPECT_EQ(clickable[2].button.Get(), &masked);
    // Taps the reported points for real, so that a point which merely looks right but is blocked
    // would show up as a missing click.
    for (const ClickableButton& entry : clickable) events.Tap(entry.screenPoint);
    EXPECT_EQ(clicks[0], 1);
    EXPECT_EQ(clicks[1], 1);
    EXPECT_EQ(clicks[2], 0);
    EXPECT_EQ(clicks[3], 1);
}

// Buttons on a low canvas under the graphics of a higher one (a loading screen, a modal's backdrop): a
// cover that holds a button's whole rectangle ends its search at once, and any gap still lets it through.
TEST_F(EventTest, ButtonsUnderAHigherCanvasAreOfferedOnlyWhereATapReachesThem) {
    Canvas& low = MakeCanvas("low", 0);
    int clicks[3] = {};
    MakeButton(low.object(), "under backdrop", {-300, 200}, {100, 50}, nullptr);
    Button& corner = MakeButton(low.object(), "corner free", {0, 200}, {100, 50}, &clicks[0]);
    // Spans x 750..850 and y 575..625. The hole above it covers only 780..820 x 615..625, so the
    // button's centre at y 600 is blocked and the search has to find the strip near the top edge.
    Button& holed = MakeButton(low.object(), "under hole", {300, 200}, {100, 50}, &clicks[1]);
    Button& beside = MakeButton(low.object(), "beside", {0, -200}, {100, 50}, &clicks[2]);
    Canvas& high = MakeCanvas("high", 1);
    // Covers x 50..350 and y 450..750, which contains all of "under backdrop" (150..250 x
    // 575..625).
    MakeImage(high.object(), "backdrop", {-300, 200}, {300, 300});
    MakeImage(high.object(), "centre cover", {10, 200}, {100, 50});   // leaves the left 10 of "corner free"
    Image& mask = MakeImage(high.object(), "mask", {300, 200}, {300, 300});
    Image& hole = MakeImage(low.object(), "hole", {300, 220}, {40, 10});
    // This image only lends its rectangle to the filter. As a later sibling it would otherwise lie
    // in front of "holed" and take the tap itself.
    hole.raycastTarget = false;
    mask.object().AddComponent<HoleFilter>().hole = hole.object().GetComponent<RectTransform>();

    EventSystem& events = EventSystem::Main();
    std::vector<ClickableButton> clickable;
    // Only the low canvas is searched for buttons, yet the graphics of the high one still decide
    // which points are reachable.
    events.CollectClickableButtons(low, clickable);
    ASSERT_EQ(clickable.size(), 3u);
    EXPECT_EQ(clickable[0].button.Get(), &corner);
    // The cover starts at x 460 and the button at 450, leaving a strip 10 wide.
    EXPECT_LT(clickable[0].screenPoint.x, 460.0f);
    EXPECT_EQ(clickable[1].button.Get(), &holed);
    EXPECT_EQ(clickable[2].button.Get(), &beside);
    for (const ClickableButton& entry : clickable) events.Tap(entry.screenPoint);
    EXPECT_EQ(clicks[0], 1);
    EXPECT_EQ(clicks[1], 1);
    EXPECT_EQ(clicks[2], 1);
}

// The canvases are created in the order 0, 3, 1, so neither creation order nor its reverse gives
// the expected 3, 1, 0.
TEST_F(EventTest, CanvasesListTopFirst) {
    Canvas& low = MakeCanvas("low", 0);
    Canvas& high = MakeCanvas("high", 3);
    Canvas& middle = MakeCanvas("middle", 1);
    Object& nested = Object::Create("nested", &middle.object());
    nested.AddComponent<RectTransform>();
    // Sorted on its own, 99 would put it at the head of the list.
    nested.AddComponent<Canvas>().sortingOrder = 99;  // part of its parent canvas, not sorted alone
    std::vector<Canvas*> canvases;
    EventSystem::Main().VisibleCanvases(canvases);
    EXPECT_EQ(canvases, (std::vector<Canvas*>{&high, &middle, &low}));
}

}  // namespace
}  // namespace engine::testing
