// Taps in steady state allocate nothing: the event system reuses its buffers.
#include "UiFixture.h"
#include "tests/support/AllocationCounter.h"

#include "engine/ui/ListLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

#include <vector>

namespace engine::testing {
namespace {

using AllocationTest = UiTest;

TEST_F(AllocationTest, TapsAndRaycastsDoNotAllocateOnceWarm) {
    Canvas& canvas = MakeCanvas("canvas");
    // A second canvas, sorted above the first, makes the raycast deal with several canvases. Its
    // image is off to the side and does not cover the button.
    MakeImage(MakeCanvas("other", 1).object(), "aside", {300, 0}, {50, 50});
    // The fillers lie in a row well below the centre, so they add graphics to the search without
    // being hit.
    for (int i = 0; i < 20; ++i) MakeImage(canvas.object(), "filler", {float(i * 10 - 300), -200}, {40, 40});
    int clicks = 0;
    Button& button = MakeButton(canvas.object(), "button", {0, 0}, {100, 50}, &clicks);
    Object& label = Object::Create("label", &button.object());
    AddRect(label, {0, 0}, {60, 20});
    label.AddComponent<Text>().SetText("<b>OK</b>");
    EventSystem& events = EventSystem::Main();
    events.Tap({500, 400});  // warm: buffers grow to size
    events.Tap({500, 400});

    long long before = counting::AllocationCount();
    { std::vector<int> probe(100); }  // the counter itself works
    // If the counter were not working it would report zero, and the real check below would pass
    // without proving anything. Hence an assert, which stops the test.
    ASSERT_EQ(counting::AllocationCount() - before, 1);
    // The count is taken again so that the probe is left out.
    before = counting::AllocationCount();
    for (int i = 0; i < 10; ++i) {
        events.PointerDown({500, 400});
        // The pointer moves slightly but stays on the button, so the release still counts as a
        // click.
        events.PointerMove({503, 401});
        events.PointerUp({503, 401});
        EXPECT_TRUE(events.IsPointerOverUI(Vec2{500, 400}));
    }
    EXPECT_EQ(counting::AllocationCount() - before, 0);
    // Two warm taps and ten counted ones: the loop really clicked and was not cheap for lack of
    // work.
    EXPECT_EQ(clicks, 12);
}

// A live list lays itself out every frame: that must not allocate, nor must scrolling it.
TEST_F(AllocationTest, AListLaidOutEveryFrameAndScrolledAllocatesNothing) {
    Canvas& canvas = MakeCanvas("canvas");
    Object& viewObject = Object::Create("viewport", &canvas.object());
    AddRect(viewObject, {0, 0}, {300, 200});
    viewObject.AddComponent<RectMask>();
    auto& scroll = viewObject.AddComponent<ScrollRect>();
    Object& contentObject = Object::Create("content", &viewObject);
    RectTransform& content = AddRect(contentObject, {0, 0}, {300, 0});
    scroll.content = content;
    contentObject.AddComponent<ListLayout>();
    std::vector<RectTransform*> items;
    // Forty items of height 100 against a view of 200 make sure that most of the list lies outside
    // and has to be scrolled to.
    for (int i = 0; i < 40; ++i) {
        items.push_back(MakeButton(contentObject, "item", {0, 0}, {200, 100}, nullptr).object().GetComponent<RectTransform>());
    }
    // A few frames let the layout buffers grow before counting starts.
    for (int i = 0; i < 3; ++i) runtime.Tick(0.016f);

    const long long before = counting::AllocationCount();
    for (int frame = 0; frame < 20; ++frame) {
        // Changing the order forces a new layout each frame. Items 0 to 19 move to the front while
        // 39 down to 20 are scrolled to, so the two never meet on the same item.
        items[static_cast<std::size_t>(frame)]->object().SetAsFirstSibling();
        scroll.ScrollIntoView(*items[static_cast<std::size_t>(39 - frame)]);
        EXPECT_TRUE(scroll.IsInView(*items[static_cast<std::size_t>(39 - frame)]));
        runtime.Tick(0.016f);
    }
    EXPECT_EQ(counting::AllocationCount() - before, 0);
}

}  // namespace
}  // namespace engine::testing
