#pragma once
// The lucky wheel inside the shop: after a rewarded video ("LuckSpin") the wheel turns for
// ShopPanel::luckSpinTime seconds and stops on a slot drawn before it started turning, by weight; the
// slot's reward then shows in the reward popup, whose OK credits it. Eight spins a local day, on the
// shop's daily rule (TimeDataType::LuckSpinAdDays). While the wheel turns the shop's isClick is set:
// the exchanges and the close button do nothing.
//
// The shop declares two seams that the game's assembly points here:
//     ShopPanel::luckSpinButtonHandler = LuckSpin::LuckSpinButton;
//     ShopPanel::prepareLuckSpin = LuckSpin::Prepare;
//
// Never lost: the draw is saved with the spent spin the moment the video pays
// (PlayerData::pendingLuckSpin), the popup's OK clears it in the save that credits it, and
// SettlePendingSpin credits one that a dead run left behind. Main thread only.
#include "game/economy/UIManagerData.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace orvo {

class ShopPanel;

// One slot of the wheel: its reward and weight, shown as an icon and a number.
class LuckSpinItem : public engine::Cloneable<LuckSpinItem, engine::Behaviour> {
public:
    // ---- set by the template ------------------------------------------------------------------------
    engine::Handle<engine::Text> countText;
    engine::Handle<engine::Image> currencyImage;
    UIManagerData::RewardItemData itemData;  // rewardItemType, count and the weight probValue
    engine::Handle<ShopPanel> shopPanel;

    void Init(ShopPanel& shop);
    void SetItemData(const UIManagerData::RewardItemData& data) { itemData = data; }
    // The count in decimal and the currency's icon from the shop's currencySprite.
    void Show();

    void RemapReferences(const engine::CloneMap& map) override;
};

class LuckSpin {
public:
    static constexpr int kDayCount = 8;
    static constexpr float kSlotDegrees = 45.0f;
    static constexpr float kEndPauseSeconds = 0.3f;  // between the wheel's stop and the reward popup
    // A weight counts at most this many draw entries, so a damaged weight cannot overflow the total.
    static constexpr int kMaxEntries = 1000000;

    // ---- the shop's seams ---------------------------------------------------------------------------
    // From the shop's Show: the wheel back at angle 0 and every slot shown (the limit is refreshed by the
    // shop just before).
    static void Prepare(ShopPanel& shop);
    // The spin button: the toast "Max Look AD Count" when no spin is left today, else the video, and on
    // its payout the spin.
    static void LuckSpinButton(ShopPanel& shop);

    // ---- the draw -----------------------------------------------------------------------------------
    // The draw entries a weight gives: one for every whole k >= 0 below probValue * 10 in single
    // precision, so ceil(10 * w) for a positive weight and none otherwise.
    static int EntryCount(float probValue);
    // The weighted draw over the shop's slots: a slot's chance is its entries over all entries. -1 when
    // no slot has an entry (nothing can be drawn).
    static int GetItemIndex(const ShopPanel& shop, engine::Random& random = engine::Random::Main());
    // The absolute z angle the wheel stops at for slot `index`: the slot under the pointer after
    // `rotateCount` + 1 backward turns.
    static float FinalAngle(int index, int rotateCount);

    // ---- what a dead run left -----------------------------------------------------------------------
    // Credits a drawn reward that was never collected (straight into the record, as the wallet is not up
    // at start), tells the player, clears it and saves. False when nothing was owed.
    static bool SettlePendingSpin();

private:
    static void Spin(const engine::Handle<ShopPanel>& shop);
    static void EndStep(const engine::Handle<ShopPanel>& shop, const UIManagerData::RewardItemData& reward, int index);
};

}  // namespace orvo
