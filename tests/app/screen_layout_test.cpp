// The drawn screen of `orvo play`: a known panel laid out at two terminal sizes (where its box, its text
// and its numbered control land), clicks on cells tapping through the event system, the bars, stars and
// tutorial pointer, and what a terminal without colours shows.
#include "app/PlayControls.h"
#include "app/ScreenLayout.h"
#include "app/StatusLine.h"
#include "app/TextScreen.h"

#include "game/core/ui/EventPenetrate.h"
#include "game/economy/review/AppStoreReviewPages.h"
#include "game/story/FavorabilityPanel.h"

#include "engine/core/PlayerNotices.h"
#include "engine/i18n/Localizer.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace orvo::app {
namespace {

using engine::Object;
using engine::Vec2;
using Cell = std::pair<int, int>;

constexpr engine::Color kRed{0.9f, 0.1f, 0.1f, 1.0f};

// Positions are in canvas units from the centre (500, 400) of a 1000 x 800 screen.
Object& MakeRect(Object& parent, const std::string& name, Vec2 position, Vec2 size) {
    Object& object = Object::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return object;
}

engine::Text& AddText(Object& parent, const std::string& name, const std::string& text, Vec2 size) {
    auto& label = MakeRect(parent, name, {0, 0}, size).AddComponent<engine::Text>();
    label.raycastTarget = false;
    label.SetText(text);
    return label;
}

// A card (400 x 200 at (0, 100): screen x 300..700, y 400..600) with a text (400 x 120: y 440..560) and an
// OK button below it (200 x 80 at (0, -200): screen x 400..600, y 160..240).
class ScreenLayoutTest : public ::testing::Test {
protected:
    ScreenLayoutTest() {
        engine::Device::Instance().SetScreenSize(1000, 800);
        Object& canvasObject = Object::Create("PopupCanvas");
        canvasObject.AddComponent<engine::RectTransform>();
        canvasObject.AddComponent<engine::Canvas>();
        root = &canvasObject;
        Object& card = MakeRect(canvasObject, "CardPanel", {0, 100}, {400, 200});
        card.AddComponent<engine::Image>().SetColor(kRed);
        AddText(card, "Message", "Hello", {400, 120});
        Object& ok = MakeRect(canvasObject, "OkButton", {0, -200}, {200, 80});
        ok.AddComponent<engine::Image>();
        okButton = &ok.AddComponent<engine::Button>();
        okButton->onClick.AddListener([this] { ++clicks; });
        AddText(ok, "Label", "OK", {200, 80});
    }
    ~ScreenLayoutTest() override { engine::Device::Instance().Reset(); }

    // Reads the UI and draws it into a terminal of `columns` x `rows`.
    void Draw(int columns, int rows, bool colours = true) {
        screen.Update(events);
        grid.Resize(columns, rows);
        layout.Draw(events, screen, grid, rows - ScreenLayout::kStatusRows, colours);
    }
    std::string AllText() const {
        std::string all;
        for (int r = 0; r < grid.rows(); ++r) all += grid.RowText(r) + "\n";
        return all;
    }

