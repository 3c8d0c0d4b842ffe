/*
 * Builds the templates of the two ad overlays. Each function makes a stretched root, adds the
 * panel component with its layer and settings, then creates the visible parts and stores them in
 * the panel's fields. The roots carry no image, which leaves the rest of the screen free for
 * touches.
 */
#include "game/economy/templates/AdOverlaysTemplate.h"

#include "game/core/templates/TemplateKit.h"
#include "game/economy/ADBubblePanel.h"
#include "game/economy/AdCountDownPanel.h"

namespace orvo {

using namespace templates;

engine::Object& BuildADBubblePanelTemplate() {
    engine::Object& root = engine::Object::CreateTemplate("ADBubblePanel");
    AddStretchedRect(root);
    auto& panel = root.AddComponent<ADBubblePanel>();
    panel._sortingLayer = kAdOverlaysLayer;
    panel._orderInLayer = kADBubblePanelOrder;
    panel.moveSpeed = 2.0f;
    engine::Button& coin = MakeButton(root, "Btn_AdsCoin", {0.5f, 0.5f}, {0.0f, 0.0f}, {170.0f, 170.0f}, "+450");
    panel.btn_adsCoin = &coin;
    // A child of the coin button, so it moves along with it; as it is no raycast target, it does
    // not take the tap meant for the button.
    engine::Image& money = MakeImage(coin.object(), "MoneyImage", {0.5f, 0.5f}, {0.0f, 30.0f}, {90.0f, 90.0f}, "CashIcon");
    money.raycastTarget = false;
    panel.moneyImage = money.object().GetComponent<engine::RectTransform>();
    return root;
}

engine::Object& BuildAdCountDownPanelTemplate() {
    engine::Object& root = engine::Object::CreateTemplate("AdCountDownPanel");
    AddStretchedRect(root);
    auto& panel = root.AddComponent<AdCountDownPanel>();
    panel._sortingLayer = kAdOverlaysLayer;
    panel._orderInLayer = kAdCountDownPanelOrder;
    panel.maxCD = 90.0f;
    engine::Image& badge = MakeImage(root, "CountDownGroup", {0.0f, 0.7f}, {170.0f, 0.0f}, {320.0f, 150.0f}, "AdBreakBadge");
    badge.raycastTarget = false;
    panel.countDownGroup = badge.object().GetComponent<engine::RectTransform>();
    // Starts empty because the localised term supplies the text. The two lines are 70 apart and 60
    // high, which leaves 10 between them.
    MakeText(badge.object(), "TitleText", {0.5f, 0.5f}, {0.0f, 35.0f}, {300.0f, 60.0f}, "")
        .object()
        .AddComponent<engine::LocalizedText>("AdBreak/Title");
    // The initial text matches maxCD above, so change both together.
    panel.timeText = &MakeText(badge.object(), "TimeText", {0.5f, 0.5f}, {0.0f, -35.0f}, {300.0f, 60.0f}, "90s");
    return root;
}

}  // namespace orvo
