/*
 * Assembles the furnishing panel as a tree of objects in code and stores pointers to its pieces in
 * the fields of the components that use them. BuildDecoRoomPanelTemplate makes the root and its
 * DecoRoomPanel first, then hands both to five builders, which hang their objects under the root
 * and fill the panel's fields. The three layer builders share one frame: Parts creates the strip
 * and the button bar, Wire hands them to the layer component, and Entry makes the inactive list
 * button. The progress box and the reward sheet belong to the panel itself.
 */
#include "game/home/templates/DecoRoomPanelTemplate.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "game/core/templates/TemplateKit.h"
#include "game/home/DecoLayer_1.h"
#include "game/home/DecoLayer_2.h"
#include "game/home/DecoLayer_3.h"
#include "game/home/DecoRoomPanel.h"

#include <string>

namespace orvo {
namespace {

using namespace templates;

// Anchors as fractions of the parent, y upwards. Positions are offsets from the anchor, so the
// strip at kBottom sits at a positive y, while the progress box at kTop needs a negative one,
// -360, to hang below the top edge.
const engine::Vec2 kBottom{0.5f, 0.0f};
const engine::Vec2 kCentre{0.5f, 0.5f};
const engine::Vec2 kTop{0.5f, 1.0f};
constexpr float kStripY = 560.0f;
constexpr float kBarY = 240.0f;
const engine::Vec2 kEntrySize{300.0f, 240.0f};

// Carries the pieces from Parts to Wire and the layer builder; the pointers refer to objects in
// the tree and own nothing.
struct LayerParts {
    engine::Object* layer = nullptr;
    engine::RectTransform* strip = nullptr;
    engine::Object* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* bar = nullptr;
};

LayerParts Parts(engine::Object& root, const std::string& name) {
    LayerParts parts;
    parts.layer = &engine::Object::Create(name, &root);
    AddStretchedRect(*parts.layer);
    engine::Object& strip = engine::Object::Create("ShowItemPanel", parts.layer);
    parts.strip = &AddRect(strip, kBottom, {0.0f, kStripY}, {1040.0f, 280.0f});
    engine::Object& content = engine::Object::Create("Content", &strip);
    auto& contentRect = AddRect(content, {0.0f, 0.5f}, {0.0f, 0.0f}, {1040.0f, 260.0f});
    // Anchor and pivot both lie on the left edge, so the content keeps its start at the strip's
    // left end and extends to the right as it widens.
    contentRect.SetPivot({0.0f, 0.5f});
    auto& list = content.AddComponent<engine::ListLayout>();
    list.axis = engine::ListLayout::Axis::Horizontal;
    list.spacing = 20.0f;
    list.padding = 20.0f;
    parts.content = &content;
    parts.scroll = &strip.AddComponent<engine::ScrollRect>();
    parts.scroll->content = &contentRect;
    // Sideways only. Three entries with their gaps take 3 * 300 + 2 * 20 = 940 of the strip's 1040
    // units, but four take 1260, so from the fourth on the row has to scroll.
    parts.scroll->vertical = false;
    engine::Object& bar = engine::Object::Create("ButtonClickPanel", parts.layer);
    parts.bar = &AddRect(bar, kBottom, {0.0f, kBarY}, {1040.0f, 170.0f});
    return parts;
}

// A template because it fills fields of the same names in three layer classes. Call it once per
// layer: it also adds the CanvasGroup that the layer keeps in group.
template <class Layer>
void Wire(Layer& layer, const LayerParts& parts) {
    layer.showItemPanel = parts.strip;
    layer.buttonClickPanel = parts.bar;
    layer.scrollRect = parts.scroll;
    layer.contentParent = parts.content;
    layer.group = &parts.layer->AddComponent<engine::CanvasGroup>();
}

// An entry template: a button with its icon, kept switched off under its layer.
engine::Button& Entry(engine::Object& layer, const std::string& name) {
    engine::Button& button = MakeButton(layer, name, kCentre, {0.0f, 0.0f}, kEntrySize);
    button.object().SetActive(false);
    return button;
}

engine::Text& Label(engine::Object& parent, const std::string& name, engine::Vec2 position, const std::string& text) {
    return MakeText(parent, name, kCentre, position, {280.0f, 60.0f}, text);
}

// Returns the object rather than the text component, because its callers store the object itself
// or, for SelectImage, fetch another component from it.
engine::Object& Marker(engine::Object& parent, const std::string& name, engine::Vec2 position, const std::string& term) {
    engine::Object& object = MakeTermText(parent, name, kCentre, position, {280.0f, 60.0f}, term).object();
    return object;
}

// DecoLayer_1_Item sits on the entry button itself, so the one reference in itemObject leads to
// the icon, name, lock and flag together.
void BuildRooms(engine::Object& root, DecoRoomPanel& panel) {
    LayerParts parts = Parts(root, "DecoLayer_1");
    auto& layer = parts.layer->AddComponent<DecoLayer_1>();
    Wire(layer, parts);
    engine::Button& entry = Entry(*parts.layer, "RoomItem");
    auto& item = entry.object().AddComponent<DecoLayer_1_Item>();
    item.iconImage = entry.object().GetComponent<engine::Image>();
    item.localizeText = MakeTermText(entry.object(), "RoomName", kCentre, {0.0f, 40.0f}, {280.0f, 70.0f}, "infrastructure")
                            .object()
                            .GetComponent<engine::LocalizedText>();
    item.lockObject = &Marker(entry.object(), "Lock", {0.0f, -40.0f}, "Deco/Locked");
    item.redFlagImage = &Marker(entry.object(), "RedFlag", {0.0f, -90.0f}, "Deco/RewardWaits");
    layer.itemObject = &entry.object();
    // The two buttons of the bar are 380 wide with positions 600 apart, which leaves 220 between
    // them; the other two layers use the same pair of places.
    layer.quitButto = &MakeTermButton(parts.bar->object(), "QuitButto", kCentre, {-300.0f, 0.0f}, {380.0f, 140.0f}, "Deco/Quit");
    layer.enterButton = &MakeTermButton(parts.bar->object(), "EnterButton", kCentre, {300.0f, 0.0f}, {380.0f, 140.0f}, "Deco/Enter");
    panel.decoLayer_1 = &layer;
}

void BuildSlots(engine::Object& root, DecoRoomPanel& panel) {
    LayerParts parts = Parts(root, "DecoLayer_2");
    auto& layer = parts.layer->AddComponent<DecoLayer_2>();
    Wire(layer, parts);
    engine::Button& entry = Entry(*parts.layer, "SlotItem");
    auto& item = entry.object().AddComponent<DecoLayer_2_Item>();
    item.iconImage = entry.object().GetComponent<engine::Image>();
    item.nameText = &Label(entry.object(), "SlotName", {0.0f, 50.0f}, "slot");
    item.plusObject = &Label(entry.object(), "Plus", {0.0f, -20.0f}, "+").object();
    item.lockObject = &Marker(entry.object(), "Lock", {0.0f, -80.0f}, "Deco/Locked");
    layer.itemObject = &entry.object();
    layer.backButto = &MakeTermButton(parts.bar->object(), "BackButto", kCentre, {-300.0f, 0.0f}, {380.0f, 140.0f}, "Deco/Back");
    layer.decoButton = &MakeTermButton(parts.bar->object(), "DecoButton", kCentre, {300.0f, 0.0f}, {380.0f, 140.0f}, "Deco/Decorate");
    panel.decoLayer_2 = &layer;
}

void BuildVariants(engine::Object& root, DecoRoomPanel& panel) {
    LayerParts parts = Parts(root, "DecoLayer_3");
    auto& layer = parts.layer->AddComponent<DecoLayer_3>();
    Wire(layer, parts);
    engine::Button& entry = Entry(*parts.layer, "VariantItem");
    auto& item = entry.object().AddComponent<DecoLayer_3_Item>();
    item.iconImage = entry.object().GetComponent<engine::Image>();
    item.nameText = &Label(entry.object(), "VariantName", {0.0f, 50.0f}, "variant");
    item.priceText = &Label(entry.object(), "Price", {0.0f, -50.0f}, "1");
    layer.itemObject = &entry.object();
    // The selection marker waits under the layer until a variant is selected.
    engine::Object& marker = Marker(*parts.layer, "SelectImage", {0.0f, 0.0f}, "Deco/Chosen");
    layer.selectImageObject = marker.GetComponent<engine::RectTransform>();
    marker.SetActive(false);
    engine::Button& back = MakeTermButton(parts.bar->object(), "BackButto", kCentre, {-300.0f, 0.0f}, {380.0f, 140.0f}, "Deco/Back");
    // backButto and backButton are two views of one button: the first is the Button component, the
    // second the object that carries it.
    layer.backButto = &back;
    layer.backButton = &back.object();
    // StarButton and SelectButton get the same position and size, and both are left active here.
    // Code that shows the bar has to keep one of them hidden, or they cover each other.
    engine::Button& star = MakeButton(parts.bar->object(), "StarButton", kCentre, {300.0f, 0.0f}, {380.0f, 140.0f});
    layer.starCountText = &MakeText(star.object(), "StarCount", kCentre, {0.0f, 0.0f}, {360.0f, 120.0f}, "1");
    layer.starButton = &star;
    layer.selectButton = &MakeTermButton(parts.bar->object(), "SelectButton", kCentre, {300.0f, 0.0f}, {380.0f, 140.0f}, "Deco/Free");
    panel.decoLayer_3 = &layer;
}

void BuildProgressBox(engine::Object& root, DecoRoomPanel& panel) {
    engine::Image& box = MakeImage(root, "RewardGroup", kTop, {0.0f, -360.0f}, {960.0f, 230.0f}, "RewardBox");
    // The box and its pictures do not take the pointer, so they cannot catch a tap meant for
    // something else; the claim button keeps its own.
    box.raycastTarget = false;
    engine::Object& object = box.object();
    panel.rewardGroup = &object.AddComponent<engine::CanvasGroup>();
    panel.rewardDecoIconImahe = &MakeImage(object, "RewardDecoIconImahe", kCentre, {-380.0f, 0.0f}, {160.0f, 160.0f});
    panel.rewardDecoIconImahe->raycastTarget = false;
    panel.rewardSliderTypeText = MakeTermText(object, "RewardSliderTypeText", kCentre, {-60.0f, 60.0f}, {420.0f, 70.0f},
                                              "infrastructure")
                                     .object()
                                     .GetComponent<engine::LocalizedText>();
    engine::Object& sliderObject = engine::Object::Create("RewardSlider", &object);
    AddRect(sliderObject, kCentre, {-60.0f, -30.0f}, {420.0f, 40.0f});
    panel.rewardSlider = &sliderObject.AddComponent<engine::Slider>();
    // The image has the slider's size and sits at its centre, so it covers the whole slider; the
    // panel gets the two as separate fields.
    panel.rewardSliderImage = &MakeImage(sliderObject, "RewardSliderImage", kCentre, {0.0f, 0.0f}, {420.0f, 40.0f});
    panel.rewardSliderImage->raycastTarget = false;
    panel.rewardSliderText = &MakeText(object, "RewardSliderText", kCentre, {-60.0f, -80.0f}, {300.0f, 60.0f}, "0/0");
    panel.rewardClaimButton = &MakeTermButton(object, "RewardClaimButton", kCentre, {320.0f, 0.0f}, {260.0f, 140.0f}, "Deco/Claim");
    panel.rewardClaimButtonFX = &MakeImage(object, "RewardClaimButtonFX", kCentre, {320.0f, 90.0f}, {260.0f, 30.0f}).object();
    panel.rewardClaimButtonFX->GetComponent<engine::Image>()->raycastTarget = false;
    // Same place and size as RewardClaimButton, so the two are alternatives: showing both would
    // draw one over the other.
    panel.rewardClaimNotButton = &MakeTermText(object, "RewardClaimNotButton", kCentre, {320.0f, 0.0f}, {260.0f, 140.0f},
                                               "Deco/NotComplete")
                                      .object();
}

void BuildRewardSheet(engine::Object& root, DecoRoomPanel& panel) {
    engine::Object& sheet = engine::Object::Create("RewardPanel", &root);
    AddStretchedRect(sheet);
    // The dimmed background takes every tap that misses the card: the sheet is modal.
    sheet.AddComponent<engine::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    panel.rewardPanelGroup = &sheet.AddComponent<engine::CanvasGroup>();
    engine::Image& card = MakeImage(sheet, "Card", kCentre, {0.0f, 0.0f}, {860.0f, 700.0f}, "RewardCard");
    // A tap on the card between its buttons passes through it and lands on the dimmed image
    // behind, which stops it as well.
    card.raycastTarget = false;
    MakeTermText(card.object(), "TitleText", kCentre, {0.0f, 230.0f}, {780.0f, 110.0f}, "Deco/RewardTitle");
    MakeText(card.object(), "GemsText", kCentre, {0.0f, 60.0f}, {300.0f, 90.0f}, "+10 / +30");
    panel.rewardPanelCloseButton =
        &MakeTermButton(card.object(), "RewardPanelCloseButton", kCentre, {-190.0f, -220.0f}, {340.0f, 130.0f}, "Deco/Collect");
    panel.rewardPanelADButton =
        &MakeTermButton(card.object(), "RewardPanelADButton", kCentre, {190.0f, -220.0f}, {340.0f, 130.0f}, "Deco/Watch");
    panel.rewardPanel = &sheet;
    // Title, card and buttons all lie under the sheet, so this one switch hides them together.
    sheet.SetActive(false);
}

}  // namespace

engine::Object& BuildDecoRoomPanelTemplate() {
    engine::Object& root = engine::Object::CreateTemplate("DecoRoomPanel");
    AddStretchedRect(root);
    auto& panel = root.AddComponent<DecoRoomPanel>();
    panel._sortingLayer = kDecoRoomPanelLayer;
    panel._orderInLayer = kDecoRoomPanelOrder;
    BuildRooms(root, panel);
    BuildSlots(root, panel);
    BuildVariants(root, panel);
    BuildProgressBox(root, panel);
    BuildRewardSheet(root, panel);
    return root;
}

}  // namespace orvo