    engine::Runtime runtime;
    engine::EventSystem& events = engine::EventSystem::Main();
    Object* root = nullptr;
    engine::Button* okButton = nullptr;
    int clicks = 0;
    TextScreen screen;
    ScreenLayout layout;
    ScreenGrid grid;
};

TEST_F(ScreenLayoutTest, APanelLandsWhereItStandsAtTwoTerminalSizes) {
    struct Size {
        int columns, rows;
        int box0Column, box0Row, box1Column, box1Row;  // the card's cells, last ones included
        Cell text, button;
    };
    // 100 x 24: cells of 10 x 40 screen units (20 play rows); 50 x 14: cells of 20 x 80 (10 play rows).
    const Size sizes[] = {
        {100, 24, 30, 5, 69, 9, {47, 7}, {47, 15}},
        {50, 14, 15, 3, 34, 4, {22, 3}, {22, 7}},
    };
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.columns);
        Draw(size.columns, size.rows);
        EXPECT_EQ(grid.Find("Hello"), size.text) << AllText();
        EXPECT_EQ(grid.Find("[1] OK"), size.button) << AllText();
        // The card is a red box exactly over its cells.
        EXPECT_EQ(grid.At(size.box0Column, size.box0Row).background, CellColour::Red);
        EXPECT_EQ(grid.At(size.box1Column, size.box1Row).background, CellColour::Red);
        EXPECT_NE(grid.At(size.box0Column - 1, size.box0Row).background, CellColour::Red);
        EXPECT_NE(grid.At(size.box1Column + 1, size.box1Row).background, CellColour::Red);
        EXPECT_NE(grid.At(size.box0Column, size.box0Row - 1).background, CellColour::Red);
        EXPECT_NE(grid.At(size.box1Column, size.box1Row + 1).background, CellColour::Red);
        // The control's number stands out; its label is written once, with it.
        EXPECT_EQ(grid.At(size.button.first, size.button.second).style, kReverse);
        const std::string all = AllText();
        EXPECT_EQ(all.find("OK"), all.rfind("OK"));
        for (const char* name : {"PopupCanvas", "CardPanel", "OkButton", "Label", "Message"}) {
            EXPECT_EQ(all.find(name), std::string::npos) << name << " is an internal name";
        }
    }
}

TEST_F(ScreenLayoutTest, AClickOnACellTapsTheControlUnderItThroughTheEventSystem) {
    Draw(100, 24);
    PlayControls controls(screen);
    const int playRows = 20;
    struct Click {
        Cell cell;
        int clicks;  // taps of OK so far
    };
    const Click cases[] = {
        {{50, 15}, 1},  // the middle of OK
        {{41, 14}, 2},  // its top-left cell
        {{47, 15}, 3},  // its number
        {{39, 15}, 3},  // just left of it: nothing
        {{50, 7}, 3},   // on the card, which is no control
        {{2, 1}, 3},    // empty screen
    };
    for (const Click& c : cases) {
        controls.Pointer(ScreenLayout::CellCentre(c.cell.first, c.cell.second, 100, playRows), true, true);
        runtime.Tick(0.02f);
        EXPECT_EQ(clicks, c.clicks) << c.cell.first << "," << c.cell.second;
    }
    EXPECT_EQ(controls.message(), "Tapped the screen.");
}

TEST_F(ScreenLayoutTest, CellsAndScreenPointsMapBothWays) {
    for (const Cell& cell : {Cell{0, 0}, Cell{99, 19}, Cell{37, 11}}) {
        int column = -1, row = -1;
        ScreenLayout::CellOf(ScreenLayout::CellCentre(cell.first, cell.second, 100, 20), 100, 20, column, row);
        EXPECT_EQ(Cell(column, row), cell);
    }
    EXPECT_TRUE(ScreenLayout::Fits(ScreenLayout::kMinColumns, ScreenLayout::kMinRows));
    EXPECT_FALSE(ScreenLayout::Fits(ScreenLayout::kMinColumns - 1, 50));
    EXPECT_FALSE(ScreenLayout::Fits(200, ScreenLayout::kMinRows - 1));
}

TEST_F(ScreenLayoutTest, WithoutColoursABoxIsOutlined) {
    Draw(100, 24, false);
    EXPECT_EQ(grid.At(30, 5).ch, U'+');
    EXPECT_EQ(grid.At(69, 9).ch, U'+');
    EXPECT_EQ(grid.At(31, 5).ch, U'-');
    EXPECT_EQ(grid.At(30, 6).ch, U'|');
    EXPECT_EQ(grid.At(30, 5).background, CellColour::Default);
    EXPECT_EQ(grid.Find("Hello"), Cell(47, 7));
}

