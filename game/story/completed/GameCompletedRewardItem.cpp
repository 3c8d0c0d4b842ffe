/*
 * Keeps one reward count and writes it to a label, with the item active only for a non-zero count.
 * The multiplied figure goes to the label alone and is worked out from the stored count, so
 * repeated SetMultiple calls do not compound.
 */
#include "game/story/completed/GameCompletedRewardItem.h"

#include "engine/core/Object.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

namespace orvo {

void GameCompletedRewardItem::Show(int count) {
    currencyCount = count;
    if (engine::Text* text = countText.Get()) text->SetText(std::to_string(count));
    object().SetActive(count != 0);
}

int GameCompletedRewardItem::getCurrencyCount() const { return object().activeSelf() ? currencyCount : 0; }

void GameCompletedRewardItem::SetMultiple(int multiple) {
    // A template may offer a large count: the label saturates instead of overflowing.
    const std::int64_t shown = std::clamp<std::int64_t>(std::int64_t{multiple} * currencyCount, INT_MIN, INT_MAX);
    if (engine::Text* text = countText.Get()) text->SetText(std::to_string(shown));
}

}  // namespace orvo
