/*
 * Builds the favourability card and gives the FavorabilityPanel on the root pointers to the parts
 * it fills and moves. The card starts invisible, with no portrait picture and no name; the panel's
 * actors table pairs actor names with portraits for it. The heart hangs on the card and the burst
 * on the heart, so moving the card carries both along.
 */
#include "game/story/templates/FavorabilityPanelTemplate.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIParticles.h"
#include "game/core/templates/TemplateKit.h"
#include "game/story/FavorabilityPanel.h"

namespace orvo {

using namespace templates;

engine::Object& BuildFavorabilityPanelTemplate() {
    engine::Object& root = engine::Object::CreateTemplate("FavorabilityPanel");
    AddStretchedRect(root);
    auto& panel = root.AddComponent<FavorabilityPanel>();
    panel._sortingLayer = kFavorabilityPanelLayer;
    panel._orderInLayer = kFavorabilityPanelOrder;
    // Portraits of the bundled dramas' actors, by their names in the dialogue databases.
    panel.actors = {{"Leo", "Portrait_Leo"}, {"Heroine", "Portrait_Heroine"}};

    // The card: anchored to the top-left corner, resting a little inside the screen.
    engine::Image& cardImage =
        MakeImage(root, "FavorabilityItem", {0.0f, 1.0f}, {260.0f, -260.0f}, {460.0f, 150.0f}, "FavorabilityCard");
    cardImage.raycastTarget = false;
    engine::Object& card = cardImage.object();
    auto& group = card.AddComponent<engine::CanvasGroup>();
    // Zero alpha only hides the card. The two flags below are what keep the group from taking
    // input, so that taps reach the story while this panel stays open.
    group.SetAlpha(0.0f);
    group.interactable = false;
    group.blocksRaycasts = false;
    panel.favorabilityGroup = &group;
    // As placed, the card spans 30 to 490 units from the left edge (260 minus and plus half of
    // 460) and 185 to 335 below the top.
    panel.favorabilityItem = card.GetComponent<engine::RectTransform>();

    engine::Image& portrait = MakeImage(card, "ActorImage", {0.0f, 0.5f}, {75.0f, 0.0f}, {120.0f, 120.0f});
    portrait.raycastTarget = false;
    panel.actorImage = &portrait;

    engine::Text& name = MakeText(card, "ActorNameText", {0.5f, 0.5f}, {20.0f, 0.0f}, {220.0f, 70.0f}, "");
    panel.actorNameText = &name;

    engine::Image& heart = MakeImage(card, "HeartItem", {1.0f, 0.5f}, {-60.0f, 0.0f}, {80.0f, 80.0f}, "FavorabilityHeart");
    heart.raycastTarget = false;
    panel.heartItem = heart.object().GetComponent<engine::RectTransform>();

    // The burst comes out of the heart.
    engine::Object& particles = engine::Object::Create("ParticleImage", &heart.object());
    // With no offset from its parent, the burst stays centred on the heart wherever the panel
    // moves it.
    AddRect(particles, {0.5f, 0.5f}, {0.0f, 0.0f}, {60.0f, 60.0f});
    auto& burst = particles.AddComponent<engine::UIParticles>();
    burst.burstCount = 8;
    burst.lifetime = 0.8f;
    burst.startColor = {1.0f, 0.45f, 0.6f, 1.0f};
    burst.texture = "FavorabilityHeartParticle";
    panel.particleImage = &burst;
    return root;
}

}  // namespace orvo