TEST_F(ScreenLayoutTest, FadedAndInactiveThingsShowNothing) {
    root->child(0).AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
    Draw(100, 24);
    EXPECT_EQ(grid.Find("Hello").first, -1);
    EXPECT_EQ(grid.At(30, 5).background, CellColour::Default);
    root->child(1).SetActive(false);
    Draw(100, 24);
    EXPECT_EQ(AllText(), std::string(24, '\n'));
}

TEST_F(ScreenLayoutTest, AListsViewportHidesWhatIsScrolledOutOfIt) {
    // A viewport 200 x 160 at (300, 0): screen x 700..900, y 320..480. Its item rows stand at local y
    // 40 (in view), -120 (below it) and 120 (above it); a plate runs 400 high through it.
    Object& view = MakeRect(*root, "List", {300, 0}, {200, 160});
    auto& mask = view.AddComponent<engine::RectMask>();
    Object& plate = MakeRect(view, "Plate", {0, 0}, {180, 400});
    plate.AddComponent<engine::Image>().SetColor(kRed);
    MakeRect(view, "Shown", {0, 40}, {180, 40});
    AddText(*view.children().back(), "Text", "InView", {180, 40});
    MakeRect(view, "Below", {0, -120}, {180, 40});
    AddText(*view.children().back(), "Text", "BelowView", {180, 40});
    MakeRect(view, "Above", {0, 120}, {180, 40});
    AddText(*view.children().back(), "Text", "AboveView", {180, 40});

    Draw(100, 24);  // cells of 10 x 40: the viewport is rows 8..11
    EXPECT_NE(grid.Find("InView"), (Cell{-1, -1})) << AllText();
    EXPECT_EQ(grid.Find("BelowView"), (Cell{-1, -1})) << AllText();
    EXPECT_EQ(grid.Find("AboveView"), (Cell{-1, -1})) << AllText();
    // The plate is painted only within the viewport's rows.
    const int column = 80;
    for (int row = 0; row < 20; ++row) {
        const bool painted = grid.At(column, row).background != grid.At(5, 0).background;
        EXPECT_EQ(painted, row >= 8 && row < 12) << row << "\n" << AllText();
    }

    // Without the mask everything is drawn where it stands.
    mask.SetEnabled(false);
    Draw(100, 24);
    EXPECT_NE(grid.Find("BelowView"), (Cell{-1, -1})) << AllText();
    EXPECT_NE(grid.Find("AboveView"), (Cell{-1, -1})) << AllText();
}

TEST_F(ScreenLayoutTest, ASliderIsABarWithItsValue) {
    Object& bar = MakeRect(*root, "BootBar", {0, 300}, {1000, 40});  // the whole width, row 2 of 20
    auto& slider = bar.AddComponent<engine::Slider>();
    slider.SetMaxValue(100.0f);
    slider.SetValue(40.0f);
    Draw(100, 24);
    const std::string row = grid.RowText(2);
    ASSERT_NE(row.find("] 40%"), std::string::npos) << row;
    const std::size_t filled = std::count(row.begin(), row.end(), '#');
    const std::size_t empty = std::count(row.begin(), row.end(), '-');
    EXPECT_NEAR(static_cast<double>(filled) / static_cast<double>(filled + empty), 0.4, 0.02) << row;
}

TEST_F(ScreenLayoutTest, RatingStarsReadAsStars) {
    for (int i = 0; i < 3; ++i) {
        Object& item = MakeRect(*root, "Star" + std::to_string(i + 1), {-300.0f + 300.0f * i, -350}, {100, 40});
        item.AddComponent<engine::Image>();
        item.AddComponent<AppStoreReview::ScoringStarItem>().index = i;
        item.AddComponent<engine::Button>();
    }
    Draw(100, 24);
    EXPECT_EQ(screen.ButtonLabel(2), "★");
    EXPECT_EQ(screen.ButtonLabel(4), "★★★");
    EXPECT_NE(grid.Find("[3] ★★").first, -1) << AllText();
    EXPECT_EQ(AllText().find("Star"), std::string::npos) << AllText();
}

