/*
 * Reads the house from JSON into checked definitions and builds the live object tree from them.
 * ReadHouse checks the document through ReadSlot, ReadVariant and the small field readers, and the
 * first mistake they find ends it with a ContentError that names the file and the place.
 * BuildHouse repeats none of those checks and adds the rooms, slots, doors and cut-scene directors
 * under an inactive root, which goes live as the last step. CheckHouse runs the reading and the
 * cut-scene test without building the house.
 */
#include "game/home/templates/HouseTemplate.h"

#include "engine/assets/ContentError.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/dialogue/DialogueDatabase.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Transform.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/SignalReceiver.h"
#include "game/home/DecoRoomController.h"
#include "game/home/DecoratHousePrefab.h"
#include "game/home/DecoratHouseRoom.h"
#include "game/home/DecoratHouseRoomItem.h"
#include "game/home/OpenHouseDoor.h"
#include "game/story/AllTimelineController.h"

#include <set>

namespace orvo {
namespace {

using engine::json::Json;

constexpr const char* kMaterialShader = "House/Standard";

// Being [[noreturn]], it lets the code after a check rely on the condition, and ParseRoomType can
// end in a call to it without returning a value.
[[noreturn]] void Fail(const std::string& file, const std::string& what) { throw engine::ContentError(file, what); }

// A missing key and a null count alike: an error when required, otherwise an empty text. An empty
// text that is present passes even when required, so callers that need content test for it
// themselves, as ReadHouse does with "decoEnd".
std::string Text(const Json& object, const char* key, const std::string& file, const std::string& where,
                 bool required = true) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        if (required) Fail(file, where + ": \"" + key + "\" is missing");
        return {};
    }
    if (!found->is_string()) Fail(file, where + ": \"" + key + "\" must be a text");
    return found->get<std::string>();
}

// A missing key means false, but a null is an error here, unlike in Text.
bool Flag(const Json& object, const char* key, const std::string& file, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end()) return false;
    if (!found->is_boolean()) Fail(file, where + ": \"" + key + "\" must be true or false");
    return found->get<bool>();
}

// Returns a reference into the document, valid only while that document lives. A missing key is an
// error too, which is why ReadHouse asks for "doors" before it calls Texts.
const Json& List(const Json& object, const char* key, const std::string& file, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array()) Fail(file, where + ": \"" + key + "\" must be a list");
    return *found;
}

// An empty list is accepted and repeats are kept; callers that need at least one name check the
// size afterwards.
std::vector<std::string> Texts(const Json& object, const char* key, const std::string& file, const std::string& where) {
    std::vector<std::string> out;
    for (const Json& item : List(object, key, file, where)) {
        if (!item.is_string() || item.get<std::string>().empty()) Fail(file, where + ": \"" + key + "\" must hold names");
        out.push_back(item.get<std::string>());
    }
    return out;
}

// Walks the enum by value from 0 to foyer, so it depends on foyer having the highest value; a room
// type numbered above it would be rejected as unknown.
RoomType ParseRoomType(const std::string& name, const std::string& file, const std::string& where) {
    for (int i = 0; i <= static_cast<int>(RoomType::foyer); ++i) {
        if (RoomTypeName(static_cast<RoomType>(i)) == name) return static_cast<RoomType>(i);
    }
    Fail(file, where + ": \"" + name + "\" is no room type");
}

HouseVariantDefinition ReadVariant(const Json& content, bool isMaterial, const std::string& file, const std::string& where) {
    if (!content.is_object()) Fail(file, where + " must be an object");
    HouseVariantDefinition variant;
    variant.sprite = Text(content, "sprite", file, where);
    if (variant.sprite.empty()) Fail(file, where + ": the sprite names the variant and may not be empty");
    variant.isBasics = Flag(content, "isBasics", file, where);
    variant.isNotShow = Flag(content, "isNotShow", file, where);
    if (const auto price = content.find("price"); price != content.end()) {
        // The range is tested on the wide integer before the cast, so 3000000000 is refused
        // instead of being cut down to a wrong int. Both 0 and 1000000 are accepted, 2.5 is not,
        // and without the key the definition's own default stays.
        if (!price->is_number_integer() || price->get<long long>() < 0 || price->get<long long>() > 1000000) {
            Fail(file, where + ": \"price\" must be a whole number of stars from 0");
        }
        variant.price = static_cast<int>(price->get<long long>());
    }
    // Only material slots read this key; in an objects slot it is ignored, and the sprite also
    // names the variant's object and mesh there.
    if (isMaterial) {
        variant.material = Text(content, "material", file, where);
        if (variant.material.empty()) Fail(file, where + ": \"material\" may not be empty");
    }
    return variant;
}

