/*
 * Connects one room's slots to the player record: Init fetches the record by room type and passes
 * it to each slot, and later changes reach a slot through its deco key. The record reference is
 * used only while Init runs and is not stored in the room.
 */
#include "game/home/DecoratHouseRoom.h"

#include "engine/core/Object.h"
#include "game/core/data/DataManager.h"
#include "game/home/DecoratHousePrefab.h"

namespace orvo {

void DecoratHouseRoom::Init(DecoratHousePrefab& house) {
    decoratHousePrefab = &house;
    // Every room of the house gets its record, appended in house order, the first time the scene is built.
    DecoratHouseData& record = DataManager::_playerData.GetDecoratHouse(roomType);
    for (const auto& handle : roomItems) {
        if (IDecoratHouseRoomItem* item = handle.Get()) item->Init(record, *this);
    }
}

IDecoratHouseRoomItem* DecoratHouseRoom::FindItem(std::string_view decoKey) const {
    for (const auto& handle : roomItems) {
        IDecoratHouseRoomItem* item = handle.Get();
        if (item != nullptr && item->GetDecoKey() == decoKey) return item;
    }
    return nullptr;
}

void DecoratHouseRoom::Refresh(std::string_view decoKey, const std::string& value) {
    // A key that matches no slot leaves the room as it is.
    if (IDecoratHouseRoomItem* item = FindItem(decoKey)) item->Refresh(value);
}

void DecoratHouseRoom::RemapReferences(const engine::CloneMap& map) {
    for (auto& item : roomItems) item = map.Remap(item);
    decoratHousePrefab = map.Remap(decoratHousePrefab);
}

}  // namespace orvo
