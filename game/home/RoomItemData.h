#pragma once
// One variant of a house slot: what the furnishing panel lists and what the slot shows when chosen.
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Material.h"

#include <memory>
#include <string>

namespace orvo {

struct RoomItemData {
    // The variant's icon; its name is the variant id, the value saved for the slot.
    std::string sprite;
    // Part of the slot's default look while no variant is chosen.
    bool isBasics = false;
    // Never listed and never shown.
    bool isNotShow = false;
    // Stars; 0 is free.
    int price = 1;
};

// A variant that is a scene object switched on.
struct RoomItemDataActive : RoomItemData {
    engine::Handle<engine::Object> itemObject;
};

// A variant that is a material put on every mesh of the slot.
struct RoomItemDataMaterial : RoomItemData {
    std::shared_ptr<engine::Material> itemMaterial;
};

}  // namespace orvo
