// The terminal's screen: what it lists, how it numbers buttons, that a number taps the right button, and
// that an unchanged UI costs no allocation.
#include "app/TextScreen.h"
#include "app/ScreenLayout.h"
#include "app/StatusLine.h"

#include "engine/core/Object.h"
#include "engine/core/PlayerNotices.h"
#include "engine/core/Runtime.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>

namespace orvo::app {
namespace {

using engine::Object;
using engine::Vec2;

// Created without a parent, so each canvas is a root that a test can look up by name with
// Object::Find. A higher sortingOrder is listed first: Popups at 1 comes before HUD at 0, and its
// buttons take the lower numbers.
engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder) {
    Object& object = Object::Create(name);
    object.AddComponent<engine::RectTransform>();
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

// Positions are in canvas units from the screen centre (500, 400) of a 1000 x 800 screen.
Object& MakeRect(Object& parent, const std::string& name, Vec2 position, Vec2 size) {
    // Offsets add up through the parents: Yes at (-60, 0) inside Card at (0, 100) lies at (-60,
    // 100) from the centre. A rect of zero size at (0, 0), such as Wallet, groups its children
    // into a panel without shifting them.
    Object& object = Object::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return object;
}

engine::Text& AddText(Object& parent, const std::string& name, const std::string& text) {
    auto& label = MakeRect(parent, name, {0, 0}, {10, 10}).AddComponent<engine::Text>();
    // A label lies at the middle of its button, just where a tap lands. Keeping it out of the
    // raycast leaves the hit to the button's own image.
    label.raycastTarget = false;
    label.SetText(text);
    return label;
}

engine::Button& MakeButton(Object& parent, const std::string& name, Vec2 position, int* clicks) {
    Object& object = MakeRect(parent, name, position, {100, 50});
    // The image gives the hit test a surface to land on. The listener below keeps the bare
    // pointer, so the counter has to live as long as the button can be tapped; the tests pass
    // elements of the fixture's clicks.
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    button.onClick.AddListener([clicks] { ++*clicks; });
    return button;
}

// Two layers: a popup canvas over a HUD canvas. The popup's card covers the HUD's "Map" button.
class TextScreenTest : public ::testing::Test {
protected:
    TextScreenTest() {
        // The device is shared by the whole process, so the size set here is undone in the
        // destructor. The positions below count on this size being in place before a canvas is
        // read.
        engine::Device::Instance().SetScreenSize(1000, 800);
        engine::Canvas& hud = MakeCanvas("HUD", 0);
        engine::Canvas& popups = MakeCanvas("Popups", 1);

        Object& wallet = MakeRect(hud.object(), "Wallet", {0, 0}, {0, 0});
        gems = &AddText(wallet, "Gems", "<color=#22D3EC>12</color> gems");
        engine::Button& shop = MakeButton(wallet, "ShopButton", {-300, -300}, &clicks[0]);
        AddText(shop.object(), "Label", "<b>Shop</b>");
        MakeButton(wallet, "Pause", {300, -300}, &clicks[1]);  // no text: its name labels it
        MakeButton(wallet, "Map", {0, 100}, &clicks[2]);
        // Nothing covers this button, so interactable is the one reason it goes unlisted, whereas
        // Map is interactable but covered. The two cases fail separately.
        MakeButton(wallet, "Inert", {-300, 300}, &clicks[3]).interactable = false;

        Object& box = MakeRect(popups.object(), "MessageBox", {0, 0}, {0, 0});
        messageBox = &box;
        // Spans -150 to 150 across and 0 to 200 up and down from the centre, so its image takes
        // the hit at (0, 100), the middle of the HUD's Map button.
        Object& card = MakeRect(box, "Card", {0, 100}, {300, 200});
        card.AddComponent<engine::Image>();
        AddText(card, "Message", "Not enough gems.<br>Watch a video?");
        engine::Button& yes = MakeButton(card, "Yes", {-60, 0}, &clicks[4]);
        AddText(yes.object(), "Label", "Yes");
        // The hint is an inactive text in an open panel, and ClosedPanel below is an inactive
        // panel with an active text. Both have to stay out of the listing until a test switches
        // them on.
        hidden = &AddText(box, "Hint", "later");
        hidden->object().SetActive(false);
        closedPanel = &MakeRect(popups.object(), "ClosedPanel", {0, 0}, {0, 0});
        AddText(*closedPanel, "Title", "never shown");
        closedPanel->SetActive(false);
    }
    ~TextScreenTest() override { engine::Device::Instance().Reset(); }

    // Members are set up in declaration order: the runtime exists before the event system is
    // looked up, and goes after the members declared below it.
    engine::Runtime runtime;
    engine::EventSystem& events = engine::EventSystem::Main();
    // One counter per button, by index: 0 Shop, 1 Pause, 2 Map, 3 Inert, 4 Yes, and 5 for the Pay
    // button that one test adds.
    int clicks[6] = {};
    engine::Text* gems = nullptr;
    engine::Text* hidden = nullptr;
    Object* closedPanel = nullptr;
    Object* messageBox = nullptr;
    TextScreen screen;
};

TEST_F(TextScreenTest, ListsOpenPanelsTopLayerFirstWithVisibleTextsAndReachableButtons) {
    // The first reading counts as a change, since there was nothing to compare it with.
    ASSERT_TRUE(screen.Update(events));
    EXPECT_EQ(screen.Render("status"),
              "== Popups ==\n"
              "  MessageBox\n"
              "    Not enough gems.\n"
              "    Watch a video?\n"
              "    [1] Yes\n"
              "== HUD ==\n"
              "  Wallet\n"
              "    12 gems\n"
              "    [2] Shop\n"
              "    [3] Pause\n"
              "\n"
              "status\n")
        << "the covered Map and the disabled Inert are not offered; labels lose their markup";
    // Numbers run from 1 through all layers, so 0 and 4 are the nearest values outside the range
    // and yield a null button.
    EXPECT_EQ(screen.ButtonCount(), 3);
    EXPECT_EQ(screen.ButtonLabel(2), "Shop");
    EXPECT_FALSE(screen.Button(0));
    EXPECT_FALSE(screen.Button(4));
}

TEST_F(TextScreenTest, ANumberTapsThatButtonThroughTheHitTest) {
    screen.Update(events);
    // The tap goes to a point on the screen and not to the button's listener, so a wrong point or
    // a covering image would show up as a missing click. The listeners just count, so the numbers
    // stay valid through the loop without another Update.
    for (int number = 1; number <= screen.ButtonCount(); ++number) events.Tap(screen.Button(number)->screenPoint);
    EXPECT_EQ(clicks[4], 1) << "Yes";
    EXPECT_EQ(clicks[0], 1) << "Shop";
    EXPECT_EQ(clicks[1], 1) << "Pause";
    EXPECT_EQ(clicks[2] + clicks[3], 0);
}

TEST_F(TextScreenTest, ReportsOnlyRealChangesAndShowsThem) {
    ASSERT_TRUE(screen.Update(events));
    EXPECT_FALSE(screen.Update(events)) << "nothing changed";
    gems->SetText("<color=#22D3EC>7</color> gems");
    ASSERT_TRUE(screen.Update(events));
    EXPECT_NE(screen.Render().find("    7 gems\n"), std::string::npos);

    hidden->object().SetActive(true);
    closedPanel->SetActive(true);
    ASSERT_TRUE(screen.Update(events));
    const std::string shown = screen.Render();
    EXPECT_NE(shown.find("    later\n"), std::string::npos);
    EXPECT_NE(shown.find("  ClosedPanel\n    never shown\n"), std::string::npos);

    Object::Destroy(*messageBox);  // Shop and Pause move up to 1 and 2
    // The tick lies between the Destroy and the next reading, so that the box is gone from its
    // canvas when the buttons are numbered again.
    runtime.Tick(0.02f);
    ASSERT_TRUE(screen.Update(events));
    EXPECT_EQ(screen.ButtonLabel(1), "Shop");
    EXPECT_EQ(screen.ButtonLabel(2), "Pause");
    EXPECT_EQ(screen.Render().find("Yes"), std::string::npos);
}

TEST_F(TextScreenTest, AButtonShowsAllItsTextsAndFadedOrEmptyPanelsAreLeftOut) {
    // A priced choice: its label, then its price and unit in brackets, none of them listed again.
    engine::Button& pay = MakeButton(*Object::Find("Wallet"), "Pay", {0, -150}, &clicks[5]);
    // The first text becomes the label, and the others are joined inside the brackets: "15" and
    // "gems" give "[15 gems]".
    AddText(pay.object(), "Label", "Hand me your notes");
    AddText(pay.object(), "Price", "15");
    AddText(pay.object(), "Unit", "gems");
    // A cover faded out, and an overlay with nothing in it.
    engine::Canvas& top = MakeCanvas("Top", 2);
    Object& cover = MakeRect(top.object(), "Cover", {0, 0}, {0, 0});
    // The cover stays active and its title has text, so the zero alpha alone must keep it out.
    cover.AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
    AddText(cover, "Title", "No network");
    MakeRect(top.object(), "Toasts", {0, 0}, {0, 0});
    // A whole dialog canvas faded out, its pages not yet hidden.
    engine::Canvas& dialog = MakeCanvas("Dialog", 3);
    // Here the group sits on the canvas object, and the page below has none of its own, so the
    // fading has to be taken from an ancestor.
    dialog.object().AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
    AddText(MakeRect(dialog.object(), "Page", {0, 0}, {0, 0}), "Title", "Rate us");
    runtime.Tick(0.02f);
    screen.Update(events);
    const std::string shown = screen.Render();
    EXPECT_NE(shown.find("] Hand me your notes [15 gems]\n"), std::string::npos) << shown;
    // Four spaces and a line end are the form of a panel's own text line. A search for a bare "15"
    // would find the price in the button's brackets.
    EXPECT_EQ(shown.find("    15\n"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("No network"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Toasts"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Dialog"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Rate us"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Top"), std::string::npos) << "a layer with nothing to show is left out\n" << shown;
}

TEST_F(TextScreenTest, AnEmptyScreenSaysSo) {
    for (Object* root : {Object::Find("HUD"), Object::Find("Popups")}) Object::Destroy(*root);
    runtime.Tick(0.02f);
    screen.Update(events);
    // With no status passed, neither the blank line nor a status line follows.
    EXPECT_EQ(screen.Render(), "(nothing on the screen)\n");
}

TEST_F(TextScreenTest, AnUnchangedScreenIsReadAndRenderedWithoutAllocating) {
    // The same string is handed in each time, so that its grown capacity is used again and
    // building the result costs no allocation.
    std::string out;
    screen.Update(events);
    screen.Render("status", out);
    screen.Update(events);  // warm: every buffer has grown to size
    screen.Render("status", out);

    const long long before = counting::AllocationCount();
    for (int i = 0; i < 10; ++i) {
        // EXPECT_* may allocate only when it fails, which then fails the test anyway.
        EXPECT_FALSE(screen.Update(events));
        screen.Render("status", out);
    }
    EXPECT_EQ(counting::AllocationCount() - before, 0);
}

TEST_F(TextScreenTest, AnUnchangedScreenIsDrawnInCellsWithoutAllocating) {
    ScreenLayout layout;
    StatusLine status;
    ScreenGrid grid;
    ScreenGrid shown;
    grid.Resize(80, 24);
    for (int i = 0; i < 2; ++i) {  // warm: every cache and buffer has grown to size
        screen.Update(events);
        layout.Draw(events, screen, grid, 20, true);
        status.Update(1, "note");
        // Copied inside the warm-up so that shown holds a finished frame. The measured frames are
        // compared with it, which proves they were really drawn and not skipped.
        shown = grid;
    }

    const long long before = counting::AllocationCount();
    for (int i = 0; i < 10; ++i) {
        screen.Update(events);
        layout.Draw(events, screen, grid, 20, true);
        status.Update(1, "note");
        EXPECT_TRUE(grid == shown);
    }
    EXPECT_EQ(counting::AllocationCount() - before, 0);
}

// What the player must know shows on the status line, an error marked, and goes with its notice.
TEST_F(TextScreenTest, TheStatusShowsTheCurrentNoticesUntilTheyAreCleared) {
    namespace N = engine::PlayerNotices;
    // Notices outlive a single test, so the list is emptied before the first check and again at
    // the end.
    N::Reset();
    StatusLine status;
    status.Update(0, {});
    EXPECT_EQ(status.notices(), "");
    // The first argument is the key a notice is cleared by. Clearing "save" below must take away
    // that notice and leave "record:PlayerData" standing.
    N::Post("record:PlayerData", "The saved record PlayerData was damaged.");
    N::Post("save", "The game could not be saved: the disk is full.", engine::NoticeLevel::Error);
    status.Update(0, {});
    EXPECT_NE(status.notices().find("The saved record PlayerData was damaged."), std::string::npos) << status.notices();
    EXPECT_NE(status.notices().find("! The game could not be saved: the disk is full."), std::string::npos)
        << status.notices();
    N::Clear("save");
    status.Update(0, {});
    EXPECT_EQ(status.notices().find("could not be saved"), std::string::npos) << status.notices();
    EXPECT_NE(status.notices().find("PlayerData was damaged"), std::string::npos);
    N::Reset();
}

}  // namespace
}  // namespace orvo::app
