// Scrolling lists: a list's items lined up in sibling order, the viewport clipping taps, scrolling an
// item into view; and a marker reparented onto an item, first among its siblings, at its pivot.
#include "UiFixture.h"

#include "engine/ui/ListLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

#include <string>
#include <vector>

namespace engine::testing {
namespace {

class ScrollListTest : public UiTest {
protected:
    // A 300 x 200 viewport in the screen's centre (screen 350..650 x 300..500) with a vertical list of
    // `count` items 100 high, 10 apart, 5 from the edges; the content's pivot is at its top.
    ScrollListTest() {
        Canvas& canvas = MakeCanvas("canvas");
        Object& viewObject = Object::Create("viewport", &canvas.object());
        view = &AddRect(viewObject, {0, 0}, {300, 200});
        viewObject.AddComponent<RectMask>();
        scroll = &viewObject.AddComponent<ScrollRect>();
        scroll->horizontal = false;
        Object& contentObject = Object::Create("content", &viewObject);
        content = &AddRect(contentObject, {0, 0}, {300, 0});
        content->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        content->SetPivot({0.5f, 1.0f});
        scroll->content = content;
        layout = &contentObject.AddComponent<ListLayout>();
        layout->spacing = 10;
        layout->padding = 5;
    }

    void AddItems(int count) {
        for (int i = 0; i < count; ++i) {
            items.push_back(&MakeButton(content->object(), "item" + std::to_string(i), {0, 0}, {200, 100}, nullptr));
        }
        layout->Rebuild();
    }
    RectTransform& Rect(int i) { return *items[static_cast<std::size_t>(i)]->object().GetComponent<RectTransform>(); }
    // The screen y of item i's centre.
    float ScreenY(int i) { return Rect(i).position().y; }

    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    ListLayout* layout = nullptr;
    std::vector<Button*> items;
};

TEST_F(ScrollListTest, ItemsLineUpInSiblingOrderAndTheContentFitsThem) {
    AddItems(4);
    EXPECT_FLOAT_EQ(content->rect().height, 5 + 4 * 100 + 3 * 10 + 5);
    // The top of the viewport is at screen y 500: item 0's centre 5 + 50 below it, then every 110.
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(ScreenY(i), 500 - 55 - 110 * i) << i;
    EXPECT_FLOAT_EQ(Rect(0).position().x, 500);

    // A sort moves an item in the list; a switched-off item leaves no gap; the live layout follows.
    items[3]->object().SetAsFirstSibling();
    items[1]->object().SetActive(false);
    runtime.Tick(0.016f);
    EXPECT_FLOAT_EQ(ScreenY(3), 445);
    EXPECT_FLOAT_EQ(ScreenY(0), 335);
    EXPECT_FLOAT_EQ(ScreenY(2), 225);
    EXPECT_FLOAT_EQ(content->rect().height, 5 + 3 * 100 + 2 * 10 + 5);
}

TEST_F(ScrollListTest, AHorizontalListRunsLeftToRight) {
    layout->axis = ListLayout::Axis::Horizontal;
    content->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    content->SetPivot({0.0f, 0.5f});
    content->SetSizeDelta({0, 200});
    content->SetAnchoredPosition({0, 0});
    for (int i = 0; i < 3; ++i) items.push_back(&MakeButton(content->object(), "i", {0, 0}, {50, 80}, nullptr));
    layout->Rebuild();
    EXPECT_FLOAT_EQ(content->rect().width, 5 + 3 * 50 + 2 * 10 + 5);
    // The viewport's left edge is at screen x 350.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Rect(i).position().x, 350 + 5 + 25 + 60 * i) << i;
    EXPECT_FLOAT_EQ(Rect(0).position().y, 400);
}

TEST_F(ScrollListTest, TheViewportClipsTapsAndScrollingBringsAnItemIntoViewWithinRange) {
    AddItems(6);  // 675 high in a 200 high viewport
    EventSystem& events = EventSystem::Main();
    EXPECT_TRUE(scroll->IsInView(Rect(0)));
    EXPECT_TRUE(scroll->IsInView(Rect(1)));  // partly
    EXPECT_FALSE(scroll->IsInView(Rect(3)));
    // Item 2 lies below the viewport on screen: a tap there reaches nothing, and the terminal's list of
    // reachable buttons leaves it out.
    EXPECT_EQ(HitName({500, ScreenY(2)}), "");
    std::vector<ClickableButton> reachable;
    events.CollectClickableButtons(*view->rootCanvas(), reachable);
    std::vector<std::string> names;
    for (const ClickableButton& b : reachable) names.push_back(b.button.Get()->object().name());
    EXPECT_EQ(names, (std::vector<std::string>{"item0", "item1"}));

    int changes = 0;
    scroll->onValueChanged.AddListener([&changes](Vec2) { ++changes; });
    // Down to item 3: its bottom edge lands on the viewport's bottom edge.
    scroll->ScrollIntoView(Rect(3));
    EXPECT_FLOAT_EQ(ScreenY(3) - 50, 300);
    EXPECT_TRUE(scroll->IsInView(Rect(3)));
    EXPECT_EQ(HitName({500, ScreenY(3)}), "item3");
    EXPECT_EQ(changes, 1);
    // An item in full view: nothing moves.
    scroll->ScrollIntoView(Rect(3));
    EXPECT_EQ(changes, 1);
    // Back up to item 0: its top at the viewport's top (the padding above it stays hidden).
    scroll->ScrollIntoView(Rect(0));
    EXPECT_FLOAT_EQ(ScreenY(0) + 50, 500);
    EXPECT_GT(scroll->verticalNormalizedPosition(), 0.98f);
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1.0f);
    // The last item: its bottom on the viewport's bottom.
    scroll->ScrollIntoView(Rect(5));
    EXPECT_FLOAT_EQ(ScreenY(5) - 50, 300);
    EXPECT_LT(scroll->verticalNormalizedPosition(), 0.02f);
    // An item taller than the viewport shows its top edge.
    Rect(2).SetSizeDelta({200, 400});
    layout->Rebuild();
    scroll->ScrollIntoView(Rect(2));
    EXPECT_FLOAT_EQ(ScreenY(2) + 200, 500);
}

TEST_F(ScrollListTest, AFingerDraggedOverTheListMovesItWithinRangeAndTheItemItStartedOnIsNotClicked) {
    int clicks = 0;
    for (int i = 0; i < 6; ++i) {
        items.push_back(&MakeButton(content->object(), "item" + std::to_string(i), {0, 0}, {200, 100}, &clicks));
    }
    layout->Rebuild();  // 660 high in a 200 high viewport: 460 hidden
    EventSystem& events = EventSystem::Main();
    int changes = 0;
    scroll->onValueChanged.AddListener([&changes](Vec2) { ++changes; });
    const auto drag = [&events](Vec2 from, float dy) {
        events.PointerDown(from);
        for (int i = 1; i <= 4; ++i) events.PointerMove({from.x, from.y + dy * static_cast<float>(i) / 4.0f});
        events.PointerUp({from.x, from.y + dy});
    };
    // Up by 150 from item 0: the content follows the finger, and item 0 gets no click.
    const float top = ScreenY(0);
    drag({500, top}, 150);
    EXPECT_FLOAT_EQ(ScreenY(0), top + 150);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 150.0f / 460.0f, 1e-4f);
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(changes, 0);
    // Far past the end: held at the bottom, the content's bottom (5 below the last item) on the viewport's.
    drag({500, 400}, 2000);
    EXPECT_FLOAT_EQ(ScreenY(5) - 50 - 5, 300);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    // Down past the start: held at the top.
    drag({500, 400}, -3000);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    // A sideways drag moves nothing on a vertical list; a tap still clicks.
    const float y0 = ScreenY(0);
    changes = 0;
    drag({450, ScreenY(0)}, 0);
    events.PointerDown({450, y0});
    events.PointerMove({550, y0});
    events.PointerUp({550, y0});
    EXPECT_FLOAT_EQ(ScreenY(0), y0);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(clicks, 1) << "the plain tap clicked, the sideways drag did not";
    // Switched off, the view is no longer dragged.
    scroll->SetEnabled(false);
    drag({500, ScreenY(0)}, 150);
    EXPECT_FLOAT_EQ(ScreenY(0), y0);
}

