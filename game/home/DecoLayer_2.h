#pragma once
// Layer 2 of the furnishing panel: the slots of one room. An internal slot stays locked until every
// external slot of its room is furnished; the deco button goes to the next empty slot; back returns to
// the room list and asks the house for the cut-scene that is due.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/home/DecoLayerPanelBase.h"

#include <deque>
#include <string>

namespace orvo {

class DecoLayer_2;
class IDecoratHouseRoomItem;
struct DecoratHouseData;

class DecoLayer_2_Item : public engine::Cloneable<DecoLayer_2_Item, engine::Component> {
public:
    engine::Handle<engine::Image> iconImage;
    engine::Handle<engine::Object> plusObject;  // the empty-slot look
    engine::Handle<engine::Object> lockObject;
    engine::Handle<engine::Text> nameText;      // the slot's name (what the terminal reads)
    engine::Handle<DecoLayer_2> decoLayer_2;
    engine::Handle<IDecoratHouseRoomItem> roomItem;
    std::string decoKey;
    bool isLock = false;
    bool isShow = false;

    void Init(DecoLayer_2& layer, IDecoratHouseRoomItem& slot);
    void Refresh();
    void SelectButton();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool bound_ = false;
};

class DecoLayer_2 : public engine::Cloneable<DecoLayer_2, DecoLayerPanelBase> {
public:
    engine::Handle<engine::Object> contentParent;
    engine::Handle<engine::Object> itemObject;
    engine::Handle<engine::Button> backButto;
    engine::Handle<engine::Button> decoButton;  // the next empty slot
    std::vector<engine::Handle<DecoLayer_2_Item>> items;
    RoomType roomType = RoomType::infrastructure;
    engine::Handle<DecoratHouseRoom> room;
    std::deque<engine::Handle<DecoLayer_2_Item>> itemPools;

    void Init(DecoRoomPanel& panel) override;
    void OpenRefresh(RoomType type);
    void Refresh() override;
    void OpenEnd() override;
    void ContentMoveTo() override;

    void DecoButton();
    void SelectDecoItem(const std::string& decoKey, IDecoratHouseRoomItem& slot);
    void BackButton();
    // What the back button does, also while the layer is not up (a reward claimed from the variant list).
    void Back();
    void ClearLayerItems();
    bool GetLock(const std::string& decoKey, const DecoratHouseData& record) const;

    void RemapReferences(const engine::CloneMap& map) override;

private:
    DecoLayer_2_Item* CreateItem(IDecoratHouseRoomItem& slot, int index);
};

}  // namespace orvo
