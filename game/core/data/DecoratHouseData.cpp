/*
 * Reads and changes the chosen variants of one room by a linear search in which the first match
 * counts; the setter appends only when no item has the key.
 */
#include "game/core/data/DecoratHouseData.h"

#include <algorithm>

namespace orvo {

std::optional<std::string> DecoratHouseData::GetDecoValue(const std::string& decoKey) const {
    auto it = std::find_if(houseItems.begin(), houseItems.end(),
                           [&](const DecoratHouseItemData& item) { return item.key == decoKey; });
    // An empty optional keeps an unfurnished slot apart from an item whose value is the empty
    // text.
    if (it == houseItems.end()) return std::nullopt;
    return it->value;
}

void DecoratHouseData::SetDecoValue(const std::string& decoKey, const std::string& decoValue) {
    auto it = std::find_if(houseItems.begin(), houseItems.end(),
                           [&](const DecoratHouseItemData& item) { return item.key == decoKey; });
    if (it == houseItems.end()) {
        houseItems.emplace_back(decoKey, decoValue);
    } else {
        it->value = decoValue;
    }
}

}  // namespace orvo
