#pragma once
// A lucky-spin reward drawn but not yet credited, kept in the saved player record.
//
// The wheel's reward is credited only when the player taps OK on the reward popup, seconds after the
// video paid for the spin. The draw is written here in the same save that spends the spin, so a game that
// dies while the wheel turns (or with the popup still up) loses neither: the popup's OK clears it in the
// save that credits the reward, and a record that still holds one at the next start is credited then
// (LuckSpin::SettlePendingSpin).
#include "game/economy/UIManagerData.h"

#include <string>

namespace orvo {

struct PendingLuckSpin {
    UIManagerData::RewardItemType rewardItemType = UIManagerData::RewardItemType::Star;
    int count = 0;
    std::string itemID;  // "Item" + the slot's index, the analytics item id

    template <class V>
    void Visit(V& v) {
        v("rewardItemType", rewardItemType);
        v("count", count);
        v("itemID", itemID);
    }
};

}  // namespace orvo
