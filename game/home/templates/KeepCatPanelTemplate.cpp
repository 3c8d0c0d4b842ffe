/*
 * Builds the cat room's panel in code, as a tree of UI objects under one template root. The panel
 * component is created first and filled with its item data; after that each sub-panel builder adds
 * its own stretched child, puts a component on it, stores the controls it makes in that
 * component's fields, and finally hands the component to the panel. The two list panels also
 * receive a row for entries and an inactive pool with one sample entry. Nothing is built at
 * registration: the catalogue gets the builder function and the name it is registered under.
 */
#include "game/home/templates/KeepCatPanelTemplate.h"

#include "engine/ui/ListLayout.h"
#include "game/core/templates/TemplateKit.h"
#include "game/core/ui/PanelName.h"
#include "game/home/cat/KeepCatPanel.h"
#include "game/home/templates/RewardPanelTemplate.h"

#include <string>
#include <vector>

namespace orvo {
namespace {

using namespace templates;
using KeepCat::KeepCatItemData;

// Anchor points as fractions of the parent's rectangle. The areas hang from the bottom edge, while
// their contents are placed from the middle of the area, so moving an area carries its buttons
// along.
const engine::Vec2 kCentre{0.5f, 0.5f};
const engine::Vec2 kBottom{0.5f, 0.0f};

// The bundled items: ids are the names the cat scene's objects and the feeding sequences know.
void FillItems(KeepCat::KeepCatPanel& panel) {
    const CurrencyType cash = CurrencyType::Money, gem = CurrencyType::Gem, video = CurrencyType::RV;
    // Each entry is id, currency and price; the video entries carry a price of 0. These five ids
    // have the same spelling and order as the objects FoodTemplates makes for the cat scene, so a
    // food added or renamed here needs the same change there.
    panel.feedDatas = {{"fishbone", cash, 0}, {"catfood1", cash, 20}, {"catfood2", gem, 5},
                       {"Salami", video, 0}, {"salmon", cash, 40}};
    panel.interactDatas = {{"icon_hand", cash, 0}, {"icon_ball", cash, 0}};
    panel.feedBowlDatas = {{"bowl1", cash, 0}, {"bowl2", gem, 10}};
    panel.litterDatas = {{"nest1", cash, 0}, {"nest2", cash, 150}};
    panel.propDatas = {{"shelf1", cash, 0}, {"shelf2", video, 0}};
    panel.dressDatas_Chocker = {{"01", cash, 50}, {"2", gem, 8}};
    panel.dressDatas_Glasses = {{"1", video, 0}, {"2", cash, 80}};
    panel.dressDatas_Hat = {{"hat1", gem, 12}, {"hat2", cash, 0}};
}

// The y of `position` counts up from the bottom of the parent. Callers pass a sub-panel that fills
// the whole root, which keeps the bars near the lower edge whatever the height of the screen.
engine::RectTransform& Area(engine::Object& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size) {
    engine::Object& object = engine::Object::Create(name, &parent);
    return AddRect(object, kBottom, position, size);
}

// Stretched over the root rather than sized, so that the areas inside measure from the root's own
// edges.
engine::Object& SubPanel(engine::Object& root, const std::string& name) {
    engine::Object& object = engine::Object::Create(name, &root);
    AddStretchedRect(object);
    return object;
}

// A horizontal row of entries inside an entries area, with an inactive pool beside it.
engine::RectTransform& Row(engine::Object& area) {
    // Created empty. Five entries of 180, as many as the longest list in FillItems has, take 5 *
    // 180 + 4 * 20 = 980 of the 1040 width.
    engine::Object& row = engine::Object::Create("ItemParent", &area);
    AddRect(row, kCentre, {0.0f, 0.0f}, {1040.0f, 200.0f});
    auto& layout = row.AddComponent<engine::ListLayout>();
    layout.axis = engine::ListLayout::Axis::Horizontal;
    layout.spacing = 20.0f;
    layout.fitContent = true;
    return *row.GetComponent<engine::RectTransform>();
}

// Because the pool is inactive, whatever sits in it stays hidden even when its own active flag is
// set. An object shows up only after it has been moved out to an active parent.
engine::RectTransform& Pool(engine::Object& area) {
    engine::Object& pool = engine::Object::Create("PoolsParent", &area);
    AddRect(pool, kCentre, {0.0f, 0.0f}, {10.0f, 10.0f});
    pool.SetActive(false);
    return *pool.GetComponent<engine::RectTransform>();
}

// The feed and stroke buttons exist twice: once in the bottom row and once in the side area. The
// two areas are stored separately in the component, so either can be shown without the other.
void BuildFunctionBar(engine::Object& root, KeepCat::KeepCatPanel& panel) {
    engine::Object& object = SubPanel(root, "KeepCatFunctionPanel");
    auto& bar = object.AddComponent<KeepCat::KeepCatFunctionPanel>();
    // The entries area holds the side buttons (feed and stroke again, at the right edge).
    engine::RectTransform& side = Area(object, "ShowItemPanel", {440.0f, 700.0f}, {160.0f, 340.0f});
    bar.showItemPanel = &side;
    // The centres lie 180 apart and the buttons are 140 high, which leaves a gap of 40 between the
    // pair.
    bar.feedButton_R = &MakeTermButton(side.object(), "FeedButton_R", kCentre, {0.0f, 90.0f}, {150.0f, 140.0f}, "Cat/Feed");
    bar.interactButton_R = &MakeTermButton(side.object(), "InteractButton_R", kCentre, {0.0f, -90.0f},
                                           {150.0f, 140.0f}, "Cat/Interact");
    engine::RectTransform& buttons = Area(object, "ButtonClickPanel", {0.0f, 140.0f}, {1040.0f, 200.0f});
    bar.buttonClickPanel = &buttons;
    // The five buttons stand 210 apart, leaving gaps of 14. From end to end they take 4 * 210 +
    // 196 = 1036 of the area's 1040, so a wider button or a sixth one needs a new layout.
    const float width = 196.0f;
    bar.feedButton = &MakeTermButton(buttons.object(), "FeedButton", kCentre, {-420.0f, 0.0f}, {width, 170.0f}, "Cat/Feed");
    bar.interactButton = &MakeTermButton(buttons.object(), "InteractButton", kCentre, {-210.0f, 0.0f}, {width, 170.0f},
                                         "Cat/Interact");
    bar.dressButton = &MakeTermButton(buttons.object(), "DressButton", kCentre, {0.0f, 0.0f}, {width, 170.0f}, "Cat/Dress");
    bar.propButton = &MakeTermButton(buttons.object(), "PropButton", kCentre, {210.0f, 0.0f}, {width, 170.0f},
                                     "Cat/Decorate");
    bar.quitButton = &MakeTermButton(buttons.object(), "QuitButton", kCentre, {420.0f, 0.0f}, {width, 170.0f}, "Cat/Quit");
    panel.keepCatFunctionPanel = &bar;
}

// Fills the category list: an empty row, a sample slot waiting in the pool, and the button that
// leads back.
void BuildClassifyPanel(engine::Object& root, KeepCat::KeepCatPanel& panel) {
    engine::Object& object = SubPanel(root, "KeepCatClassifyPanel");
    auto& list = object.AddComponent<KeepCat::KeepCatClassifyPanel>();
    engine::RectTransform& entries = Area(object, "ShowItemPanel", {0.0f, 400.0f}, {1040.0f, 240.0f});
    list.showItemPanel = &entries;
    list.itemParent = &Row(entries.object());
    list.poolsParent = &Pool(entries.object());
    // The sample slot is complete before it is handed over as itemObject: its button, icon and
    // plus sign are already linked in its own component.
    engine::Button& slot = MakeButton(list.poolsParent->object(), "ClassifySlot", kCentre, {0.0f, 0.0f}, {200.0f, 200.0f});
    auto& item = slot.object().AddComponent<KeepCat::KeepCatClassifyItem>();
    item.selectButton = &slot;
    item.iconSprite = &MakeImage(slot.object(), "Icon", kCentre, {0.0f, 0.0f}, {150.0f, 150.0f}, "");
    // The icon lies over the slot, so it must not take the taps meant for the slot's button.
    item.iconSprite->raycastTarget = false;
    engine::Text& plus = MakeText(slot.object(), "PlusImage", kCentre, {0.0f, 0.0f}, {100.0f, 100.0f}, "+");
    item.plusImageObject = &plus.object();
    // Inactive in its own right too, so a slot taken from the pool still has to be activated
    // before it is seen.
    slot.object().SetActive(false);
    list.itemObject = slot.object().GetComponent<engine::RectTransform>();
    engine::RectTransform& buttons = Area(object, "ButtonClickPanel", {0.0f, 140.0f}, {1040.0f, 200.0f});
    list.buttonClickPanel = &buttons;
    list.backButton = &MakeTermButton(buttons.object(), "BackButton", kCentre, {-380.0f, 0.0f}, {240.0f, 150.0f}, "Cat/Back");
    panel.keepCatClassifyPanel = &list;
}

// Every button made here gets the same place and size and starts inactive. They would cover one
// another, so the panel is expected to activate one at a time. An empty `icon` leaves out the
// picture, and a null `price` leaves out the text; otherwise `*price` receives the new text, whose
// "0" is a placeholder.
engine::Button& PayButton(engine::Object& parent, const std::string& name, const std::string& icon,
                          engine::Handle<engine::Text>* price) {
    engine::Button& button = MakeButton(parent, name, kCentre, {60.0f, 0.0f}, {420.0f, 150.0f});
    if (!icon.empty()) {
        MakeImage(button.object(), "Icon", kCentre, {-130.0f, 0.0f}, {90.0f, 90.0f}, icon).raycastTarget = false;
    }
    if (price != nullptr) *price = &MakeText(button.object(), "PriceText", kCentre, {40.0f, 0.0f}, {200.0f, 90.0f}, "0");
    button.object().SetActive(false);
    return button;
}

void BuildBuyPanel(engine::Object& root, KeepCat::KeepCatPanel& panel) {
    engine::Object& object = SubPanel(root, "KeepCatBuyPanel");
    auto& list = object.AddComponent<KeepCat::KeepCatBuyPanel>();
    engine::RectTransform& entries = Area(object, "ShowItemPanel", {0.0f, 400.0f}, {1040.0f, 240.0f});
    list.showItemPanel = &entries;
    list.itemParent = &Row(entries.object());
    list.poolsParent = &Pool(entries.object());
    // Unlike the sample entry below, the selection frame is not deactivated itself; only the pool
    // hides it. It is 190 wide against 180 for an entry, so it shows 5 on each side.
    engine::Image& marker = MakeImage(list.poolsParent->object(), "SelectObject", kCentre, {0.0f, 0.0f},
                                      {190.0f, 190.0f}, "SelectFrame");
    marker.raycastTarget = false;
    list.selectObject = marker.object().GetComponent<engine::RectTransform>();
    engine::Button& entry = MakeButton(list.poolsParent->object(), "KeepCatBuyItem", kCentre, {0.0f, 0.0f}, {180.0f, 180.0f});
    auto& item = entry.object().AddComponent<KeepCat::KeepCatBuyItem>();
    item.selectButton = &entry;
    item.iconImage = &MakeImage(entry.object(), "Icon", kCentre, {0.0f, 15.0f}, {130.0f, 130.0f}, "");
    item.iconImage->raycastTarget = false;
    item.currencyImage = &MakeImage(entry.object(), "CurrencyImage", kCentre, {-40.0f, -65.0f}, {44.0f, 44.0f}, "");
    item.currencyImage->raycastTarget = false;
    item.priceText = &MakeText(entry.object(), "PriceText", kCentre, {30.0f, -65.0f}, {100.0f, 44.0f}, "");
    entry.object().SetActive(false);
    list.itemObject = entry.object().GetComponent<engine::RectTransform>();

    engine::RectTransform& buttons = Area(object, "ButtonClickPanel", {0.0f, 140.0f}, {1040.0f, 200.0f});
    list.buttonClickPanel = &buttons;
    list.backButton = &MakeTermButton(buttons.object(), "BackButton", kCentre, {-380.0f, 0.0f}, {240.0f, 150.0f}, "Cat/Back");
    engine::Button& save = PayButton(buttons.object(), "SaveButton", "", nullptr);
    // Both captions belong to the one save button and occupy the same spot. Their objects, not
    // their texts, are stored, which lets the panel switch between the captions by activating one
    // and deactivating the other.
    list.saveButtonText = &MakeTermText(save.object(), "SaveButtonText", kCentre, {0.0f, 0.0f}, {380.0f, 90.0f}, "Cat/Save").object();
    list.startButtonText = &MakeTermText(save.object(), "StartButtonText", kCentre, {0.0f, 0.0f}, {380.0f, 90.0f}, "Cat/Start").object();
    list.saveButton = &save;
    // The sprite names are read from the component's own fields, so the component has to exist
    // before these buttons are made. The address of the price field is passed in for PayButton to
    // fill.
    list.cashButton = &PayButton(buttons.object(), "CashButton", list.moneySprite, &list.cashPriceText);
    list.gemButton = &PayButton(buttons.object(), "GemButton", list.gemSprite, &list.gemPriceText);
    // Paid for by watching a video, so it has a fixed translated label where the cash and gem
    // buttons have a price.
    engine::Button& ad = PayButton(buttons.object(), "AdButton", list.adSprite, nullptr);
    MakeTermText(ad.object(), "Label", kCentre, {40.0f, 0.0f}, {260.0f, 90.0f}, "Cat/Video");
    list.adButton = &ad;
    panel.keepCatBuyPanel = &list;
}

}  // namespace

engine::Object& BuildKeepCatPanelTemplate() {
    engine::Object& root = engine::Object::CreateTemplate("KeepCatPanel");
    AddStretchedRect(root);  // no image: taps that miss the controls reach the cat
    auto& panel = root.AddComponent<KeepCat::KeepCatPanel>();
    panel._sortingLayer = kKeepCatPanelLayer;
    panel._orderInLayer = kKeepCatPanelOrder;
    FillItems(panel);
    panel.rewardPanel = &BuildRewardPanel(root);
    // Starts hidden and ignores taps, so that when shown it cannot block a touch meant for the cat
    // behind the panel.
    engine::Image& hand = MakeImage(root, "HadeObject", kCentre, {0.0f, -100.0f}, {160.0f, 160.0f}, "icon_hand");
    hand.raycastTarget = false;
    hand.object().SetActive(false);
    panel.hadeObject = &hand.object();
    BuildFunctionBar(root, panel);
    BuildClassifyPanel(root, panel);
    BuildBuyPanel(root, panel);
    return root;
}

// The key is the text of the PanelName value, so it must stay the name under which the panel is
// asked for.
void RegisterCatRoomTemplates(engine::AssetCatalogue& catalogue) {
    catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::KeepCatPanel)), BuildKeepCatPanelTemplate);
}

}  // namespace orvo
