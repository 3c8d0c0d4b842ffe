/*
 * Runs the house as a whole: it gathers the look cameras, starts the rooms, and measures unlocking
 * and furnishing progress by setting the template's room list against the player record. Init has
 * to come before the LookCamera calls, because they lower only the cameras it collected. Lookups
 * by room type take the first live match in `rooms`, while GetNextHouse relies on the order of
 * that list.
 */
#include "game/home/DecoratHousePrefab.h"

#include "engine/core/Object.h"
#include "game/core/data/DataManager.h"

namespace orvo {

void DecoratHousePrefab::OnCreated() { Init(); }

void DecoratHousePrefab::Init() {
    // Emptied first, so running Init again does not list the same cameras twice.
    lookCameras.clear();
    std::vector<engine::VirtualCamera*> cameras;
    object().GetComponentsInChildren(cameras, true);
    for (engine::VirtualCamera* camera : cameras) {
        camera->SetPriority(kIdlePriority);
        lookCameras.emplace_back(camera);
    }
    for (const auto& handle : rooms) {
        if (DecoratHouseRoom* room = handle.Get()) room->Init(*this);
    }
}

void DecoratHousePrefab::LookCamera() {
    for (const auto& handle : lookCameras) {
        if (engine::VirtualCamera* camera = handle.Get()) camera->SetPriority(kIdlePriority);
    }
}

void DecoratHousePrefab::LookCamera(engine::VirtualCamera& camera) {
    // Lowering the collected cameras first leaves the given one alone on top. A camera that is not
    // in `lookCameras` would be raised here but not lowered by a later call.
    LookCamera();
    camera.SetPriority(kLookPriority);
}

void DecoratHousePrefab::LookCamera(RoomType roomType, std::string_view decoKey) {
    LookCamera();
    const DecoratHouseRoom* room = GetDecoratHouseRoom(roomType);
    const IDecoratHouseRoomItem* item = room != nullptr ? room->FindItem(decoKey) : nullptr;
    if (item == nullptr) return;
    if (engine::VirtualCamera* camera = item->lookCamera.Get()) camera->SetPriority(kLookPriority);
}

void DecoratHousePrefab::Refresh(RoomType roomType, std::string_view decoKey, const std::string& value) {
    if (DecoratHouseRoom* room = GetDecoratHouseRoom(roomType)) room->Refresh(decoKey, value);
}

DecoratHouseRoom* DecoratHousePrefab::GetDecoratHouseRoom(RoomType roomType) const {
    for (const auto& handle : rooms) {
        DecoratHouseRoom* room = handle.Get();
        if (room != nullptr && room->roomType == roomType) return room;
    }
    return nullptr;
}

DecoratHouseRoom* DecoratHousePrefab::GetNextHouse(RoomType roomType) const {
    const PlayerData& player = DataManager::_playerData;
    // A room type without a record counts as locked, and the first record of a type decides.
    const auto unlocked = [&player](RoomType type) {
        for (const DecoratHouseData& record : player.decoratHouseDatas) {
            if (record.roomType == type) return record.isUnlock;
        }
        return false;
    };
    // Ends as the highest unlocked index, even across gaps: with rooms 0 and 2 unlocked it is 2.
    // With nothing unlocked it stays 0, so the first room is treated as the current one.
    std::size_t last = 0;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const DecoratHouseRoom* room = rooms[i].Get();
        if (room != nullptr && unlocked(room->roomType)) last = i;
    }
    // The size test catches an empty list, where `last` is 0. With three rooms of different types
    // and the first two unlocked, `last` is 1: the second room's type yields the third room, the
    // other types yield nullptr. Once the third is unlocked nothing follows it, so the answer is
    // nullptr for every type.
    if (last >= rooms.size() || rooms[last].Get() == nullptr || rooms[last]->roomType != roomType) return nullptr;
    return last + 1 < rooms.size() ? rooms[last + 1].Get() : nullptr;
}

bool DecoratHousePrefab::IsHouseComplete() const {
    const PlayerData& player = DataManager::_playerData;
    if (player.decoratHouseDatas.size() != rooms.size()) return false;
    for (const DecoratHouseData& record : player.decoratHouseDatas) {
        const DecoratHouseRoom* room = GetDecoratHouseRoom(record.roomType);
        // Only the number of furnished entries is compared with the number of slots; the keys and
        // chosen variants are not looked at.
        if (room == nullptr || static_cast<int>(record.houseItems.size()) != room->ItemCount()) return false;
    }
    return true;
}

void DecoratHousePrefab::SetPriceButton() {
    for (const auto& roomHandle : rooms) {
        const DecoratHouseRoom* room = roomHandle.Get();
        if (room == nullptr) continue;
        for (const auto& itemHandle : room->roomItems) {
            IDecoratHouseRoomItem* item = itemHandle.Get();
            // The two slot kinds keep differently typed variant lists, so the concrete type must
            // be found first. An empty handle gives a null `item`, which fails both casts and is
            // skipped.
            if (auto* active = dynamic_cast<DecoratHouseRoomItemActive*>(item)) {
                for (RoomItemDataActive& variant : active->roomItems) {
                    if (variant.price != 0) variant.price = price;
                }
            } else if (auto* material = dynamic_cast<DecoratHouseRoomItemMaterial*>(item)) {
                for (RoomItemDataMaterial& variant : material->roomItems) {
                    if (variant.price != 0) variant.price = price;
                }
            }
        }
    }
}

void DecoratHousePrefab::RemapReferences(const engine::CloneMap& map) {
    for (auto& room : rooms) room = map.Remap(room);
    for (auto& camera : lookCameras) camera = map.Remap(camera);
}

}  // namespace orvo