TEST_F(ScreenLayoutTest, TheTutorialMaskPointsAtItsTargetAndIsNoControl) {
    // The mask: a dark full-screen image and button on a canvas above, letting touches through to OK only.
    Object& guideCanvas = Object::Create("GuideCanvas");
    guideCanvas.AddComponent<engine::RectTransform>();
    guideCanvas.AddComponent<engine::Canvas>().sortingOrder = 5;
    Object& mask = MakeRect(guideCanvas, "GuideMask", {0, 0}, {1000, 800});
    mask.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.7f});
    mask.AddComponent<engine::Button>();
    mask.AddComponent<EventPenetrate>().target = &okButton->object();
    Draw(100, 24);
    EXPECT_EQ(screen.ButtonCount(), 1) << "only the target is a control";
    EXPECT_EQ(screen.ButtonLabel(1), "OK");
    int column = 0, row = 0;
    ASSERT_TRUE(layout.HintCell(column, row));
    EXPECT_EQ(Cell(column, row), Cell(50, 15));
    EXPECT_EQ(grid.Find("☞"), Cell(38, 15)) << AllText();
    EXPECT_EQ(grid.At(5, 1).background, CellColour::Default) << "the mask is not drawn over the screen";
    EXPECT_EQ(grid.At(30, 5).background, CellColour::Red);
}

TEST_F(ScreenLayoutTest, TheFavourabilityCardSaysWhoseFavourRose) {
    engine::Localizer::Shared().SetTerms(engine::TermDatabase::FromText(
        R"({"languages": [{"name": "English", "code": "en"}, {"name": "French", "code": "fr"}],
            "terms": {"Favorability/Up": {"English": "{0}'s favour rose", "French": "La faveur de {0} augmente"}}})",
        "terms.json"));
    Object& panel = MakeRect(*root, "FavorabilityPanel", {0, 300}, {1000, 80});
    auto& favour = panel.AddComponent<FavorabilityPanel>();
    engine::Text& name = AddText(panel, "ActorName", "Léo", {100, 40});
    favour.actorNameText = &name;
    for (const auto& [language, words] : {std::pair{"English", "♥ Léo's favour rose"}, std::pair{"French", "♥ La faveur de Léo augmente"}}) {
        engine::Localizer::Shared().SetCurrentLanguage(language);
        Draw(100, 24);
        EXPECT_NE(grid.Find(words).first, -1) << AllText();
    }
    engine::Localizer::Shared().SetTerms(engine::TermDatabase());
}

TEST_F(ScreenLayoutTest, TheStatusLineCarriesThePlayersNotices) {
    engine::PlayerNotices::Reset();
    engine::PlayerNotices::Post("save", "The game could not be saved.");
    engine::PlayerNotices::Post("record", "A saved record was damaged.", engine::NoticeLevel::Error);
    StatusLine status;
    status.Update(2, "");
    EXPECT_EQ(status.notices(), "The game could not be saved. · ! A saved record was damaged. · ☞ [2]");
    EXPECT_EQ(status.wallet(), "") << "no wallet bar, no wallet";
    engine::PlayerNotices::Reset();
    status.Update(0, "");
    EXPECT_EQ(status.notices(), "");
}

TEST_F(ScreenLayoutTest, WideAndCombiningCharactersTakeTheirColumns) {
    ScreenGrid cells;
    cells.Resize(10, 1);
    // Thai: the vowel and tone marks sit on their consonants; a wide character takes two columns.
    EXPECT_EQ(cells.Write(0, 0, "ดาวที่", 10), 4);
    EXPECT_EQ(cells.RowText(0), "ดาวที่");
    EXPECT_EQ(ScreenGrid::Width("ดาวที่"), 4);
    EXPECT_EQ(cells.Write(0, 0, "ab", 1), 1) << "clipped at the end column";
}

}  // namespace
}  // namespace orvo::app