HouseSlotDefinition ReadSlot(const Json& content, const std::string& file, const std::string& where) {
    if (!content.is_object()) Fail(file, where + " must be an object");
    HouseSlotDefinition slot;
    slot.name = Text(content, "name", file, where);
    if (slot.name.empty()) Fail(file, where + ": the slot's name may not be empty");
    // From here on messages carry the slot's name as well as its number, for example "room 1 slot
    // 2 (Sofa) variant 3".
    const std::string here = where + " (" + slot.name + ")";
    const std::string kind = Text(content, "kind", file, here);
    if (kind != "objects" && kind != "material") Fail(file, here + ": \"kind\" must be \"objects\" or \"material\"");
    slot.isMaterial = kind == "material";
    slot.isExternal = Flag(content, "isExternal", file, here);
    if (slot.isMaterial) {
        slot.meshes = Texts(content, "meshes", file, here);
        if (slot.meshes.empty()) Fail(file, here + ": a material slot needs at least one mesh");
    }
    const Json& variants = List(content, "variants", file, here);
    if (variants.empty()) Fail(file, here + ": a slot needs at least one variant");
    // insert reports false for a sprite already seen. The names are compared within one slot only,
    // so two slots may use the same sprite.
    std::set<std::string> ids;
    for (std::size_t i = 0; i < variants.size(); ++i) {
        slot.variants.push_back(ReadVariant(variants[i], slot.isMaterial, file, here + " variant " + std::to_string(i + 1)));
        if (!ids.insert(slot.variants.back().sprite).second) {
            Fail(file, here + ": two variants are named \"" + slot.variants.back().sprite + "\"");
        }
    }
    return slot;
}

engine::Object& Child(engine::Object& parent, const std::string& name) {
    engine::Object& object = engine::Object::Create(name, &parent);
    object.AddComponent<engine::Transform>();
    return object;
}

engine::VirtualCamera& Camera(engine::Object& parent, const std::string& name) {
    engine::Object& object = Child(parent, name);
    return object.AddComponent<engine::VirtualCamera>();
}

// One name serves twice, as the object's name and as the key of the mesh, so changing it also
// changes which geometry is looked up.
engine::MeshRenderer& Mesh(engine::Object& parent, const std::string& name) {
    engine::Object& object = Child(parent, name);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.sharedMesh = engine::Mesh::Named(name);
    return renderer;
}

// A cut-scene without the end signal is refused as soon as it is loaded. The error is filed under
// the house file, which holds the path, and gives the cut-scene's path in its text.
std::shared_ptr<const engine::TimelineAsset> LoadCutScene(const std::string& path, const std::string& file) {
    auto asset = std::make_shared<const engine::TimelineAsset>(engine::TimelineAsset::LoadFile(path));
    bool ends = false;
    for (const engine::TimelineSignal& signal : asset->signals) ends = ends || signal.method == DecoRoomController::kEndSignal;
    if (!ends) Fail(file, "the cut-scene " + path + " has no \"" + DecoRoomController::kEndSignal + "\" signal");
    return asset;
}

// An empty path leaves the director without an asset, as for "First entry"; any other path must
// pass LoadCutScene, so this can throw.
engine::PlayableDirector& Director(engine::Object& parent, const std::string& name, const std::string& path,
                                   const std::string& file) {
    engine::Object& object = engine::Object::Create(name, &parent);
    auto& director = object.AddComponent<engine::PlayableDirector>();
    if (!path.empty()) director.SetAsset(LoadCutScene(path, file));
    object.AddComponent<engine::SignalReceiver>();
    return director;
}

