#pragma once
// Layer 3 of the furnishing panel: the variants of one slot. Picking a variant previews it on the
// house; the price button (or the free button) pays its stars, saves it as the slot's value and goes
// back to the slot list; back puts the saved variant back and asks the house for the due cut-scene.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/home/DecoLayerPanelBase.h"
#include "game/home/RoomItemData.h"

#include <deque>
#include <string>

namespace orvo {

class DecoLayer_3;
class IDecoratHouseRoomItem;

class DecoLayer_3_Item : public engine::Cloneable<DecoLayer_3_Item, engine::Component> {
public:
    engine::Handle<engine::Image> iconImage;
    engine::Handle<engine::Text> nameText;   // the variant id
    engine::Handle<engine::Text> priceText;  // its price, or free
    engine::Handle<DecoLayer_3> decoLayer_3;
    const RoomItemData* data = nullptr;  // owned by the slot, which outlives the entry's listing
    int index = 0;  // in the slot's variant array, hidden variants included

    void Init(DecoLayer_3& layer, const RoomItemData& variant, int position);
    void SelectButton();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool bound_ = false;
};

class DecoLayer_3 : public engine::Cloneable<DecoLayer_3, DecoLayerPanelBase> {
public:
    engine::Handle<engine::Object> contentParent;
    engine::Handle<engine::Object> itemObject;
    engine::Handle<engine::Button> backButto;
    engine::Handle<engine::Button> starButton;    // the price
    engine::Handle<engine::Button> selectButton;  // a free variant
    engine::Handle<engine::Text> starCountText;
    engine::Handle<engine::RectTransform> selectImageObject;  // the selection marker
    std::vector<engine::Handle<DecoLayer_3_Item>> items;
    engine::Handle<engine::Object> backButton;  // the back button's object
    RoomType roomType = RoomType::infrastructure;
    std::string decoKey;
    int selectIndex = 0;
    const RoomItemData* selectData = nullptr;
    engine::Handle<IDecoratHouseRoomItem> roomItem;
    std::deque<engine::Handle<DecoLayer_3_Item>> itemPools;

    void Init(DecoRoomPanel& panel) override;
    void Open() override;
    void Close(DecoLayerPanelBase* next) override;
    void ContentMoveTo() override;

    void OpenRefresh(RoomType type, const std::string& key, IDecoratHouseRoomItem& slot);
    void SelectDecoItem(DecoLayer_3_Item& entry, const RoomItemData& variant, int index);
    void StarButton();
    void BackButton();
    // The room type's name, "_" and the first digits of the slot's name ("livingRoom_2" for "sofa2").
    std::string GetItemID() const;
    // Puts the saved variant back over any preview.
    void RestoreSaved();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    DecoLayer_3_Item* CreateItem(const RoomItemData& variant, int index);
    void ClearLayerItems();
};

}  // namespace orvo
