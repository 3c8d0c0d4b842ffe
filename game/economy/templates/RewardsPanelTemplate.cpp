/*
 * Builds the modal reward popup and gives its RewardsPanel component the objects it works with:
 * the icon names, the two row containers, a pattern row and the OK button. Rows live in one of two
 * parents, a visible strip on the board and an inactive pool on the root, so a row's parent
 * decides whether it is seen.
 */
#include "game/economy/templates/RewardsPanelTemplate.h"

#include "engine/ui/LocalizedText.h"
#include "game/core/templates/TemplateKit.h"
#include "game/economy/RewardsPanel.h"

namespace orvo {

using namespace templates;

engine::Object& BuildRewardsPanelTemplate() {
    engine::Object& root = engine::Object::CreateTemplate("RewardsPanel");
    AddStretchedRect(root);
    // The dimmed background takes every tap that misses the OK button: the popup is modal.
    auto& dim = root.AddComponent<engine::Image>();
    dim.SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    auto& panel = root.AddComponent<RewardsPanel>();
    panel._sortingLayer = kRewardsPanelLayer;
    panel._orderInLayer = kRewardsPanelOrder;
    panel.rewardSprites = {"StarIcon", "GemIcon", "CashIcon"};  // by RewardItemType: Star, Gem, Cash

    const engine::Vec2 centre{0.5f, 0.5f};
    engine::Image& board = MakeImage(root, "Board", centre, {0.0f, 0.0f}, {900.0f, 800.0f}, "RewardsBoard");
    // Taps on the board fall through to the dimmed root image, so they still stay within the
    // popup.
    board.raycastTarget = false;
    engine::Object& boardObject = board.object();
    engine::Text& title = MakeText(boardObject, "TitleText", centre, {0.0f, 280.0f}, {800.0f, 120.0f}, "");
    title.object().AddComponent<engine::LocalizedText>("Rewards");

    engine::Object& showPools = engine::Object::Create("ShowPools", &boardObject);
    // The strip is 840 wide and a row 240, so three rows take 720, while a fourth would need 960.
    AddRect(showPools, centre, {0.0f, 40.0f}, {840.0f, 260.0f});
    panel.showPools = &showPools;

    // Idle rows wait in an inactive pool, out of sight and out of the screen's texts.
    engine::Object& hidePools = engine::Object::Create("HidePools", &root);
    AddStretchedRect(hidePools);
    hidePools.SetActive(false);
    panel.hidePools = &hidePools;

    // The row itself stays active and is hidden by its inactive parent alone. Placed under
    // ShowPools, it appears without a SetActive call of its own.
    engine::Object& row = engine::Object::Create("RewardItem", &hidePools);
    AddRect(row, centre, {0.0f, 0.0f}, {240.0f, 240.0f});
    auto& item = row.AddComponent<RewardItem>();
    engine::Image& icon = MakeImage(row, "RewardImage", centre, {0.0f, 30.0f}, {150.0f, 150.0f}, "StarIcon");
    icon.raycastTarget = false;
    item.rewardImage = &icon;
    item.rewardText = &MakeText(row, "RewardText", centre, {0.0f, -90.0f}, {220.0f, 70.0f}, "0");
    panel.itemObject = &row;

    engine::Button& ok = MakeButton(boardObject, "OkButton", centre, {0.0f, -280.0f}, {400.0f, 130.0f}, " ");
    ok.object().child(0).AddComponent<engine::LocalizedText>("OK");
    panel.okButton = &ok;
    return root;
}

}  // namespace orvo
