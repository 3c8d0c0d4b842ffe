#pragma once
// The item slots of a house room. A slot's object name is its deco key (the key of its entry in the
// room's DecoratHouseData.houseItems); it shows one of its variants: scene objects switched on
// (DecoratHouseRoomItemActive) or one material on all of its meshes (DecoratHouseRoomItemMaterial).
//
// A slot does not hold the room record itself: the player record's list of rooms grows while the game
// runs, so the record is looked up by room type each time it is needed.
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/data/DecoratHouseData.h"
#include "game/home/RoomItemData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvo {

class DecoratHouseRoom;

class IDecoratHouseRoomItem : public engine::Component {
public:
    // ---- set by the template ------------------------------------------------------------------------
    engine::Handle<engine::VirtualCamera> lookCamera;  // frames this slot
    bool isExternal = false;  // first stage of the room: furnished before the internal slots

    // ---- set by Init --------------------------------------------------------------------------------
    engine::Handle<DecoratHouseRoom> decoratHouseRoom;
    // The last Refresh had a non-empty name.
    bool isShowObject = false;

    // Stores the room and shows the saved variant at once.
    virtual void Init(DecoratHouseData& data, DecoratHouseRoom& room);
    // Shows the variant named `itemName`; the empty name shows the basic look.
    virtual void Refresh(const std::string& itemName) = 0;
    // The variant records, hidden ones included, in template order.
    virtual std::vector<const RoomItemData*> GetItemData() const = 0;

    const std::string& GetDecoKey() const;
    // The listed variant whose id is `value`; none for an empty value, an unknown id or a hidden variant.
    const RoomItemData* GetDecoValue(const std::optional<std::string>& value) const;
    // The room record of this slot's room (appended when missing).
    DecoratHouseData& data() const;
    // What the house shows in this slot now (a preview included): the variant whose object is on, or the
    // material on its meshes; empty for nothing.
    virtual std::string_view ShownVariant() const = 0;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    RoomType roomType_ = RoomType::infrastructure;
};

class DecoratHouseRoomItemActive : public engine::Cloneable<DecoratHouseRoomItemActive, IDecoratHouseRoomItem> {
public:
    std::vector<RoomItemDataActive> roomItems;

    void Init(DecoratHouseData& data, DecoratHouseRoom& room) override;
    void Refresh(const std::string& itemName) override;
    std::vector<const RoomItemData*> GetItemData() const override;
    std::string_view ShownVariant() const override;
    void RemapReferences(const engine::CloneMap& map) override;
};

class DecoratHouseRoomItemMaterial : public engine::Cloneable<DecoratHouseRoomItemMaterial, IDecoratHouseRoomItem> {
public:
    engine::Handle<engine::Object> rendererGroup;
    std::vector<RoomItemDataMaterial> roomItems;
    // Every mesh renderer under rendererGroup, collected by Init.
    std::vector<engine::Handle<engine::MeshRenderer>> meshRenderers;

    void Init(DecoratHouseData& data, DecoratHouseRoom& room) override;
    void Refresh(const std::string& itemName) override;
    std::vector<const RoomItemData*> GetItemData() const override;
    std::string_view ShownVariant() const override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Paint(const std::shared_ptr<engine::Material>& material);
};

}  // namespace orvo