// Builds one slot in one of two ways. A material slot has one set of meshes and a material per
// variant: two meshes and three variants give two renderers and three entries in roomItems. An
// objects slot has one child per variant: three variants give three objects, each with its own
// mesh. Variants keep the file's order in roomItems.
void BuildSlot(engine::Object& roomObject, DecoratHouseRoom& room, const HouseSlotDefinition& definition) {
    engine::Object& slotObject = Child(roomObject, definition.name);
    engine::VirtualCamera& look = Camera(slotObject, "CM " + definition.name);
    IDecoratHouseRoomItem* slot = nullptr;
    if (definition.isMaterial) {
        auto& material = slotObject.AddComponent<DecoratHouseRoomItemMaterial>();
        engine::Object& group = Child(slotObject, "Meshes");
        for (const std::string& mesh : definition.meshes) Mesh(group, mesh);
        material.rendererGroup = &group;
        for (const HouseVariantDefinition& variant : definition.variants) {
            RoomItemDataMaterial item;
            item.sprite = variant.sprite;
            item.isBasics = variant.isBasics;
            item.isNotShow = variant.isNotShow;
            item.price = variant.price;
            item.itemMaterial = engine::MaterialLibrary::Main().GetOrCreate(variant.material, kMaterialShader);
            material.roomItems.push_back(std::move(item));
        }
        slot = &material;
    } else {
        auto& active = slotObject.AddComponent<DecoratHouseRoomItemActive>();
        for (const HouseVariantDefinition& variant : definition.variants) {
            engine::Object& shown = Child(slotObject, variant.sprite);
            Mesh(shown, variant.sprite + " Mesh");
            // Every variant starts hidden, the basic ones included; nothing here chooses one.
            shown.SetActive(false);
            RoomItemDataActive item;
            item.sprite = variant.sprite;
            item.isBasics = variant.isBasics;
            item.isNotShow = variant.isNotShow;
            item.price = variant.price;
            item.itemObject = &shown;
            active.roomItems.push_back(std::move(item));
        }
        slot = &active;
    }
    slot->lookCamera = &look;
    slot->isExternal = definition.isExternal;
    room.roomItems.emplace_back(slot);
}

}  // namespace

HouseDefinition ReadHouse(const Json& content, const std::string& file) {
    if (!content.is_object()) Fail(file, "the house must be an object");
    HouseDefinition house;
    if (const auto price = content.find("price"); price != content.end()) {
        if (!price->is_number_integer() || price->get<long long>() < 0 || price->get<long long>() > 1000000) {
            Fail(file, "\"price\" must be a whole number of stars from 0");
        }
        house.price = static_cast<int>(price->get<long long>());
    }
    house.dialogue = Text(content, "dialogue", file, "the house", false);
    house.wideCamera = Text(content, "wideCamera", file, "the house", false);
    // Doors may be left out, but a null counts as present and fails in Texts.
    if (content.contains("doors")) house.doors = Texts(content, "doors", file, "the house");
    house.decoEnd = Text(content, "decoEnd", file, "the house");
    if (house.decoEnd.empty()) Fail(file, "the house: \"decoEnd\" may not be empty");
    const Json& rooms = List(content, "rooms", file, "the house");
    if (rooms.empty()) Fail(file, "the house needs at least one room");
    // One room per type, because roomType is what ties a room to its cut-scenes: BuildHouse stores
    // it in DecoratHouseRoom and again in DecoRoomTimeline.
    std::set<RoomType> types;
    for (std::size_t r = 0; r < rooms.size(); ++r) {
        const Json& room = rooms[r];
        const std::string where = "room " + std::to_string(r + 1);
        if (!room.is_object()) Fail(file, where + " must be an object");
        HouseRoomDefinition definition;
        definition.roomType = ParseRoomType(Text(room, "roomType", file, where), file, where);
        if (!types.insert(definition.roomType).second) {
            Fail(file, where + ": the house has two rooms of type " + std::string(RoomTypeName(definition.roomType)));
        }
        definition.roomSprite = Text(room, "roomSprite", file, where, false);
        definition.timelines = Texts(room, "timelines", file, where);
        // The position in the list gives the meaning, so a room with a single cut-scene has an
        // external one and no internal one.
        if (definition.timelines.empty() || definition.timelines.size() > 2) {
            Fail(file, where + ": a room has one or two cut-scenes (external, then internal)");
        }
        const Json& items = List(room, "items", file, where);
        if (items.empty()) Fail(file, where + ": a room needs at least one slot");
        // Made anew for each room, so slot names must differ within a room but may recur in
        // another.
        std::set<std::string> names;
        for (std::size_t i = 0; i < items.size(); ++i) {
            definition.items.push_back(ReadSlot(items[i], file, where + " slot " + std::to_string(i + 1)));
            if (!names.insert(definition.items.back().name).second) {
                Fail(file, where + ": two slots are named \"" + definition.items.back().name + "\"");
            }
        }
        house.rooms.push_back(std::move(definition));
    }
    return house;
}

