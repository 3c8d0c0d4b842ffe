#pragma once
// The house of the main scene, built from the house file (content/home/house.json, the resource
// "Datas/House"; content/README.md gives its format): the 3-D model with its rooms, slots, variants and
// look cameras, the cut-scene directors, the doors, and the DecoRoomController that runs them.
//
// ReadHouse checks the file and gives its description, or throws engine::ContentError naming the file
// and the fault (an unknown room type, a room without slots or without cut-scenes, two slots of one name
// in a room, a variant without a sprite, a cut-scene without its end signal). BuildHouse makes the
// objects under `parent` (a template or a live scene object).
#include "engine/assets/Resources.h"
#include "engine/core/Object.h"
#include "engine/storage/Json.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/home/RoomType.h"

#include <memory>
#include <string>
#include <vector>

namespace orvo {

struct HouseVariantDefinition {
    std::string sprite;
    bool isBasics = false;
    bool isNotShow = false;
    int price = 1;
    std::string material;  // material slots
};

struct HouseSlotDefinition {
    std::string name;
    bool isMaterial = false;
    bool isExternal = false;
    std::vector<std::string> meshes;  // material slots: the meshes that take the material
    std::vector<HouseVariantDefinition> variants;
};

struct HouseRoomDefinition {
    RoomType roomType = RoomType::infrastructure;
    std::string roomSprite;
    std::vector<std::string> timelines;  // [external, internal?] as content paths
    std::vector<HouseSlotDefinition> items;
};

struct HouseDefinition {
    int price = 1;
    std::string dialogue;     // the resource of the house's dialogue database ("" for none)
    std::string wideCamera;   // the camera that frames the whole house
    std::vector<std::string> doors;
    std::vector<HouseRoomDefinition> rooms;
    std::string decoEnd;      // the house-complete cut-scene
};

// The resource key of the house file.
inline const std::string kHouseResource = "Datas/House";

HouseDefinition ReadHouse(const engine::json::Json& content, const std::string& file);
// Reads kHouseResource and every cut-scene it names, so that a damaged file stops the start naming
// itself rather than leaving the main scene without its house; engine::ContentError as ReadHouse.
void CheckHouse();
// Reads kHouseResource with its cut-scenes and builds the house under `parent`; returns the house root.
engine::Object& BuildHouse(engine::Object& parent);
engine::Object& BuildHouse(engine::Object& parent, const HouseDefinition& house);

}  // namespace orvo
