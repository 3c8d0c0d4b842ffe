#pragma once
// One room of the house inside the player record: its unlock and reward flags and the variant chosen
// for each of its item slots.
#include "game/home/RoomType.h"

#include <optional>
#include <string>
#include <vector>

namespace orvo {

struct DecoratHouseItemData {
    std::string key;    // the item slot
    std::string value;  // the variant chosen for it

    DecoratHouseItemData() = default;
    DecoratHouseItemData(std::string decoKey, std::string decoValue)
        : key(std::move(decoKey)), value(std::move(decoValue)) {}

    template <class V>
    void Visit(V& v) {
        v("key", key);
        v("value", value);
    }
};

struct DecoratHouseData {
    RoomType roomType = RoomType::infrastructure;
    bool isUnlock = false;
    bool isGainRewards = false;
    std::vector<DecoratHouseItemData> houseItems;
    bool isExternal = false;
    bool isInternal = false;

    DecoratHouseData() = default;
    explicit DecoratHouseData(RoomType type) : roomType(type) {}

    // The variant of the first item with this key; none when the slot is not furnished.
    std::optional<std::string> GetDecoValue(const std::string& decoKey) const;
    // Replaces the first item's variant in place, or appends a new item.
    void SetDecoValue(const std::string& decoKey, const std::string& decoValue);

    template <class V>
    void Visit(V& v) {
        v("roomType", roomType);
        v("isUnlock", isUnlock);
        v("isGainRewards", isGainRewards);
        v("houseItems", houseItems);
        v("isExternal", isExternal);
        v("isInternal", isInternal);
    }
};

}  // namespace orvo
