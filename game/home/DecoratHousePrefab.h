#pragma once
// The house model of the main scene: its rooms in unlock order and every look camera under it.
//
// When the house is created it sets every look camera to priority 10 and initialises its rooms in list
// order, so each room gets its record in the player record and every slot shows its saved variant.
// Looking at a slot raises that slot's camera to 99 and every other look camera to 10.
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/home/DecoratHouseRoom.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvo {

class DecoratHousePrefab : public engine::Cloneable<DecoratHousePrefab, engine::Component> {
public:
    static constexpr int kIdlePriority = 10;
    static constexpr int kLookPriority = 99;

    // ---- set by the template ------------------------------------------------------------------------
    std::vector<engine::Handle<DecoratHouseRoom>> rooms;  // the unlock order
    int price = 1;  // what SetPriceButton writes into every priced variant

    // ---- collected when the house is created ----------------------------------------------------------
    std::vector<engine::Handle<engine::VirtualCamera>> lookCameras;

    // Every look camera to 10, the camera of the slot `decoKey` of that room to 99 (no match: all 10).
    void LookCamera(RoomType roomType, std::string_view decoKey);
    void LookCamera();
    void LookCamera(engine::VirtualCamera& camera);
    // The slot `decoKey` of the first room of that type shows `value` (a preview or the saved one).
    void Refresh(RoomType roomType, std::string_view decoKey, const std::string& value);
    DecoratHouseRoom* GetDecoratHouseRoom(RoomType roomType) const;
    // The room that unlocks after `roomType`: only the last unlocked room has one.
    DecoratHouseRoom* GetNextHouse(RoomType roomType) const;
    // Every slot furnished in every room, judged by the counts of the records.
    bool IsHouseComplete() const;
    // Maintenance: every variant whose price is not 0 gets the house's price.
    void SetPriceButton();

    // Collects the cameras and initialises the rooms (also called by OnCreated).
    void Init();

    void OnCreated() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace orvo
