/*
 * Builds the wallet panel's template: a top bar with three counters and a plus button, a particle
 * object to be copied for bursts, and an empty group for pools. MakeCounter gives the counters the
 * same layout and returns the component, which the panel stores beside its other parts. The
 * colour, texture and target of a burst belong to the counter, so one particle template can serve
 * all three currencies.
 */
#include "game/economy/templates/CurrencyPanelTemplate.h"

#include "engine/ui/UIParticles.h"
#include "game/core/templates/TemplateKit.h"
#include "game/economy/CurrencyPanel.h"
#include "game/economy/CurrencyPlusAnimator.h"

#include <string>

namespace orvo {
namespace {

using namespace templates;

// One counter under the top bar: a plate, its icon (the bursts' target) and the number.
CurrencyPlusAnimator& MakeCounter(engine::Object& bar, const std::string& name, float x, engine::Color color,
                                  const std::string& texture, const std::string& icon) {
    // Plate and icon are no raycast targets, so neither picture takes a touch away from what lies
    // behind the bar.
    const engine::Vec2 centre{0.5f, 0.5f};
    engine::Image& plate = MakeImage(bar, name, centre, {x, 0.0f}, {260.0f, 90.0f}, "CurrencyPlate");
    plate.raycastTarget = false;
    engine::Object& group = plate.object();
    engine::Image& iconImage = MakeImage(group, "Icon", {0.0f, 0.5f}, {45.0f, 0.0f}, {80.0f, 80.0f}, icon);
    iconImage.raycastTarget = false;

    auto& counter = group.AddComponent<CurrencyPlusAnimator>();
    counter.color = color;
    counter.texture = texture;
    // The icon's own rectangle is the target, so moving the icon moves the end point of the bursts
    // with it.
    counter.target = iconImage.object().GetComponent<engine::RectTransform>();
    // Shifted 40 to the right of the plate's centre to make room for the icon at the left edge;
    // "0" is just the initial text.
    counter.currencyText = &MakeText(group, "CountText", centre, {40.0f, 0.0f}, {160.0f, 80.0f}, "0");
    return counter;
}

}  // namespace

engine::Object& BuildCurrencyPanelTemplate() {
    engine::Object& root = engine::Object::CreateTemplate("CurrencyPanel");
    AddStretchedRect(root);
    auto& panel = root.AddComponent<CurrencyPanel>();
    panel._sortingLayer = kCurrencyPanelLayer;
    panel._orderInLayer = kCurrencyPanelOrder;

    // The bar along the top edge, left of the pause button.
    engine::Object& bar = engine::Object::Create("TopBar", &root);
    // Anchored to the middle of the top edge; the negative offsets move it 60 left and 90 down.
    AddRect(bar, {0.5f, 1.0f}, {-60.0f, -90.0f}, {900.0f, 100.0f});
    // The counters sit at x -300, -20 and 260, which is 280 apart. A plate is 260 wide, so 20
    // remains between two of them; a wider plate needs new positions.
    panel.starCountGroup = &MakeCounter(bar, "StarCountGroup", -300.0f, {1.0f, 0.85f, 0.2f, 1.0f}, "StarParticle",
                                        "StarIcon");
    panel.cashCountGroup = &MakeCounter(bar, "CashCountGroup", -20.0f, {0.45f, 0.9f, 0.35f, 1.0f}, "CashParticle",
                                        "CashIcon");
    panel.gemCountGroup = &MakeCounter(bar, "GemCountGroup", 260.0f, {0.4f, 0.75f, 1.0f, 1.0f}, "GemParticle",
                                       "GemIcon");
    panel.plusCurrencyButton = &MakeButton(bar, "PlusCurrencyButton", {0.5f, 0.5f}, {425.0f, 0.0f},
                                           {80.0f, 80.0f}, "+");

    // The burst template: copies of it fly; it never plays itself.
    engine::Object& particles = engine::Object::Create("ParticleImage", &root);
    AddRect(particles, {0.5f, 0.5f}, {0.0f, 0.0f}, {60.0f, 60.0f});
    auto& burst = particles.AddComponent<engine::UIParticles>();
    burst.lifetime = kCurrencyBurstSeconds;
    // Keeps bursts running while the game's time scale is 0.
    burst.useUnscaledTime = true;
    panel.particleImage = &burst;

    // Created empty and stretched like the root, so it covers the same area as the panel.
    engine::Object& pools = engine::Object::Create("PoolsGroup", &root);
    AddStretchedRect(pools);
    panel.poolsGroup = &pools;
    return root;
}

}  // namespace orvo
