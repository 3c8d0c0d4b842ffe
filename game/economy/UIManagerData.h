#pragma once
// The reward list that travels with UIMessageName::RewardItems to the reward popup, which credits each
// row through the wallet and saves the records.
#include "game/core/ui/UIMessage.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace orvo::UIManagerData {

// Also indexes the sprite lists that show the currencies (same order).
enum class RewardItemType : int { Star = 0, Gem = 1, Cash = 2 };

// One reward; itemType and itemID are the analytics item type and id handed to the wallet.
struct RewardItemData {
    RewardItemType rewardItemType = RewardItemType::Star;
    int count = 0;
    float probValue = 0;  // only the weight of a lucky-spin slot
    std::string itemType;
    std::string itemID;

    RewardItemData() = default;
    RewardItemData(RewardItemType type, int amount, std::string analyticsType, std::string analyticsId)
        : rewardItemType(type), count(amount), itemType(std::move(analyticsType)), itemID(std::move(analyticsId)) {}
};

// The message payload.
class RewardItemsData : public IUiMessageData {
public:
    std::vector<RewardItemData> rewardItems;
    // Run by the popup's OK once these rows are credited, before the save that records them: a sender that
    // keeps what it owes in the records clears it here, so the credit and the clearing are saved together.
    std::function<void()> onCredited;

    void Add(RewardItemType type, int count, std::string itemType, std::string itemID) {
        rewardItems.emplace_back(type, count, std::move(itemType), std::move(itemID));
    }
};

}  // namespace orvo::UIManagerData
