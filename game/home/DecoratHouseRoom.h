#pragma once
// One room of the house: its icon in the furnishing panel, its type and its item slots in template
// order.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/home/DecoratHouseRoomItem.h"
#include "game/home/RoomType.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvo {

class DecoratHousePrefab;

class DecoratHouseRoom : public engine::Cloneable<DecoratHouseRoom, engine::Component> {
public:
    // ---- set by the template ------------------------------------------------------------------------
    std::string roomSprite;
    RoomType roomType = RoomType::infrastructure;
    std::vector<engine::Handle<IDecoratHouseRoomItem>> roomItems;

    // ---- set by Init --------------------------------------------------------------------------------
    engine::Handle<DecoratHousePrefab> decoratHousePrefab;

    // Takes the room's record (appending it when missing) and shows every slot's saved variant.
    void Init(DecoratHousePrefab& house);
    // The first slot named `decoKey` shows `value`.
    void Refresh(std::string_view decoKey, const std::string& value);
    // The first slot named `decoKey`, or nullptr.
    IDecoratHouseRoomItem* FindItem(std::string_view decoKey) const;
    int ItemCount() const { return static_cast<int>(roomItems.size()); }

    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace orvo
