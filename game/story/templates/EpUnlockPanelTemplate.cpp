/*
 * Assembles the unlock gate as one object tree and stores pointers to its parts in the
 * EpUnlockPanel on the root, so the panel reaches its controls through fields rather than by
 * searching for names. The backdrop, the picture and the two offers are siblings with a canvas
 * group of their own, which lets the panel fade one without touching the others. The close button
 * hangs directly on the root, outside those groups.
 */
#include "game/story/templates/EpUnlockPanelTemplate.h"

#include "engine/ui/CanvasGroup.h"
#include "game/core/templates/TemplateKit.h"
#include "game/story/EpUnlockPanel.h"

namespace orvo {
namespace {

using namespace templates;

const engine::Vec2 kCentre{0.5f, 0.5f};

// A faded group: an image with its own canvas group.
engine::Object& Group(engine::Object& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size) {
    // The name is used twice, for the object and for its picture, so renaming a group here also
    // asks for a different image.
    engine::Image& image = MakeImage(parent, name, kCentre, position, size, name);
    // The picture itself must not catch taps; those are left to the buttons placed inside the
    // group.
    image.raycastTarget = false;
    image.object().AddComponent<engine::CanvasGroup>();
    return image.object();
}

}  // namespace

engine::Object& BuildEpUnlockPanelTemplate() {
    engine::Object& root = engine::Object::CreateTemplate("EpUnlockPanel");
    AddStretchedRect(root);
    auto& panel = root.AddComponent<EpUnlockPanel>();
    panel._sortingLayer = kEpUnlockPanelLayer;
    panel._orderInLayer = kEpUnlockPanelOrder;

    // The backdrop takes every tap that misses the offers: the gate is modal.
    engine::Object& backdrop = engine::Object::Create("Backdrop", &root);
    AddStretchedRect(backdrop);
    backdrop.AddComponent<engine::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.75f});
    panel.backdropPanel = &backdrop.AddComponent<engine::CanvasGroup>();
    MakeTermText(backdrop, "TitleText", kCentre, {0.0f, 760.0f}, {900.0f, 110.0f}, "EpUnlock/Title");

    engine::Object& ovrin = Group(root, "Ovrin", {0.0f, 300.0f}, {620.0f, 760.0f});
    panel.ovrinGroup = ovrin.GetComponent<engine::CanvasGroup>();

    engine::Object& gem = Group(root, "GemOffer", {0.0f, -300.0f}, {860.0f, 240.0f});
    panel.gemGroup = gem.GetComponent<engine::CanvasGroup>();
    panel.gemButton = &MakeTermButton(gem, "GemButton", kCentre, {-180.0f, 0.0f}, {420.0f, 140.0f}, "EpUnlock/Gem");
    // Inside the 860-wide group the button spans -390 to 30, the price 50 to 210 and the balance
    // 220 to 420, so widening one makes it run into its neighbour.
    panel.GemText = &MakeText(gem, "GemText", kCentre, {130.0f, 30.0f}, {160.0f, 70.0f}, "20");
    panel.balanceGemText = &MakeText(gem, "BalanceGemText", kCentre, {320.0f, -40.0f}, {200.0f, 60.0f}, "0");

    engine::Object& ad = Group(root, "AdOffer", {0.0f, -580.0f}, {860.0f, 240.0f});
    panel.adGroup = ad.GetComponent<engine::CanvasGroup>();
    panel.adButton = &MakeTermButton(ad, "AdButton", kCentre, {0.0f, 0.0f}, {560.0f, 140.0f}, "EpUnlock/Watch");

    panel.closeButton = &MakeTermButton(root, "CloseButton", {1.0f, 1.0f}, {-90.0f, -160.0f}, {120.0f, 120.0f},
                                        "EpUnlock/Skip");
    return root;
}

}  // namespace orvo
