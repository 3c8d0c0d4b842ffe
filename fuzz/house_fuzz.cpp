// Bytes as the house file (resource "Datas/House", home/house.json): the reader either gives a house
// the builder can put together (rooms of known types, each with one or two cut-scenes and at least one
// slot, unique slot names and variant ids, prices from 0) or refuses the file with engine::ContentError.
// Anything else escaping is a fault.
#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "game/home/templates/HouseTemplate.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    try {
        const orvo::HouseDefinition house = orvo::ReadHouse(engine::Resources::ParseText(text, "house.json"), "house.json");
        if (house.rooms.empty() || house.decoEnd.empty() || house.price < 0) std::abort();
        std::set<orvo::RoomType> types;
        for (const orvo::HouseRoomDefinition& room : house.rooms) {
            if (!types.insert(room.roomType).second) std::abort();
            if (room.items.empty() || room.timelines.empty() || room.timelines.size() > 2) std::abort();
            std::set<std::string> names;
            for (const orvo::HouseSlotDefinition& slot : room.items) {
                if (slot.name.empty() || !names.insert(slot.name).second || slot.variants.empty()) std::abort();
                if (slot.isMaterial && slot.meshes.empty()) std::abort();
                for (const orvo::HouseVariantDefinition& variant : slot.variants) {
                    if (variant.sprite.empty() || variant.price < 0) std::abort();
                    if (slot.isMaterial && variant.material.empty()) std::abort();
                }
            }
        }
    } catch (const engine::ContentError&) {
        // Refused with the file and the fault.
    }
    return 0;
}
