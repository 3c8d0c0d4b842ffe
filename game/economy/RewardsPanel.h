#pragma once
// The reward popup: a modal list of currency rewards, one icon-and-number row each, credited through
// the wallet when the player taps OK. While it is shown the game is paused (PauseCaller::Rewards).
//
// A sender opens the panel and sends the list on the UI message bus:
//     UIManager::Open(PanelName::RewardsPanel);
//     UIManagerData::RewardItemsData data;
//     data.Add(UIManagerData::RewardItemType::Gem, 2, "Spin", "Item3");
//     UIMessage::Invoke(UIMessageName::RewardItems, &data);
// The start-up preloads the panel hidden, so it listens before any list is sent. OK credits each row
// (its burst starts at the row), saves the records and closes the popup. A list that arrives before OK
// adds its rows below the ones shown, and OK credits every row shown. Rows are pooled for the run.
// Main thread only.
#include "game/core/ui/UIBase.h"
#include "game/core/ui/UIMessage.h"
#include "game/economy/UIManagerData.h"

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvo {

// One row: the currency's icon and the amount.
class RewardItem : public engine::Cloneable<RewardItem, engine::Behaviour> {
public:
    // ---- set by the template ------------------------------------------------------------------------
    engine::Handle<engine::Image> rewardImage;
    engine::Handle<engine::Text> rewardText;

    // The icon's sprite and the amount in decimal.
    void Init(const std::string& sprite, int count);

    void RemapReferences(const engine::CloneMap& map) override;
};

class RewardsPanel : public engine::Cloneable<RewardsPanel, UIBase> {
public:
    // Space between two rows on show.
    static constexpr float kRowSpacing = 20.0f;

    // ---- set by the template ------------------------------------------------------------------------
    engine::Handle<engine::Object> itemObject;  // the row template, also the first row
    engine::Handle<engine::Object> showPools;   // rows on show (a layout)
    engine::Handle<engine::Object> hidePools;   // idle rows, out of sight
    std::vector<std::string> rewardSprites;     // icons by RewardItemType: Star, Gem, Cash
    engine::Handle<engine::Button> okButton;    // bound to OkButton at Init

    // ---- state --------------------------------------------------------------------------------------
    std::deque<engine::Handle<RewardItem>> rewardItems;              // idle rows
    std::optional<UIManagerData::RewardItemsData> itemsData;        // the rewards on show, row by row
    std::vector<engine::Handle<RewardItem>> showRewardItems;        // the rows on show, in list order
    std::vector<std::function<void()>> creditedCallbacks;          // the lists' onCredited, for OK

    // ---- the panel cycle ----------------------------------------------------------------------------
    // Pools the template's row, listens to UIMessageName::RewardItems and binds the OK button.
    void Init() override;
    // Base Show, then the game paused under Rewards.
    void Show() override;
    // Base Hide, then the Rewards pause lifted.
    void Hide() override;

    // ---- the list -----------------------------------------------------------------------------------
    // The RewardItems handler: one row per reward, in list order. A payload of another type shows
    // nothing.
    void CreateRewardItems(const IUiMessageData* data);
    // Credits every row shown through the wallet, runs the lists' onCredited, pools the rows, saves the
    // records and closes.
    void OkButton();

    void RemapReferences(const engine::CloneMap& map) override;
    void OnDestroyed() override;

private:
    // An idle row moved under showPools, or a new copy of the row template there; nullptr without one.
    RewardItem* TakeRow();
    const std::string& SpriteOf(UIManagerData::RewardItemType type) const;
    // Lines the rows on show up side by side, centred in showPools (the platform has no layout group).
    void LayoutRows();

    bool listening_ = false;
};

}  // namespace orvo
