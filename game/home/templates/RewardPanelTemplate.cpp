/*
 * Builds the object tree of the cat room's display under a given parent and stores pointers to its
 * parts in a RewardPanel component on the new root. Two local helpers make the bars and the bare
 * position markers; the other pieces come from the template kit. The tree has three sections: the
 * meters, the bubble layer with its pool, and the reward sheet. The effects, the pool, the bubble
 * and the sheet start switched off, so code that wants one visible has to switch it on.
 */
#include "game/home/templates/RewardPanelTemplate.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/core/templates/TemplateKit.h"

#include <string>

namespace orvo {
namespace {

using namespace templates;

// Used as an anchor, so the positions given with it are offsets from the middle of the parent
// rectangle.
const engine::Vec2 kCentre{0.5f, 0.5f};

// The name is passed on twice, as the object's name and as the image's last argument, so renaming
// a bar changes both.
engine::Slider& MakeBar(engine::Object& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size,
                        float max) {
    engine::Image& back = MakeImage(parent, name, kCentre, position, size, name);
    back.raycastTarget = false;
    auto& slider = back.object().AddComponent<engine::Slider>();
    slider.interactable = false;  // moved by the display only
    slider.SetMaxValue(max);
    return slider;
}

// A small rectangle without an image: it shows nothing and only marks a place for other objects to
// move to.
engine::RectTransform& Point(engine::Object& parent, const std::string& name, engine::Vec2 anchor,
                             engine::Vec2 position) {
    engine::Object& object = engine::Object::Create(name, &parent);
    return AddRect(object, anchor, position, {10.0f, 10.0f});
}

}  // namespace

KeepCat::RewardPanel& BuildRewardPanel(engine::Object& parent) {
    engine::Object& root = engine::Object::Create("RewardPanel", &parent);
    AddStretchedRect(root);
    auto& panel = root.AddComponent<KeepCat::RewardPanel>();
    auto& group = root.AddComponent<engine::CanvasGroup>();
    panel.panelGroup = &group;

    // The meters and the level, under the wallet bar.
    engine::Object& hud = engine::Object::Create("Hud", &root);
    // Anchored to the middle of the parent's top edge, so the meters keep their distance from the
    // top whatever the parent's height.
    AddRect(hud, {0.5f, 1.0f}, {0.0f, -290.0f}, {1040.0f, 200.0f});
    MakeImage(hud, "FeedIcon", kCentre, {-470.0f, 40.0f}, {70.0f, 70.0f}, "feed").raycastTarget = false;
    panel.feedSlider = &MakeBar(hud, "FeedSlider", {-300.0f, 40.0f}, {260.0f, 50.0f}, KeepCat::RewardPanel::kMeterMax);
    // Unlike the feed icon, this image is kept in the panel, which can then swap the picture; it
    // starts on the middle mood.
    panel.moodImage = &MakeImage(hud, "MoodImage", kCentre, {110.0f, 40.0f}, {70.0f, 70.0f}, "mood_mid");
    panel.moodImage->raycastTarget = false;
    panel.moodSlider = &MakeBar(hud, "MoodSlider", {280.0f, 40.0f}, {260.0f, 50.0f}, KeepCat::RewardPanel::kMeterMax);
    panel.levelText = &MakeText(hud, "LevelText", kCentre, {-470.0f, -60.0f}, {90.0f, 70.0f}, "1");
    panel.rewardSlider = &MakeBar(hud, "RewardSlider", {-150.0f, -60.0f}, {560.0f, 50.0f},
                                  KeepCat::RewardPanel::kLevelEXP);
    // Shares its position with the reward bar, so the text lies over it. The 30 is literal text,
    // separate from the kLevelEXP that sets the bar's maximum.
    panel.silderValueText = &MakeText(hud, "SilderValueText", kCentre, {-150.0f, -60.0f}, {200.0f, 50.0f}, "0/30");
    // The three end points repeat the coordinates of the level text, the feed icon and the mood
    // image. Moving one of those means moving its marker too, or items will fly to the old spot.
    panel.heartEndPosition = &Point(hud, "HeartEndPosition", kCentre, {-470.0f, -60.0f});
    panel.feedEndPosition = &Point(hud, "FeedEndPosition", kCentre, {-470.0f, 40.0f});
    panel.moodEndPosition = &Point(hud, "MoodEndPosition", kCentre, {110.0f, 40.0f});
    engine::Button& box = MakeButton(hud, "RewardButton", kCentre, {330.0f, -60.0f}, {150.0f, 110.0f}, "Reward");
    // Child 0 is the caption that MakeButton created. The two effects below are added to the same
    // button later, so they do not take that index.
    box.object().child(0).AddComponent<engine::LocalizedText>("Cat/Reward");
    panel.rewardButton = &box;
    panel.rewardBox = box.object().GetComponent<engine::RectTransform>();
    // Both effects are children of the button and move with it. They ignore raycasts, so a tap on
    // them still reaches the button.
    engine::Image& light = MakeImage(box.object(), "LightFX", kCentre, {0.0f, 0.0f}, {180.0f, 140.0f}, "LightFX");
    light.raycastTarget = false;
    light.object().SetActive(false);
    panel.lightFX = &light.object();
    engine::Image& stars = MakeImage(box.object(), "StarFX", kCentre, {0.0f, 0.0f}, {180.0f, 140.0f}, "StarFX");
    stars.raycastTarget = false;
    stars.object().SetActive(false);
    panel.starFX = &stars.object();

    // The bubbles fly in a layer over the room, starting at its centre (where the cat is).
    engine::Object& items = engine::Object::Create("ItemParent", &root);
    AddRect(items, kCentre, {0.0f, 200.0f}, {10.0f, 10.0f});
    panel.itemParent = items.GetComponent<engine::RectTransform>();
    panel.itemToPosition = &Point(items, "ItemToPosition", kCentre, {0.0f, 0.0f});
    // Has the same anchor and position as ItemParent, so a local position means the same spot in
    // either one.
    engine::Object& pool = engine::Object::Create("ItemPoolParent", &root);
    AddRect(pool, kCentre, {0.0f, 200.0f}, {10.0f, 10.0f});
    pool.SetActive(false);
    panel.itemPoolParent = pool.GetComponent<engine::RectTransform>();
    engine::Button& bubbleButton = MakeButton(pool, "RewardBubbleItem", kCentre, {0.0f, 0.0f}, {130.0f, 130.0f});
    auto& bubble = bubbleButton.object().AddComponent<KeepCat::RewardBubbleItem>();
    bubble.button = &bubbleButton;
    bubble.iconImage = bubbleButton.object().GetComponent<engine::Image>();
    bubble.countText = &MakeText(bubbleButton.object(), "CountText", kCentre, {0.0f, 0.0f}, {120.0f, 60.0f}, "+0");
    // Switched off in addition to its pool, so a bubble must both leave the pool and be activated
    // before it shows.
    bubbleButton.object().SetActive(false);
    panel.itemObject = bubbleButton.object().GetComponent<engine::RectTransform>();

    // The reward sheet (off until the full box is tapped).
    engine::Image& sheet = MakeImage(root, "RewardGroup", kCentre, {0.0f, 0.0f}, {860.0f, 700.0f}, "RewardSheet");
    auto& sheetGroup = sheet.object().AddComponent<engine::CanvasGroup>();
    panel.rewardGroup = &sheetGroup;
    MakeTermText(sheet.object(), "TitleText", kCentre, {0.0f, 220.0f}, {780.0f, 110.0f}, "Cat/LevelUp");
    MakeText(sheet.object(), "GemsText", kCentre, {0.0f, 60.0f}, {300.0f, 90.0f}, "+10");
    // The two buttons sit 380 apart and are 330 wide, which leaves a gap of 50 between them.
    panel.rewardADButton = &MakeTermButton(sheet.object(), "RewardADButton", kCentre, {-190.0f, -200.0f},
                                           {330.0f, 120.0f}, "Cat/RewardVideo");
    panel.rewardCloseButton = &MakeTermButton(sheet.object(), "RewardCloseButton", kCentre, {190.0f, -200.0f},
                                              {330.0f, 120.0f}, "Collect");
    sheet.object().SetActive(false);
    return panel;
}

}  // namespace orvo
