/*
 * Shows the slots of the room chosen in layer 1 and passes a tapped slot on to layer 3.
 * OpenRefresh rebuilds the list from pooled entries, and each entry reads its saved variant and
 * its lock from the player record. SelectDecoItem closes this layer but keeps its entries, so on
 * the way back from layer 3 a Refresh is enough. Back, in contrast, pools the entries, refreshes
 * the room list and leaves its opening to the callback of the cut-scene request.
 */
#include "game/home/DecoLayer_2.h"

#include "engine/core/Object.h"
#include "game/core/data/DataManager.h"
#include "game/home/DecoGuide.h"
#include "game/home/DecoLayer_1.h"
#include "game/home/DecoLayer_3.h"
#include "game/home/DecoRoomController.h"
#include "game/home/DecoRoomPanel.h"
#include "game/home/DecoratHousePrefab.h"
#include "game/home/DecoratHouseRoom.h"

namespace orvo {

// ---- a slot entry ----------------------------------------------------------------------------------

void DecoLayer_2_Item::Init(DecoLayer_2& layer, IDecoratHouseRoomItem& slot) {
    decoLayer_2 = &layer;
    roomItem = &slot;
    decoKey = slot.GetDecoKey();
    // A pooled entry still carries the state of its former slot. The reset matters for isShow,
    // because Refresh returns before setting it when the slot is locked.
    isLock = false;
    isShow = false;
    BindEntryTapOnce(*this, bound_, &DecoLayer_2_Item::SelectButton);
    if (engine::Text* name = nameText.Get()) name->SetText(decoKey);
    Refresh();
}

void DecoLayer_2_Item::Refresh() {
    const DecoLayer_2* layer = decoLayer_2.Get();
    const IDecoratHouseRoomItem* slot = roomItem.Get();
    if (layer == nullptr || slot == nullptr) return;
    const DecoratHouseData& record = DataManager::_playerData.GetDecoratHouse(layer->roomType);
    // Null while the record holds no variant for this slot; that is what makes the slot count as
    // empty below.
    const RoomItemData* variant = slot->GetDecoValue(record.GetDecoValue(decoKey));
    isLock = layer->GetLock(decoKey, record);
    if (engine::Object* lock = lockObject.Get()) lock->SetActive(isLock);
    // A locked entry leaves here with isShow as it was, false after Init. ContentMoveTo therefore
    // counts it as unfurnished, while DecoButton and the layer's Refresh also test isLock and pass
    // over it.
    if (isLock) return;
    if (engine::Object* plus = plusObject.Get()) plus->SetActive(variant == nullptr);
    if (variant != nullptr) {
        if (engine::Image* icon = iconImage.Get()) icon->sprite = variant->sprite;
    }
    isShow = variant != nullptr;
}

void DecoLayer_2_Item::SelectButton() {
    DecoLayer_2* layer = decoLayer_2.Get();
    IDecoratHouseRoomItem* slot = roomItem.Get();
    if (isLock || layer == nullptr || slot == nullptr || !layer->isOpen()) return;
    layer->SelectDecoItem(decoKey, *slot);
}

void DecoLayer_2_Item::RemapReferences(const engine::CloneMap& map) {
    iconImage = map.Remap(iconImage);
    plusObject = map.Remap(plusObject);
    lockObject = map.Remap(lockObject);
    nameText = map.Remap(nameText);
    decoLayer_2 = map.Remap(decoLayer_2);
    roomItem = map.Remap(roomItem);
}

// ---- the slot list ---------------------------------------------------------------------------------

void DecoLayer_2::Init(DecoRoomPanel& panel) {
    DecoLayerPanelBase::Init(panel);
    const engine::Handle<DecoLayer_2> self(this);
    if (engine::Button* back = backButto.Get()) {
        back->onClick.AddListener([self] {
            if (self) self->BackButton();
        });
    }
    if (engine::Button* deco = decoButton.Get()) {
        deco->onClick.AddListener([self] {
            if (self) self->DecoButton();
        });
    }
}

// Called while the layer is hidden. roomType and room must be set before the loop, since each
// entry's Init runs its Refresh, which finds the record through roomType and the lock through
// room. An unknown room leaves the list empty.
void DecoLayer_2::OpenRefresh(RoomType type) {
    ClearLayerItems();
    roomType = type;
    room = GetRoomData(type);
    DecoratHouseRoom* shown = room.Get();
    if (shown == nullptr) return;
    for (std::size_t i = 0; i < shown->roomItems.size(); ++i) {
        if (IDecoratHouseRoomItem* slot = shown->roomItems[i].Get()) {
            if (DecoLayer_2_Item* item = CreateItem(*slot, static_cast<int>(i))) items.emplace_back(item);
        }
    }
}

DecoLayer_2_Item* DecoLayer_2::CreateItem(IDecoratHouseRoomItem& slot, int index) {
    return TakeEntry(itemPools, contentParent.Get(), itemObject.Get(), index,
                     [this, &slot](DecoLayer_2_Item& item) { item.Init(*this, slot); });
}

void DecoLayer_2::Refresh() {
    bool empty = false;
    for (const auto& handle : items) {
        DecoLayer_2_Item* item = handle.Get();
        if (item == nullptr) continue;
        item->Refresh();
        // One unlocked slot without a variant is enough to show the deco button; locked slots do
        // not count, as a tap on them does nothing.
        empty = empty || (!item->isLock && !item->isShow);
    }
    if (engine::Button* deco = decoButton.Get()) deco->object().SetActive(empty);
}

void DecoLayer_2::ContentMoveTo() {
    int index = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Stops at the first unfurnished slot, locked or not. With a locked internal slot at 0 and
        // an empty external one at 1, the strip scrolls to 0, whereas DecoButton selects 1.
        if (items[i] && !items[i]->isShow) {
            index = static_cast<int>(i);
            break;
        }
    }
    ScrollToItem(index, static_cast<int>(items.size()));
}

