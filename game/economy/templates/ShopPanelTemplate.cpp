/*
 * Builds the shop as a board with a scrolling column of sections and connects its buttons and
 * changing texts to the ShopPanel component. Section, Title and Row make the repeated parts:
 * plates stacked by a vertical layout, and rows placed by hand inside a plate. The order in which
 * sections are created is their child order in the content, and the shop's scrolling relies on it.
 * The wheel at the end gets its eight prizes from a table, and the layout runs once after the last
 * section exists.
 */
#include "game/economy/templates/ShopPanelTemplate.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/templates/TemplateKit.h"
#include "game/economy/LuckSpin.h"
#include "game/economy/ShopPanel.h"

#include <cmath>

#include <string>

namespace orvo {
namespace {

using namespace templates;

// The shared width of the scroll view, its content and the sections. Rows and titles take 40 less,
// which leaves a margin of 20 on both sides.
constexpr float kWidth = 960.0f;
const engine::Vec2 kCentre{0.5f, 0.5f};

engine::Text& Term(engine::Object& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size,
                   const std::string& term) {
    engine::Text& text = MakeText(parent, name, kCentre, position, size, "");
    text.object().AddComponent<engine::LocalizedText>(term);
    return text;
}

// A button whose label is a term.
engine::Button& TermButton(engine::Object& parent, const std::string& name, engine::Vec2 position,
                           const std::string& term) {
    engine::Button& button = MakeButton(parent, name, kCentre, position, {260.0f, 110.0f}, " ");
    // MakeButton's label has to be child 0, since the term is attached to that child.
    button.object().child(0).AddComponent<engine::LocalizedText>(term);
    return button;
}

// A section: a plate of the content's width, `height` tall.
engine::Object& Section(engine::Object& content, const std::string& name, float height) {
    // The position is left at zero because the content's VerticalLayoutGroup places the plates;
    // `height` is what decides how much room a section gets.
    engine::Image& plate = MakeImage(content, name, {0.5f, 1.0f}, {0.0f, 0.0f}, {kWidth, height}, "ShopSection");
    plate.raycastTarget = false;
    return plate.object();
}

engine::Object& Title(engine::Object& content, const std::string& name, const std::string& term) {
    engine::Object& title = Section(content, name, 110.0f);
    Term(title, "Text", {0.0f, 0.0f}, {kWidth - 40.0f, 100.0f}, term);
    return title;
}

// A row of a section: what it is (a term), what it costs and gives (numbers), and its button(s).
engine::Object& Row(engine::Object& section, const std::string& name, float y, const std::string& term) {
    engine::Object& row = engine::Object::Create(name, &section);
    // `y` is counted from the section's top edge, so lower rows have more negative values. The
    // callers step by 160 with rows 150 tall, which leaves a gap of 10.
    AddRect(row, {0.5f, 1.0f}, {0.0f, y}, {kWidth - 40.0f, 150.0f});
    // The row is 920 wide, from -460 to 460. The name takes -460 to -40, a count text at 60 takes
    // -30 to 150 and a button at 300 takes 170 to 430, so the three columns do not overlap.
    Term(row, "Name", {-250.0f, 30.0f}, {420.0f, 70.0f}, term);
    return row;
}

}  // namespace

engine::Object& BuildShopPanelTemplate() {
    engine::Object& root = engine::Object::CreateTemplate("ShopPanel");
    AddStretchedRect(root);
    // The dimmed background takes every tap that misses the board: the shop is modal.
    auto& dim = root.AddComponent<engine::Image>();
    dim.SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    auto& panel = root.AddComponent<ShopPanel>();
    panel._sortingLayer = kShopPanelLayer;
    panel._orderInLayer = kShopPanelOrder;
    panel.group = &root.AddComponent<engine::CanvasGroup>();
    // The editor's numbers: matching the record's daily defaults (5 star videos, 1 cash trade).
    panel.starAD_Star = 10;
    // These amounts and daily counts appear again as literal texts in the star rows below; change
    // both together.
    panel.cashToStar_Cash = 500;
    panel.cashToStar_Star = 5;
    panel.gemToStar_Gem = 20;
    panel.gemToStar_Star = 10;
    panel.starADStarDayCount = 5;
    panel.cashToStar_DayCount = 1;

    engine::Image& board = MakeImage(root, "Board", kCentre, {0.0f, -60.0f}, {1000.0f, 1240.0f}, "ShopBoard");
    board.raycastTarget = false;
    engine::Object& boardObject = board.object();
    Term(boardObject, "TitleText", {0.0f, 540.0f}, {700.0f, 110.0f}, "Shop");
    engine::Button& close = MakeButton(boardObject, "CloseButton", kCentre, {410.0f, 540.0f}, {130.0f, 110.0f}, " ");
    close.object().child(0).AddComponent<engine::LocalizedText>("Shop/Close");
    panel.closeButton = &close;

    // The scroll view: its own rectangle is the viewport; the content hangs from its top edge.
    engine::Object& view = engine::Object::Create("ScrollView", &boardObject);
    // The viewport runs from y -560 to 440 on the board, which keeps it below the title, whose
    // lower edge is at 485.
    AddRect(view, kCentre, {0.0f, -60.0f}, {kWidth, 1000.0f});
    // A clear pane under the sections catches a finger anywhere on the view, so that it drags the
    // sections; the mask keeps a section scrolled out of the view from being tapped.
    auto& pane = view.AddComponent<engine::Image>();
    pane.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    view.AddComponent<engine::RectMask>();
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.vertical = true;
    panel.scrollRect = &scroll;
    engine::Object& contentObject = engine::Object::Create("Content", &view);
    engine::RectTransform& content = AddRect(contentObject, {0.5f, 1.0f}, {0.0f, 0.0f}, {kWidth, 0.0f});
    // With the pivot on the top edge, a height growing from 0 extends downwards and the first
    // section stays at the top.
    content.SetPivot({0.5f, 1.0f});
    scroll.content = &content;
    auto& layout = contentObject.AddComponent<engine::VerticalLayoutGroup>();
    layout.spacing = 20.0f;

    // 0: the daily gem video.
    engine::Object& daily = Section(contentObject, "DailySection", 300.0f);
    Term(daily, "Title", {0.0f, 100.0f}, {kWidth - 40.0f, 80.0f}, "Shop/Daily");
    engine::Object& gemVideo = Row(daily, "AdToGem", -120.0f, "Shop/FreeGems");
    // Not handed to the panel, so a changed reward needs a new literal here. The count beside it
    // is handed over, because it changes during the day.
    MakeText(gemVideo, "Reward", kCentre, {-250.0f, -35.0f}, {420.0f, 60.0f}, "+15");
    panel.adToGemCountText = &MakeText(gemVideo, "CountText", kCentre, {60.0f, 0.0f}, {180.0f, 70.0f}, "(10/10)");
    panel.adToGemButton = &TermButton(gemVideo, "AdToGemButton", {300.0f, 0.0f}, "Shop/Watch");
    // Lies exactly over AdToGemButton and starts inactive. The two are alternatives for the same
    // place, so one should be active at a time.
    panel.noAdToGemButton = &TermButton(gemVideo, "NoAdToGemButton", {300.0f, 0.0f}, "Shop/Tomorrow");
    panel.noAdToGemButton->object().SetActive(false);

    // 1, 2: a divider and the gem trades' title.
    Section(contentObject, "Divider", 40.0f);
    Title(contentObject, "GemsTitle", "Shop/TradeGems");

    // 3: gems for cash.
    engine::Object& gems = Section(contentObject, "GemsSection", 340.0f);
    engine::Object& once = Row(gems, "GemToCash", -20.0f, "Shop/GemsForCash");
    // A fixed text, 10 gems for 300 cash, that the panel gets no reference to. The X3 row below
    // shows three times both numbers, 30 for 900.
    MakeText(once, "Price", kCentre, {-250.0f, -35.0f}, {420.0f, 60.0f}, "10 > 300");
    panel.gemToCashButton = &TermButton(once, "GemToCashButton", {300.0f, 0.0f}, "Shop/Trade");
    engine::Object& thrice = Row(gems, "GemToCashX3", -180.0f, "Shop/GemsForCash");
    MakeText(thrice, "Price", kCentre, {-250.0f, -35.0f}, {420.0f, 60.0f}, "30 > 900");
    panel.gemToCashButtonX3 = &TermButton(thrice, "GemToCashButtonX3", {300.0f, 0.0f}, "Shop/Trade");

    // 4, 5: the stars.
    Title(contentObject, "StarsTitle", "Shop/Stars");
    engine::Object& stars = Section(contentObject, "StarsSection", 500.0f);
    engine::Object& starVideo = Row(stars, "StarAD", -20.0f, "Shop/FreeStars");
    panel.starAD_StarText = &MakeText(starVideo, "StarText", kCentre, {-250.0f, -35.0f}, {420.0f, 60.0f}, "x10");
    panel.starADStarDayCountText = &MakeText(starVideo, "CountText", kCentre, {60.0f, 0.0f}, {180.0f, 70.0f}, "(5/5)");
    panel.starADButton = &TermButton(starVideo, "StarADButton", {300.0f, 0.0f}, "Shop/Watch");
    // The same exchange as in the gem video row: this button replaces StarADButton in its place
    // and starts hidden.
    panel.starADButtonNo = &TermButton(starVideo, "StarADButtonNo", {300.0f, 0.0f}, "Shop/Tomorrow");
    panel.starADButtonNo->object().SetActive(false);
    engine::Object& cashStars = Row(stars, "CashToStar", -180.0f, "Shop/CashForStars");
    panel.cashToStar_CashText = &MakeText(cashStars, "CashText", kCentre, {-330.0f, -35.0f}, {200.0f, 60.0f}, "500");
    panel.cashToStar_StarText = &MakeText(cashStars, "StarText", kCentre, {-150.0f, -35.0f}, {160.0f, 60.0f}, "x5");
    panel.cashToStar_DayCountText = &MakeText(cashStars, "CountText", kCentre, {60.0f, 0.0f}, {180.0f, 70.0f}, "(1/1)");
    panel.cashToStarButton = &TermButton(cashStars, "CashToStarButton", {300.0f, 0.0f}, "Shop/Buy");
    engine::Object& gemStars = Row(stars, "GemToStar", -340.0f, "Shop/GemsForStars");
    panel.gemToStar_GemText = &MakeText(gemStars, "GemText", kCentre, {-330.0f, -35.0f}, {200.0f, 60.0f}, "20");
    panel.gemToStar_StarText = &MakeText(gemStars, "StarText", kCentre, {-150.0f, -35.0f}, {160.0f, 60.0f}, "x10");
    panel.gemToStarButton = &TermButton(gemStars, "GemToStarButton", {300.0f, 0.0f}, "Shop/Buy");

    // 6, 7: the lucky wheel.
    Title(contentObject, "LuckSpinTitle", "Shop/LuckSpin");
    engine::Object& spin = Section(contentObject, "LuckSpinSection", 760.0f);
    engine::Image& wheel = MakeImage(spin, "Wheel", kCentre, {0.0f, 60.0f}, {560.0f, 560.0f}, "LuckSpinWheel");
    wheel.raycastTarget = false;
    // The panel gets the wheel's own rectangle, so turning it carries the slots, which are its
    // children.
    panel.luckSpinTransform = wheel.object().GetComponent<engine::RectTransform>();
    panel.currencySprite = {"StarIcon", "GemIcon", "CashIcon"};  // by RewardItemType: Star, Gem, Cash
    // The slots, clockwise from the pointer at the top: turning the wheel by 45 x i degrees brings slot i
    // under it. Cash is common, a handful of gems rarer, the large prizes rarest.
    using UIManagerData::RewardItemType;
    // The weights add up to 1.0 as they stand: cash has 0.45 over three slots, gems 0.35 over
    // three and stars 0.2 over two. The loop below runs to a fixed 8, so a change in the number of
    // slots has to be made there as well as in the slot angle.
    const struct {
        RewardItemType type;
        int count;
        float weight;
    } slots[] = {{RewardItemType::Cash, 100, 0.3f}, {RewardItemType::Gem, 2, 0.2f},   {RewardItemType::Star, 5, 0.15f},
                 {RewardItemType::Cash, 300, 0.1f}, {RewardItemType::Gem, 5, 0.1f},   {RewardItemType::Star, 10, 0.05f},
                 {RewardItemType::Cash, 500, 0.05f}, {RewardItemType::Gem, 10, 0.05f}};
    // At this radius neighbouring slots are about 134 apart on one axis, more than their 120 x 110
    // size, so they do not overlap. They also stay inside the wheel's radius of 280.
    constexpr float kSlotRadius = 190.0f;
    constexpr float kPi = 3.14159265f;
    for (int i = 0; i < 8; ++i) {
        // Cosine and sine count anticlockwise from the right, so starting at 90 and subtracting
        // gives clockwise from the top. Slot 0 lands at (0, 190), slot 1 at 45 degrees or about
        // (134, 134), and slot 2 at (190, 0).
        const float radians = (90.0f - LuckSpin::kSlotDegrees * static_cast<float>(i)) * kPi / 180.0f;
        const engine::Vec2 at{kSlotRadius * std::cos(radians), kSlotRadius * std::sin(radians)};
        engine::Object& slotObject = engine::Object::Create("Item" + std::to_string(i), &wheel.object());
        AddRect(slotObject, kCentre, at, {120.0f, 110.0f});
        auto& item = slotObject.AddComponent<LuckSpinItem>();
        item.itemData = UIManagerData::RewardItemData(slots[i].type, slots[i].count, "Spin", "Item" + std::to_string(i));
        // The weight is set on its own because it is not among the values passed to the
        // constructor above.
        item.itemData.probValue = slots[i].weight;
        // The icon gets no sprite and the count an empty text: the prize is described by itemData,
        // and these two are for showing it later.
        engine::Image& icon = MakeImage(slotObject, "CurrencyImage", kCentre, {0.0f, 25.0f}, {60.0f, 50.0f});
        icon.raycastTarget = false;
        item.currencyImage = &icon;
        item.countText = &MakeText(slotObject, "CountText", kCentre, {0.0f, -30.0f}, {120.0f, 50.0f}, "");
        // Added in loop order, so index i in the panel's list is the slot that stands 45 x i
        // degrees clockwise from the pointer.
        panel.luckSpinItems.emplace_back(item);
    }
    // A child of the section, not of the wheel, so it stays at the top while the wheel turns. Its
    // centre is 290 above the wheel's, just outside the radius of 280.
    MakeText(spin, "Pointer", kCentre, {0.0f, 60.0f + 290.0f}, {60.0f, 50.0f}, "v");
    panel.luckSpinAdCountText = &MakeText(spin, "CountText", kCentre, {-250.0f, -300.0f}, {200.0f, 70.0f}, "8/8");
    // The wheel's lower edge is at 60 - 280 = -220, so the button, from -355 to -245, fits between
    // it and the section's edge at -380.
    panel.luckSpinButton = &TermButton(spin, "LuckSpinButton", {150.0f, -300.0f}, "Shop/Spin");

    // Has to come after the last section, or those added later would not be placed by this call.
    // The sections' heights add up to 2270 and the seven gaps to 140, so the column is 2410 tall
    // in a viewport of 1000.
    layout.Layout();
    return root;
}

}  // namespace orvo
