/*
 * Builds the closet panel's template: buttons along the top, a requirement box, six category pages
 * and two floating markers, all under one stretched root. One function template makes each page,
 * so the pages share a layout and differ in panel type, item type, texts, picture count and guide
 * flag. Each page in turn makes one inactive item and keeps it as its pattern. The parts that the
 * panel, page and item components work with are handed to them as references while the tree is
 * being built.
 */
#include "game/dressup/templates/ClothChangingPanelTemplate.h"

#include "engine/ui/ListLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/templates/TemplateKit.h"
#include "game/dressup/ClothChangingPanel.h"

#include <string>

namespace orvo {
namespace {

using namespace templates;

const engine::Vec2 kCentre{0.5f, 0.5f};
constexpr float kItemWidth = 300.0f;
constexpr float kItemHeight = 110.0f;
constexpr float kItemSpacing = 10.0f;
// Height of the visible window, not of the whole list. Ten items with their gaps take 10 * 110 + 9
// * 10 = 1190, so about ten rows show at once.
constexpr float kListHeight = 1200.0f;

engine::Image& Picture(engine::Object& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size) {
    engine::Image& image = MakeImage(parent, name, kCentre, position, size);
    // Pictures lie on a button's plate; taking no raycasts, they leave the presses to the button.
    image.raycastTarget = false;
    return image;
}

// An item button: its pictures, its name, its price with the currency's badge and word, the lock badge
// and the owned and worn marks. `pictures` tinted or sprited pictures, left to right.
template <class Item>
Item& MakeItemTemplate(engine::Object& parent, int pictures) {
    engine::Image& plate = MakeImage(parent, "Item", kCentre, {0.0f, 0.0f}, {kItemWidth, kItemHeight}, "ClosetItem");
    engine::Object& object = plate.object();
    object.AddComponent<engine::Button>();
    auto& item = object.AddComponent<Item>();
    for (int i = 0; i < pictures; ++i) {
        // Pictures start at x = -120 and step by 30 while being 50 wide, so neighbours overlap by
        // 20: three of them centre on -120, -90 and -60.
        item.images.emplace_back(&Picture(object, "Picture" + std::to_string(i), {-120.0f + 30.0f * i, 0.0f}, {50.0f, 90.0f}));
    }
    item.nameText = &MakeText(object, "Name", kCentre, {30.0f, 25.0f}, {200.0f, 50.0f}, "");
    item.priceText = &MakeText(object, "Price", kCentre, {0.0f, -25.0f}, {100.0f, 40.0f}, "");
    engine::Image& badge = Picture(object, "Currency", {80.0f, -25.0f}, {40.0f, 40.0f});
    item.currencyImage = &badge;
    // The currency in words, one child per currency in the enum's order.
    MakeTermText(badge.object(), "Cash", kCentre, {0.0f, 0.0f}, {40.0f, 40.0f}, "Currency/Cash");
    MakeTermText(badge.object(), "Gems", kCentre, {0.0f, 0.0f}, {40.0f, 40.0f}, "Currency/Gems");
    MakeTermText(badge.object(), "Video", kCentre, {0.0f, 0.0f}, {40.0f, 40.0f}, "Dialogue/Video");
    engine::Image& lock = Picture(object, "Lock", {130.0f, 30.0f}, {40.0f, 40.0f});
    lock.sprite = "ClosetLock";
    MakeTermText(lock.object(), "Text", kCentre, {0.0f, 0.0f}, {40.0f, 40.0f}, "Closet/Locked");
    item.lockObject = &lock.object();
    // The owned and worn marks occupy the same rectangle, so they would cover each other if both
    // were active.
    engine::Text& owned = MakeTermText(object, "Owned", kCentre, {130.0f, -30.0f}, {40.0f, 40.0f}, "Closet/Owned");
    item.ownedObject = &owned.object();
    engine::Text& worn = MakeTermText(object, "Worn", kCentre, {130.0f, -30.0f}, {40.0f, 40.0f}, "Closet/Worn");
    item.wornObject = &worn.object();
    // The pattern lies in the page itself, outside the scrolling content, and stays inactive so
    // that it neither shows nor takes presses.
    object.SetActive(false);
    return item;
}

engine::Button& BarButton(engine::Object& bar, const std::string& name, float x, const std::string& term) {
    return MakeTermButton(bar, name, kCentre, {x, 0.0f}, {180.0f, 110.0f}, term);
}

// An unlock button that shows the price before its currency's word.
engine::Button& PriceButton(engine::Object& bar, const std::string& name, float x, const std::string& term,
                            engine::Handle<engine::Text>& price) {
    // `price` is an out parameter: the call points the caller's handle at the new, still empty
    // price text. The currency word is fixed by `term` and needs no handle.
    engine::Button& button = MakeButton(bar, name, kCentre, {x, 0.0f}, {260.0f, 110.0f});
    price = &MakeText(button.object(), "Price", kCentre, {-50.0f, 0.0f}, {120.0f, 100.0f}, "");
    MakeTermText(button.object(), "Currency", kCentre, {60.0f, 0.0f}, {120.0f, 100.0f}, term);
    return button;
}

// Builds one category page and returns its component. `Category` must have the fields assigned
// below and `Item` those assigned in MakeItemTemplate; a type that lacks one fails to compile
// where the page is made.
template <class Category, class Item>
Category& MakeCategory(engine::Object& root, const std::string& name, const std::string& title, const std::string& gaItemType,
                       int pictures, bool guideMask) {
    engine::Object& object = engine::Object::Create(name, &root);
    AddStretchedRect(object);
    auto& category = object.AddComponent<Category>();
    category.GAItemType = gaItemType;
    category.isGuideMask = guideMask;

    // The list on the right, a scrolling view of the items one under the other.
    engine::Object& view = engine::Object::Create("Items", &object);
    // The window is 20 wider than an item, a margin of 10 on each side before the mask clips.
    // Centred on its position, it spans y from 560 down to -640, clear of the button bar, whose
    // top edge is at -755.
    engine::RectTransform& viewRect = AddRect(view, kCentre, {370.0f, -40.0f}, {kItemWidth + 20.0f, kListHeight});
    view.AddComponent<engine::RectMask>();
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.vertical = true;
    engine::Object& content = engine::Object::Create("Content", &view);
    engine::RectTransform& contentRect = AddRect(content, {0.5f, 1.0f}, {0.0f, 0.0f}, {kItemWidth, 0.0f});
    // With anchor and pivot both at the top edge, the content grows downwards, so the first item
    // stays in place as the list gets longer. Its height starts at zero because the template holds
    // no items yet.
    contentRect.SetPivot({0.5f, 1.0f});
    scroll.content = &contentRect;
    auto& layout = content.AddComponent<engine::ListLayout>();
    layout.spacing = kItemSpacing;
    layout.padding = 5.0f;
    category.showItemPanel = &viewRect;
    category.itemParent = &contentRect;
    category.createItem = &MakeItemTemplate<Item>(object, pictures);

    // The button bar along the bottom.
    engine::Object& bar = engine::Object::Create("Buttons", &object);
    category.buttonClickPanel = &AddRect(bar, kCentre, {0.0f, -840.0f}, {1040.0f, 170.0f});
    MakeTermText(bar, "Title", kCentre, {-200.0f, 40.0f}, {300.0f, 60.0f}, title);
    category.unlockItemCount = &MakeText(bar, "Count", kCentre, {-200.0f, -30.0f}, {300.0f, 60.0f}, "");
    category.backButton = &BarButton(bar, "Back", -430.0f, "Closet/Back");
    category.nextButton = &BarButton(bar, "Next", 430.0f, "Closet/Next");
    // The four unlock buttons share the spot x = 150 and the size 260 by 110, so they are
    // alternatives: two active at once would cover each other. Only the cash and gem buttons have
    // a price text, which the call stores in the handle passed last.
    category.cashButton = &PriceButton(bar, "CashButton", 150.0f, "Currency/Cash", category.gashText);
    category.gemButton = &PriceButton(bar, "GemButton", 150.0f, "Currency/Gems", category.gemText);
    category.rvButton = &MakeTermButton(bar, "RvButton", kCentre, {150.0f, 0.0f}, {260.0f, 110.0f}, "Closet/Watch");
    category.freeButton = &MakeTermButton(bar, "FreeButton", kCentre, {150.0f, 0.0f}, {260.0f, 110.0f}, "Closet/Free");
    return category;
}

}  // namespace

engine::Object& BuildClothChangingPanelTemplate() {
    engine::Object& root = engine::Object::CreateTemplate("ClothChangingPanel");
    AddStretchedRect(root);
    auto& panel = root.AddComponent<ClothChangingPanel>();
    panel._sortingLayer = kClothChangingPanelLayer;
    panel._orderInLayer = kClothChangingPanelOrder;

    panel.exitButton = &MakeTermButton(root, "Exit", kCentre, {-420.0f, 860.0f}, {200.0f, 110.0f}, "Closet/Exit");
    // The three view buttons are 180 wide and 180 apart, so they stand edge to edge: 30 to 210,
    // 210 to 390 and 390 to 570.
    panel.outfitCameraButton = &MakeTermButton(root, "FigureView", kCentre, {120.0f, 860.0f}, {180.0f, 110.0f}, "Closet/Figure");
    panel.haircutCameraButton = &MakeTermButton(root, "HairView", kCentre, {300.0f, 860.0f}, {180.0f, 110.0f}, "Closet/Hair");
    panel.makeupCameraButton = &MakeTermButton(root, "FaceView", kCentre, {480.0f, 860.0f}, {180.0f, 110.0f}, "Closet/Face");

    // The requirement box waits off the left edge and slides in when a look is asked for.
    engine::Image& box = MakeImage(root, "Requirement", kCentre, {ClothChangingPanel::kRequirementHiddenX, 680.0f},
                                   {520.0f, 220.0f}, "ClosetRequirement");
    // The box only displays text, so it must not catch presses meant for what it slides over.
    box.raycastTarget = false;
    panel.displayText = &MakeText(box.object(), "Text", kCentre, {0.0f, 0.0f}, {500.0f, 200.0f}, "");

    // The last two arguments are the number of pictures in an item and the guide flag. Hair
    // colours have two pictures, makeup has three and the others one; the flag is off for makeup,
    // lipstick and lenses.
    panel.outfitPanel = &MakeCategory<OutfitPanel, OutfitItem>(root, "Outfit", "Closet/Outfits", "Outfit", 1, true);
    panel.haircutPanel = &MakeCategory<HaircutPanel, HaircutItem>(root, "Haircut", "Closet/HairStyles", "Haircut", 1, true);
    panel.haircutColorPanel =
        &MakeCategory<HaircutColorPanel, HaircutColorItem>(root, "HaircutColor", "Closet/HairColours", "HaircutColor", 2, true);
    panel.makeupPanel = &MakeCategory<MakeupPanel, MakeupItem>(root, "Makeup", "Closet/Makeup", "Makeup", 3, false);
    panel.lipstickPanel = &MakeCategory<LipstickPanel, LipstickItem>(root, "Lipstick", "Closet/Lipsticks", "Lipstick", 1, false);
    panel.contactLensesPanel =
        &MakeCategory<ContactLensesPanel, ContactLensesItem>(root, "ContactLenses", "Closet/Lenses", "ContactLenses", 1, false);

    // One marker, the size of an item, and one name box serve all six pages. They therefore sit
    // under the root rather than in a page, start inactive, and are kept by their RectTransform so
    // that they can be placed.
    engine::Image& marker = MakeImage(root, "Selected", kCentre, {0.0f, 0.0f}, {kItemWidth, kItemHeight}, "ClosetSelected");
    marker.raycastTarget = false;
    marker.object().SetActive(false);
    panel.selectObject = marker.object().GetComponent<engine::RectTransform>();
    engine::Image& name = MakeImage(root, "DisplayName", kCentre, {0.0f, 0.0f}, {300.0f, 60.0f}, "ClosetName");
    name.raycastTarget = false;
    name.object().SetActive(false);
    panel.displayNameObject = name.object().GetComponent<engine::RectTransform>();
    panel.displayNameText = &MakeText(name.object(), "Text", kCentre, {0.0f, 0.0f}, {300.0f, 60.0f}, "");
    return root;
}

void RegisterClothChangingPanelTemplate(engine::AssetCatalogue& catalogue) {
    // The key comes from the panel's enum name, so the two stay in step. The catalogue is given
    // the builder function, not a finished object.
    catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::ClothChangingPanel)), BuildClothChangingPanelTemplate);
}

}  // namespace orvo