void DecoLayer_2::DecoButton() {
    if (!isOpen()) return;
    DecoGuide::Complete(5);
    for (const auto& handle : items) {
        if (handle && !handle->isLock && !handle->isShow) {
            handle->SelectButton();
            return;
        }
    }
    // Without an unlocked empty slot the first entry is taken; its own checks still apply.
    if (!items.empty() && items.front()) items.front()->SelectButton();
}

void DecoLayer_2::SelectDecoItem(const std::string& decoKey, IDecoratHouseRoomItem& slot) {
    if (!isOpen()) return;
    DecoRoomPanel* panel = decoRoomPanel.Get();
    DecoLayer_3* variants = panel != nullptr ? panel->decoLayer_3.Get() : nullptr;
    // The slide's arrival opens the variant list, so OpenRefresh below fills it and preselects a
    // variant before it is seen.
    Close(variants);
    if (variants != nullptr) variants->OpenRefresh(roomType, decoKey, slot);
    if (panel != nullptr) {
        if (DecoratHousePrefab* house = panel->decoratHousePrefab.Get()) house->LookCamera(roomType, decoKey);
    }
    DecoGuide::Complete(3);
}

void DecoLayer_2::BackButton() {
    if (!isOpen()) return;
    Back();
}

void DecoLayer_2::Back() {
    // The entries vanish at once and the strip slides down empty. Close gets no next layer,
    // because the room list is opened by the callback given to PlayDecoRoomTimeline.
    ClearLayerItems();
    Close(nullptr);
    DecoRoomPanel* panel = decoRoomPanel.Get();
    if (panel == nullptr) return;
    DecoLayer_1* rooms = panel->decoLayer_1.Get();
    // Must come before GetNowRoomType, which judges by the isLock flags of these entries; with old
    // flags a newly unlocked room would be missed.
    if (rooms != nullptr) rooms->Refresh();
    panel->RewardHidePanel();
    if (DecoRoomController* controller = panel->decoRoomController.Get()) {
        const RoomType now = rooms != nullptr ? rooms->GetNowRoomType() : RoomType::infrastructure;
        const engine::Handle<DecoLayer_1> openRooms(rooms);
        controller->PlayDecoRoomTimeline(
            now,
            [openRooms] {
                if (DecoLayer_1* layer = openRooms.Get()) layer->Open();
            },
            false, nullptr, nullptr);
    }
    DecoGuide::Complete(7);
}

void DecoLayer_2::ClearLayerItems() { PoolEntries(items, itemPools); }

// External slots are never locked. Any other slot is locked as long as one external slot has no
// saved value: with externals A and B and only A saved, an internal C is locked while A and B stay
// open; once B is saved, C opens too.
bool DecoLayer_2::GetLock(const std::string& decoKey, const DecoratHouseData& record) const {
    const DecoratHouseRoom* shown = room.Get();
    if (shown == nullptr) return false;
    const IDecoratHouseRoomItem* own = shown->FindItem(decoKey);
    if (own != nullptr && own->isExternal) return false;
    for (const auto& handle : shown->roomItems) {
        const IDecoratHouseRoomItem* slot = handle.Get();
        if (slot != nullptr && slot->isExternal && !record.GetDecoValue(slot->GetDecoKey())) return true;
    }
    return false;
}

void DecoLayer_2::OpenEnd() {
    DecoRoomPanel* panel = decoRoomPanel.Get();
    if (DecoGuide::At(3)) {
        DecoLayer_2_Item* first = items.empty() ? nullptr : items.front().Get();
        DecoGuide::Show(3, first != nullptr ? first->object().GetComponent<engine::RectTransform>() : nullptr);
    } else if (DecoGuide::At(5)) {
        DecoGuide::Show(5, decoButton ? decoButton->object().GetComponent<engine::RectTransform>() : nullptr);
    } else if (DecoGuide::At(7)) {
        DecoGuide::Show(7, backButto ? backButto->object().GetComponent<engine::RectTransform>() : nullptr);
    }
    // Layer 3's Open reads this flag to show or hide its way back. It is set now, while step 3 or
    // 5 is still current, because the tap that leads to layer 3 completes that step before layer 3
    // opens.
    if (panel != nullptr) panel->isShowBackButton = !(DecoGuide::At(3) || DecoGuide::At(5));
}

void DecoLayer_2::RemapReferences(const engine::CloneMap& map) {
    DecoLayerPanelBase::RemapReferences(map);
    contentParent = map.Remap(contentParent);
    itemObject = map.Remap(itemObject);
    backButto = map.Remap(backButto);
    decoButton = map.Remap(decoButton);
    for (auto& item : items) item = map.Remap(item);
    room = map.Remap(room);
    for (auto& item : itemPools) item = map.Remap(item);
}

}  // namespace orvo
