/*
 * Implements the two kinds of slot, one switching scene objects and one painting meshes. Init
 * remembers the room, reads the saved variant id from the record and passes it to Refresh, which
 * previews also use, so saved and previewed looks take the same path. Refresh changes only what is
 * visible and never writes to the record. The base class holds what both kinds share: the deco
 * key, the variant lookup and access to the record.
 */
#include "game/home/DecoratHouseRoomItem.h"

#include "engine/core/Object.h"
#include "game/core/data/DataManager.h"
#include "game/home/DecoratHouseRoom.h"

namespace orvo {

// ---- IDecoratHouseRoomItem -------------------------------------------------------------------------

void IDecoratHouseRoomItem::Init(DecoratHouseData& data, DecoratHouseRoom& room) {
    // data() finds the record through this type, so before Init it would ask for the default room,
    // infrastructure.
    roomType_ = data.roomType;
    decoratHouseRoom = &room;
}

const std::string& IDecoratHouseRoomItem::GetDecoKey() const { return object().name(); }

const RoomItemData* IDecoratHouseRoomItem::GetDecoValue(const std::optional<std::string>& value) const {
    if (!value || value->empty()) return nullptr;
    for (const RoomItemData* item : GetItemData()) {
        // The first variant with this id decides: if it is hidden the result is nullptr, even when
        // a later one carries the same id.
        if (item->sprite == *value) return item->isNotShow ? nullptr : item;
    }
    return nullptr;
}

DecoratHouseData& IDecoratHouseRoomItem::data() const { return DataManager::_playerData.GetDecoratHouse(roomType_); }

void IDecoratHouseRoomItem::RemapReferences(const engine::CloneMap& map) {
    lookCamera = map.Remap(lookCamera);
    decoratHouseRoom = map.Remap(decoratHouseRoom);
}

// ---- objects switched on ---------------------------------------------------------------------------

void DecoratHouseRoomItemActive::Init(DecoratHouseData& data, DecoratHouseRoom& room) {
    IDecoratHouseRoomItem::Init(data, room);
    // A slot with nothing saved passes the empty name, which selects the basic look.
    Refresh(data.GetDecoValue(GetDecoKey()).value_or(std::string()));
}

// Goes through the whole list, so choosing one variant also switches the others off. With a basic
// variant "a" and another "b", the empty name shows "a", and "b" turns "a" off and "b" on. A name
// that is unknown or hidden switches off every object in the list, the basic ones included, while
// isShowObject still becomes true.
void DecoratHouseRoomItemActive::Refresh(const std::string& itemName) {
    isShowObject = !itemName.empty();
    for (const RoomItemDataActive& item : roomItems) {
        engine::Object* shown = item.itemObject.Get();
        if (shown == nullptr) continue;
        const bool show = itemName.empty() ? item.isBasics : (!item.isNotShow && item.sprite == itemName);
        shown->SetActive(show);
    }
}

// The pointers lead into `roomItems`, so they hold only until that vector is changed.
std::vector<const RoomItemData*> DecoratHouseRoomItemActive::GetItemData() const {
    std::vector<const RoomItemData*> items;
    items.reserve(roomItems.size());
    for (const RoomItemDataActive& item : roomItems) items.push_back(&item);
    return items;
}

// Reads the objects' own active flags rather than a remembered name. When several basic objects
// are on, the first in list order is reported.
std::string_view DecoratHouseRoomItemActive::ShownVariant() const {
    for (const RoomItemDataActive& item : roomItems) {
        if (item.itemObject && item.itemObject->activeSelf()) return item.sprite;
    }
    return {};
}

void DecoratHouseRoomItemActive::RemapReferences(const engine::CloneMap& map) {
    IDecoratHouseRoomItem::RemapReferences(map);
    for (RoomItemDataActive& item : roomItems) item.itemObject = map.Remap(item.itemObject);
}

// ---- a material on every mesh ----------------------------------------------------------------------

void DecoratHouseRoomItemMaterial::Init(DecoratHouseData& data, DecoratHouseRoom& room) {
    IDecoratHouseRoomItem::Init(data, room);
    // The renderers must be collected before the Refresh below, since Paint reaches only those in
    // this list. Clearing it keeps a repeated Init from adding them twice.
    meshRenderers.clear();
    if (const engine::Object* group = rendererGroup.Get()) {
        std::vector<engine::MeshRenderer*> found;
        group->GetComponentsInChildren(found, true);
        for (engine::MeshRenderer* renderer : found) meshRenderers.emplace_back(renderer);
    }
    Refresh(data.GetDecoValue(GetDecoKey()).value_or(std::string()));
}

void DecoratHouseRoomItemMaterial::Paint(const std::shared_ptr<engine::Material>& material) {
    // A variant without a material leaves the meshes with what they already have.
    if (!material) return;
    for (const engine::Handle<engine::MeshRenderer>& handle : meshRenderers) {
        if (engine::MeshRenderer* renderer = handle.Get()) renderer->SetSharedMaterial(material);
    }
}

void DecoratHouseRoomItemMaterial::Refresh(const std::string& itemName) {
    isShowObject = !itemName.empty();
    if (itemName.empty()) {
        // Every basic variant in list order: the last one stays.
        for (const RoomItemDataMaterial& item : roomItems) {
            // If no variant is basic, nothing is painted and the previous material stays.
            if (item.isBasics) Paint(item.itemMaterial);
        }
        return;
    }
    for (const RoomItemDataMaterial& item : roomItems) {
        if (item.sprite == itemName) {
            Paint(item.itemMaterial);
            return;
        }
    }
}

std::vector<const RoomItemData*> DecoratHouseRoomItemMaterial::GetItemData() const {
    std::vector<const RoomItemData*> items;
    items.reserve(roomItems.size());
    for (const RoomItemDataMaterial& item : roomItems) items.push_back(&item);
    return items;
}

std::string_view DecoratHouseRoomItemMaterial::ShownVariant() const {
    for (const auto& handle : meshRenderers) {
        const engine::MeshRenderer* renderer = handle.Get();
        // The first renderer with a material speaks for the slot, because Paint gives the same one
        // to all of them.
        if (renderer != nullptr && renderer->sharedMaterial()) return renderer->sharedMaterial()->name();
    }
    return {};
}

void DecoratHouseRoomItemMaterial::RemapReferences(const engine::CloneMap& map) {
    IDecoratHouseRoomItem::RemapReferences(map);
    rendererGroup = map.Remap(rendererGroup);
    for (auto& renderer : meshRenderers) renderer = map.Remap(renderer);
}

}  // namespace orvo
