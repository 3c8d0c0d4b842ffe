/*
 * Builds the screen shown at the end of an episode: a dimmed base with the titles, the reward
 * block, the multiplier, the buttons and a promotion block at the bottom. GameCompletedPanel on
 * the root receives the pointers and runs the screen through them. Parts that have to fade on
 * their own sit in separate canvas groups. Things that appear later, such as the open chest, the
 * gem burst and the next button, are built now but switched off, so the panel has to activate
 * them.
 */
#include "game/story/templates/GameCompletedPanelTemplate.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIParticles.h"
#include "game/core/templates/TemplateKit.h"
#include "game/story/completed/GameCompletedAreaItem.h"
#include "game/story/completed/GameCompletedMenuPanel.h"
#include "game/story/completed/GameCompletedPanel.h"
#include "game/story/completed/GameCompletedRewardItem.h"

#include <string>

namespace orvo {
namespace {

using namespace templates;

const engine::Vec2 kCentre{0.5f, 0.5f};

// A child with a point-anchored rectangle and a fade group.
engine::CanvasGroup& MakeGroup(engine::Object& parent, const std::string& name, engine::Vec2 position,
                               engine::Vec2 size) {
    // Positions are offsets from the parent's centre. Callers use the returned group for fading
    // and its object() as the parent for the group's contents.
    engine::Object& object = engine::Object::Create(name, &parent);
    AddRect(object, kCentre, position, size);
    return object.AddComponent<engine::CanvasGroup>();
}

// One reward counter: the currency's name above its icon and its number.
GameCompletedRewardItem& MakeRewardItem(engine::Object& parent, const std::string& name, float x,
                                        const std::string& icon, const std::string& term) {
    // The height of 200 is fixed here and only x varies, which keeps the counters in one line.
    engine::Image& plate = MakeImage(parent, name, kCentre, {x, 200.0f}, {240.0f, 110.0f}, "RewardPlate");
    plate.raycastTarget = false;
    // Anchored to the plate's top edge, the 60-high name sits 35 above it and so clears the plate
    // by 5 units.
    MakeTermText(plate.object(), "NameText", {0.5f, 1.0f}, {0.0f, 35.0f}, {240.0f, 60.0f}, term);
    engine::Image& iconImage = MakeImage(plate.object(), "Icon", {0.0f, 0.5f}, {50.0f, 0.0f}, {90.0f, 90.0f}, icon);
    iconImage.raycastTarget = false;
    auto& item = plate.object().AddComponent<GameCompletedRewardItem>();
    item.countText = &MakeText(plate.object(), "CountText", kCentre, {40.0f, 0.0f}, {140.0f, 90.0f}, "0");
    return item;
}

// The pip template: a ring, its inner disc and a check mark shown when filled.
GameCompletedAreaItem& MakeAreaItem(engine::Object& parent, float x) {
    // The ring is the parent of the disc and the check mark, so moving it or switching it off
    // takes the whole pip along.
    engine::Image& ring = MakeImage(parent, "AreaItem", kCentre, {x, 0.0f}, {90.0f, 90.0f}, "AreaRing");
    ring.raycastTarget = false;
    engine::Image& disc = MakeImage(ring.object(), "AreaDisc", kCentre, {0.0f, 0.0f}, {70.0f, 70.0f}, "AreaDisc");
    disc.raycastTarget = false;
    engine::Image& check = MakeImage(ring.object(), "YesImage", kCentre, {0.0f, 0.0f}, {60.0f, 60.0f}, "AreaCheck");
    check.raycastTarget = false;
    auto& item = ring.object().AddComponent<GameCompletedAreaItem>();
    item.image1 = &ring;
    item.image2 = &disc;
    item.yesImage = &check.object();
    // Each state has two colours: golden ones for a filled pip, greys for an empty one.
    item.colorYes1 = {1.0f, 0.82f, 0.3f, 1.0f};
    item.colorYes2 = {1.0f, 0.93f, 0.6f, 1.0f};
    item.colorNo1 = {0.45f, 0.45f, 0.5f, 1.0f};
    item.colorNo2 = {0.3f, 0.3f, 0.35f, 1.0f};
    // The pip is handed over switched off, so the pattern itself does not show in the row.
    ring.object().SetActive(false);
    return item;
}

}  // namespace

engine::Object& BuildGameCompletedPanelTemplate() {
    engine::Object& root = engine::Object::CreateTemplate("GameCompletedPanel");
    AddStretchedRect(root);
    auto& panel = root.AddComponent<GameCompletedPanel>();
    panel._sortingLayer = kGameCompletedPanelLayer;
    panel._orderInLayer = kGameCompletedPanelOrder;

    // The dimmed background takes every tap that misses the controls.
    engine::Object& base = engine::Object::Create("BasePanel", &root);
    AddStretchedRect(base);
    base.AddComponent<engine::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.75f});
    // The titles are children of this object, so they fade together with the dimming.
    panel.basePanelGroup = &base.AddComponent<engine::CanvasGroup>();
    MakeTermText(base, "TitleText", kCentre, {0.0f, 720.0f}, {900.0f, 110.0f}, "EpisodeCompleted");
    panel.episodeLevelText = &MakeText(base, "EpisodeLevelText", kCentre, {0.0f, 600.0f}, {600.0f, 100.0f}, "");

    // The reward block: counters, chest and pips.
    engine::CanvasGroup& rewardGroup = MakeGroup(root, "RewardBasePanel", {0.0f, 0.0f}, {960.0f, 900.0f});
    engine::Object& reward = rewardGroup.object();
    // The panel gets the same object twice, as a group to fade and as a rectangle to move or
    // scale.
    panel.rewardBaseGroup = &rewardGroup;
    panel.rewardBasePanel = reward.GetComponent<engine::RectTransform>();
    engine::Image& board = MakeImage(reward, "Board", kCentre, {0.0f, 0.0f}, {960.0f, 900.0f}, "RewardBoard");
    board.raycastTarget = false;
    // Plates 240 wide at steps of 280 leave gaps of 40. The three reach from -400 to 400 and stay
    // within the 960-wide board.
    panel.starItem = &MakeRewardItem(reward, "StarItem", -280.0f, "StarIcon", "Currency/Stars");
    panel.cashItem = &MakeRewardItem(reward, "CashItem", 0.0f, "CashIcon", "Currency/Cash");
    panel.gemItem = &MakeRewardItem(reward, "GemItem", 280.0f, "GemIcon", "Currency/Gems");

    engine::Image& rays = MakeImage(reward, "GlowRays", kCentre, {0.0f, -120.0f}, {420.0f, 420.0f}, "GlowRays");
    rays.raycastTarget = false;
    panel.glowRays = rays.object().GetComponent<engine::RectTransform>();
    // The rays, both chests and the gem burst share the point (0, -120), so swapping the closed
    // chest for the open one does not shift it. The open picture is 20 units taller and reaches 10
    // further up and down.
    engine::Image& closed = MakeImage(reward, "ChestClose", kCentre, {0.0f, -120.0f}, {240.0f, 220.0f}, "ChestClose");
    closed.raycastTarget = false;
    panel.chestClose = &closed.object();
    engine::Image& open = MakeImage(reward, "ChestOpen", kCentre, {0.0f, -120.0f}, {240.0f, 240.0f}, "ChestOpen");
    open.raycastTarget = false;
    open.object().SetActive(false);
    panel.chestOpen = &open.object();

    engine::Object& pips = engine::Object::Create("AreaParent", &reward);
    panel.areaParent = &AddRect(pips, kCentre, {0.0f, -330.0f}, {800.0f, 100.0f});
    // The start and the spacing belong together: from -165 in steps of 110 the pips fall at -165,
    // -55, 55 and 165, so a row of four is centred. Changing one value alone, or the number of
    // pips, moves the row off centre.
    panel.areaItem = &MakeAreaItem(pips, -165.0f);
    panel.areaSpacing = 110.0f;

    engine::Object& gems = engine::Object::Create("GemFX", &reward);
    AddRect(gems, kCentre, {0.0f, -120.0f}, {60.0f, 60.0f});
    auto& burst = gems.AddComponent<engine::UIParticles>();
    burst.lifetime = 1.0f;
    burst.texture = "GemParticle";
    // The burst is switched off as an object, so the panel must activate it before it can play.
    gems.SetActive(false);
    panel.gemFX = &burst;

    // The multiplier.
    engine::CanvasGroup& sliderGroup = MakeGroup(root, "SliderGroup", {0.0f, -540.0f}, {800.0f, 120.0f});
    panel.sliderGroupnon = &sliderGroup;
    MakeTermText(sliderGroup.object(), "MultiplierText", kCentre, {-60.0f, 70.0f}, {620.0f, 60.0f},
                 "Completed/Multiplier");
    engine::Object& sliderObject = engine::Object::Create("ClainmSlider", &sliderGroup.object());
    AddRect(sliderObject, kCentre, {-60.0f, 0.0f}, {620.0f, 60.0f});
    auto& slider = sliderObject.AddComponent<engine::Slider>();
    slider.interactable = false;  // moved by the screen only
    // The range is set before the start value, so the value is applied to the range it belongs to
    // and not to the slider's default one. All three numbers come from shared constants, which
    // keeps the template in step with the code that moves the slider.
    slider.SetMinValue(kGameCompletedSliderMin);
    slider.SetMaxValue(kGameCompletedSliderMax);
    slider.SetValue(GameCompletedPanel::kSliderStart);
    panel.clainmSlider = &slider;
    // The slider ends at 250 (-60 plus half of 620) and this text starts at 270, inside the
    // group's edge at 400.
    panel.claimCountText = &MakeText(sliderGroup.object(), "ClaimCountText", kCentre, {330.0f, 0.0f},
                                     {120.0f, 80.0f}, "X2");

    // The buttons.
    engine::CanvasGroup& noGroup = MakeGroup(root, "NoButtonGroup", {-230.0f, -700.0f}, {400.0f, 140.0f});
    // The two choices stand side by side: this group spans -430 to -30 and the video group 30 to
    // 430.
    panel.noButtonGroupnon = &noGroup;
    panel.noButton = &MakeTermButton(noGroup.object(), "NoButton", kCentre, {0.0f, 0.0f}, {380.0f, 130.0f}, "Collect");
    engine::CanvasGroup& adGroup = MakeGroup(root, "GetADButtonGroup", {230.0f, -700.0f}, {400.0f, 140.0f});
    panel.getADButtonGroup = &adGroup;
    panel.getADButton = &MakeTermButton(adGroup.object(), "GetADButton", kCentre, {0.0f, 0.0f}, {380.0f, 130.0f},
                                        "CollectVideo");
    // At the same height and spanning -250 to 250, this group overlaps both choices above, so it
    // is meant to take their place and not to join them.
    engine::CanvasGroup& nextGroup = MakeGroup(root, "NextButtonGroup", {0.0f, -700.0f}, {500.0f, 140.0f});
    panel.nextButtonGroup = &nextGroup;
    panel.nextButton = &MakeTermButton(nextGroup.object(), "NextButton", kCentre, {0.0f, 0.0f}, {480.0f, 130.0f}, "Continue");
    // Switching the object off, and not just fading it, keeps the button from covering the two
    // choices while they are in use.
    nextGroup.object().SetActive(false);

    engine::Object& story = engine::Object::Create("StoryGroup", &root);
    // This block has no canvas group; the panel gets only its rectangle. Its top edge at -795 lies
    // 25 units below the row of buttons, which ends at -770.
    panel.storyGroup = &AddRect(story, kCentre, {0.0f, -860.0f}, {500.0f, 130.0f});
    panel.storyButton = &MakeTermButton(story, "StoryButton", kCentre, {0.0f, 0.0f}, {480.0f, 120.0f}, "Story");

    // The cross-promotion banner block.
    engine::Object& menu = engine::Object::Create("GameCompletedMenuPanel", &root);
    // Anchored to the bottom edge, unlike the centred blocks above, so on a taller screen it moves
    // away from them. It covers 20 to 220 units above the edge.
    AddRect(menu, {0.5f, 0.0f}, {0.0f, 120.0f}, {1000.0f, 200.0f});
    auto& block = menu.AddComponent<GameCompletedMenuPanel>();
    panel.gameCompletedMenuPanel = &block;
    // The banner starts out of sight to the left; it slides in once cross-promotion is unlocked.
    engine::Button& banner = MakeButton(menu, "CrossPromoteButton", {0.0f, 0.5f}, {-280.0f, 0.0f}, {520.0f, 180.0f});
    // With the pivot on the left side, the banner's x position tells where its left edge is,
    // whatever its width.
    banner.object().GetComponent<engine::RectTransform>()->SetPivot({0.0f, 0.5f});
    block.crossPromoteButton = &banner;
    // The button's own image serves as the banner picture, so this relies on MakeButton putting an
    // Image on the same object.
    block.crossPromoteImage = banner.object().GetComponent<engine::Image>();
    block.crossPromoteText = &MakeText(banner.object(), "CrossPromoteText", {0.5f, 0.0f}, {0.0f, 20.0f}, {500.0f, 50.0f}, "");
    // Anchored to the right side of the block, the button ends 10 units inside it: 170 minus half
    // of 320.
    block.moreSeriesButton =
        &MakeTermButton(menu, "MoreSeriesButton", {1.0f, 0.5f}, {-170.0f, 0.0f}, {320.0f, 120.0f}, "MoreSeries/Open");
    return root;
}

}  // namespace orvo
