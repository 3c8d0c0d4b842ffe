// Taps in steady state allocate nothing: the event system reuses its buffers.
#include "UiFixture.h"

#include <cstdlib>
#include <vector>
#include <new>

namespace {
bool gCounting = false;
long gAllocations = 0;
}  // namespace

// Counts heap allocations while a test asks for it (main thread only, like the UI).
void* operator new(std::size_t size) {
    if (gCounting) ++gAllocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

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

    gAllocations = 0;
    gCounting = true;
    { std::vector<int> probe(100); }  // the counter itself works
    ASSERT_EQ(gAllocations, 1);
    gAllocations = 0;
    for (int i = 0; i < 10; ++i) {
        events.PointerDown({500, 400});
        events.PointerMove({503, 401});
        events.PointerUp({503, 401});
        EXPECT_TRUE(events.IsPointerOverUI(Vec2{500, 400}));
    }
    gCounting = false;
    EXPECT_EQ(gAllocations, 0);
    EXPECT_EQ(clicks, 12);
}

}  // namespace
}  // namespace engine::testing
