// Taps in steady state allocate nothing: the event system reuses its buffers.
#include "UiFixture.h"
#include "tests/support/AllocationCounter.h"

#include <vector>

namespace engine::testing {
namespace {

using AllocationTest = UiTest;

TEST_F(AllocationTest, TapsAndRaycastsDoNotAllocateOnceWarm) {
    Canvas& canvas = MakeCanvas("canvas");
    MakeImage(MakeCanvas("other", 1).object(), "aside", {300, 0}, {50, 50});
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
    ASSERT_EQ(counting::AllocationCount() - before, 1);
    before = counting::AllocationCount();
    for (int i = 0; i < 10; ++i) {
        events.PointerDown({500, 400});
        events.PointerMove({503, 401});
        events.PointerUp({503, 401});
        EXPECT_TRUE(events.IsPointerOverUI(Vec2{500, 400}));
    }
    EXPECT_EQ(counting::AllocationCount() - before, 0);
    EXPECT_EQ(clicks, 12);
}

}  // namespace
}  // namespace engine::testing