TEST_F(ScrollListTest, AContentNoTallerThanTheViewStaysPutUnderAFinger) {
    AddItems(1);
    const float y = ScreenY(0);
    EventSystem& events = EventSystem::Main();
    events.PointerDown({500, y});
    events.PointerMove({500, y + 80});
    events.PointerUp({500, y + 80});
    EXPECT_FLOAT_EQ(ScreenY(0), y);
}

TEST_F(ScrollListTest, AMarkerMovedOntoAnItemSitsFirstAmongItsChildrenAtItsPivot) {
    AddItems(3);
    Object& label = Object::Create("label", &items[1]->object());
    AddRect(label, {0, 0}, {50, 20});
    Object& marker = Object::Create("select", &view->object());
    RectTransform& markerRect = AddRect(marker, {120, -80}, {220, 120});
    markerRect.SetAnchors({0, 0}, {0, 0});

    marker.SetParent(&items[1]->object());
    marker.SetAsFirstSibling();
    markerRect.SetLocalPosition({0, 0, 0});
    EXPECT_EQ(marker.parent(), &items[1]->object());
    EXPECT_EQ(marker.siblingIndex(), 0);
    EXPECT_EQ(label.siblingIndex(), 1);
    EXPECT_FLOAT_EQ(markerRect.position().x, Rect(1).position().x);
    EXPECT_FLOAT_EQ(markerRect.position().y, Rect(1).position().y);
    EXPECT_EQ(markerRect.localPosition(), (Vec3{0, 0, 0}));

    // A name label placed 100 above the item's pivot.
    markerRect.SetLocalPosition({0, 100, 0});
    EXPECT_FLOAT_EQ(markerRect.position().y, Rect(1).position().y + 100);
    // The layout moves the item, and the marker with it.
    items[1]->object().SetAsFirstSibling();
    layout->Rebuild();
    EXPECT_FLOAT_EQ(markerRect.position().y, ScreenY(1) + 100);
    EXPECT_FLOAT_EQ(ScreenY(1), 445);
}

}  // namespace
}  // namespace engine::testing