engine::Object& BuildHouse(engine::Object& parent, const HouseDefinition& house) {
    const std::string file = engine::Resources::FileOf(kHouseResource);
    engine::Object& root = engine::Object::Create("House", &parent);
    root.AddComponent<engine::Transform>();
    // Inactive while it is put together: the house initialises its rooms when it first goes live.
    root.SetActive(false);
    auto& controller = root.AddComponent<DecoRoomController>();
    root.AddComponent<AllTimelineController>();
    if (!house.dialogue.empty()) {
        controller.dialogueDatabase = std::make_shared<const engine::DialogueDatabase>(
            engine::Resources::Load<engine::DialogueDatabase>(house.dialogue));
    }

    engine::Object& model = Child(root, "House Model");
    if (!house.wideCamera.empty()) Camera(model, house.wideCamera);
    auto& doors = root.AddComponent<OpenHouseDoor>();
    for (const std::string& name : house.doors) {
        engine::Object& door = Child(model, name);
        auto* transform = door.GetComponent<engine::Transform>();
        transform->SetLocalEulerAngles({0.0f, -90.0f, 0.0f});  // closed until a cut-scene opens it
        doors.doors.emplace_back(transform);
    }
    std::vector<engine::Handle<DecoratHouseRoom>> rooms;
    for (const HouseRoomDefinition& definition : house.rooms) {
        engine::Object& roomObject = Child(model, "Room " + std::string(RoomTypeName(definition.roomType)));
        auto& room = roomObject.AddComponent<DecoratHouseRoom>();
        room.roomType = definition.roomType;
        room.roomSprite = definition.roomSprite;
        for (const HouseSlotDefinition& slot : definition.items) BuildSlot(roomObject, room, slot);
        rooms.emplace_back(&room);
    }
    // Added to the model after its rooms exist, so it gets the finished list, in the order of the
    // file.
    auto& prefab = model.AddComponent<DecoratHousePrefab>();
    prefab.rooms = std::move(rooms);
    prefab.price = house.price;
    controller.decoratHouse = &prefab;

    engine::Object& scenes = engine::Object::Create("Cut-scenes", &root);
    // A second pass over the rooms keeps the cut-scenes apart from the model, under an object of
    // their own. A room with two timelines gets two directors, the first with a name ending in "
    // external", the second in " internal".
    for (const HouseRoomDefinition& definition : house.rooms) {
        DecoRoomTimeline timeline;
        timeline.roomType = definition.roomType;
        const std::string name(RoomTypeName(definition.roomType));
        for (std::size_t i = 0; i < definition.timelines.size(); ++i) {
            timeline.playableDirectors.emplace_back(
                &Director(scenes, name + (i == 0 ? " external" : " internal"), definition.timelines[i], file));
        }
        controller.scenePrefabs.push_back(std::move(timeline));
    }
    controller.decoEnd = &Director(scenes, "House complete", house.decoEnd, file);
    controller.firstEntry = &Director(scenes, "First entry", {}, file);
    // Must stay last: going live starts the initialisation, which needs the rooms, the cut-scenes
    // and the controller's fields already in place.
    root.SetActive(true);
    return root;
}

// Lets a mistake in the house file show up without building the house: the same reader and the
// same cut-scene test run, their results are dropped, and a failure reaches the caller as an
// exception.
void CheckHouse() {
    engine::ResourceFile file(engine::Resources::Root(), engine::Resources::FileOf(kHouseResource));
    const HouseDefinition house = ReadHouse(file.ReadJson(file.Name()), file.Name());
    for (const HouseRoomDefinition& room : house.rooms) {
        for (const std::string& path : room.timelines) LoadCutScene(path, file.Name());
    }
    LoadCutScene(house.decoEnd, file.Name());
}

// The document is read and checked in full before the other BuildHouse creates its first object,
// so a mistake found by ReadHouse adds nothing to parent.
engine::Object& BuildHouse(engine::Object& parent) {
    engine::ResourceFile file(engine::Resources::Root(), engine::Resources::FileOf(kHouseResource));
    return BuildHouse(parent, ReadHouse(file.ReadJson(file.Name()), file.Name()));
}

}  // namespace orvo
