/*
 * Builds the two gem popups from shared parts. Root makes the dimmed full-screen object and Card
 * the plate in its middle, while Term and TermButton put translated texts and buttons on that
 * plate. The two public builders add their panel component to the root and hand it the buttons it
 * will listen to, so the components hold references into the tree built around them.
 */
#include "game/economy/templates/GemPopupsTemplate.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LocalizedText.h"
#include "game/core/templates/TemplateKit.h"
#include "game/economy/GemPopups.h"

#include <string>

namespace orvo {
namespace {

using namespace templates;

const engine::Vec2 kCentre{0.5f, 0.5f};

engine::Object& Root(const std::string& name) {
    engine::Object& root = engine::Object::CreateTemplate(name);
    AddStretchedRect(root);
    // The dimmed background takes every tap that misses the card: the popup is modal.
    root.AddComponent<engine::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    return root;
}

engine::Object& Card(engine::Object& root, const std::string& sprite) {
    engine::Image& card = MakeImage(root, "Popup", kCentre, {0.0f, 0.0f}, {860.0f, 760.0f}, sprite);
    // A tap on the card beside a button passes through to the root's image, which belongs to the
    // same popup and absorbs it.
    card.raycastTarget = false;
    return card.object();
}

// The text is created empty because the LocalizedText added to the same object carries the term.
void Term(engine::Object& parent, const std::string& name, engine::Vec2 position, const std::string& term) {
    MakeText(parent, name, kCentre, position, {780.0f, 110.0f}, "").object().AddComponent<engine::LocalizedText>(term);
}

engine::Button& TermButton(engine::Object& parent, const std::string& name, engine::Vec2 position,
                           const std::string& term) {
    engine::Button& button = MakeButton(parent, name, kCentre, position, {330.0f, 120.0f}, " ");
    // The term goes on child 0, so the label must be the first child that MakeButton creates.
    button.object().child(0).AddComponent<engine::LocalizedText>(term);
    return button;
}

}  // namespace

engine::Object& BuildNeedGemsPanelTemplate() {
    engine::Object& root = Root("NeedGemsPanel");
    auto& panel = root.AddComponent<NeedGemsPanel>();
    panel._sortingLayer = kGemPopupsLayer;
    panel._orderInLayer = kNeedGemsPanelOrder;
    panel.group = &root.AddComponent<engine::CanvasGroup>();
    engine::Object& card = Card(root, "NeedGemsCard");
    panel.popup = card.GetComponent<engine::RectTransform>();
    Term(card, "TitleText", {0.0f, 250.0f}, "NeedGems/Title");
    Term(card, "OfferText", {0.0f, 80.0f}, "NeedGems/Offer");
    // A fixed text that is not handed to the panel: if the number of gems changes, this literal
    // has to be changed too.
    MakeText(card, "GemsText", kCentre, {0.0f, -50.0f}, {300.0f, 90.0f}, "+30");
    // The buttons are 330 wide and centred at -190 and 190, so they span -355 to -25 and 25 to
    // 355, inside the card's half width of 430.
    panel.ferrButton = &TermButton(card, "FerrButton", {-190.0f, -250.0f}, "Shop/Watch");
    panel.closeButton = &TermButton(card, "CloseButton", {190.0f, -250.0f}, "Shop/Close");
    return root;
}

engine::Object& BuildGiftGemPanelTemplate() {
    engine::Object& root = Root("GiftGemPanel");
    auto& panel = root.AddComponent<GiftGemPanel>();
    panel._sortingLayer = kGemPopupsLayer;
    panel._orderInLayer = kGiftGemPanelOrder;
    engine::Object& card = Card(root, "GiftGemCard");
    Term(card, "TitleText", {0.0f, 250.0f}, "GiftGem/Title");
    MakeText(card, "GemsText", kCentre, {0.0f, 40.0f}, {300.0f, 90.0f}, "+10");
    panel.collectButton = &TermButton(card, "CollectButton", {0.0f, -250.0f}, "Collect");
    return root;
}

}  // namespace orvo
