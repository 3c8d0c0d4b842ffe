/*
 * Lists the variants of one slot, tries them out in the room and sells the selected one for stars.
 * OpenRefresh fills the list and selects a variant at once, so the price and the marker are ready
 * when the layer slides in. A selection only goes to the panel; the player record changes in
 * StarButton alone. Both a purchase and a plain return end in BackButton, which has the house show
 * what the record holds and asks for a cut-scene whose callback reopens layer 2. The order in
 * StarButton therefore matters: the record has to be written before BackButton reads it.
 */
#include "game/home/DecoLayer_3.h"

#include "engine/core/Object.h"
#include "engine/i18n/Localizer.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/CurrencyPanel.h"
#include "game/home/DecoGuide.h"
#include "game/home/DecoLayer_2.h"
#include "game/home/DecoRoomController.h"
#include "game/home/DecoRoomPanel.h"
#include "game/home/DecoratHousePrefab.h"
#include "game/home/DecoratHouseRoomItem.h"

#include <cctype>

namespace orvo {

// ---- a variant entry -------------------------------------------------------------------------------

void DecoLayer_3_Item::Init(DecoLayer_3& layer, const RoomItemData& variant, int position) {
    decoLayer_3 = &layer;
    // A plain pointer to the slot's own data, not a copy, so that data has to outlive the listing;
    // selectData points there as well.
    data = &variant;
    index = position;
    BindEntryTapOnce(*this, bound_, &DecoLayer_3_Item::SelectButton);
    if (engine::Image* icon = iconImage.Get()) icon->sprite = variant.sprite;
    if (engine::Text* name = nameText.Get()) name->SetText(variant.sprite);
    if (engine::Text* price = priceText.Get()) {
        // A price of 0 shows the translated word for free, a price of 3 shows "3 ★".
        price->SetText(variant.price == 0 ? std::string(engine::Localizer::Shared().TranslateOr("Deco/Free", "Free"))
                                          : std::to_string(variant.price) + " ★");
    }
}

void DecoLayer_3_Item::SelectButton() {
    DecoLayer_3* layer = decoLayer_3.Get();
    if (layer == nullptr || data == nullptr || !layer->isOpen()) return;
    layer->SelectDecoItem(*this, *data, index);
}

void DecoLayer_3_Item::RemapReferences(const engine::CloneMap& map) {
    iconImage = map.Remap(iconImage);
    nameText = map.Remap(nameText);
    priceText = map.Remap(priceText);
    decoLayer_3 = map.Remap(decoLayer_3);
}

// ---- the variant list ------------------------------------------------------------------------------

void DecoLayer_3::Init(DecoRoomPanel& panel) {
    DecoLayerPanelBase::Init(panel);
    const engine::Handle<DecoLayer_3> self(this);
    if (engine::Button* back = backButto.Get()) back->onClick.AddListener([self] {
        if (self) self->BackButton();
    });
    // Both buttons run the same purchase. SelectDecoItem shows just one of them: starButton for a
    // priced variant, selectButton for a free one.
    for (engine::Button* button : {starButton.Get(), selectButton.Get()}) {
        if (button != nullptr) button->onClick.AddListener([self] {
            if (self) self->StarButton();
        });
    }
}

void DecoLayer_3::OpenRefresh(RoomType type, const std::string& key, IDecoratHouseRoomItem& slot) {
    ClearLayerItems();
    roomType = type;
    decoKey = key;
    roomItem = &slot;
    // Drops the selection of the former slot. If no variant gets listed it stays null, and
    // StarButton then does nothing.
    selectData = nullptr;
    selectIndex = 0;
    std::string saved = DataManager::_playerData.GetDecoratHouse(type).GetDecoValue(key).value_or(std::string());
    DecoLayer_3_Item* chosen = nullptr;
    const std::vector<const RoomItemData*> variants = slot.GetItemData();
    for (std::size_t i = 0; i < variants.size(); ++i) {
        const RoomItemData& variant = *variants[i];
        if (variant.isNotShow) continue;
        DecoLayer_3_Item* item = CreateItem(variant, static_cast<int>(i));
        if (item == nullptr) continue;
        items.emplace_back(item);
        if (chosen != nullptr) continue;
        // The saved variant wins; the basic one counts only if nothing is saved. With a, b and c
        // listed and c basic, a saved "b" selects b and no saved value selects c. A saved variant
        // that is not listed falls through to the first entry after the loop, not to the basic
        // one.
        if (variant.sprite == saved || (saved.empty() && variant.isBasics)) {
            if (saved.empty()) saved = variant.sprite;
            chosen = item;
        }
    }
    // A slot with no listed variant leaves nothing to select.
    if (chosen == nullptr && !items.empty()) chosen = items.front().Get();
    if (chosen != nullptr && chosen->data != nullptr) {
        // Selected without the open-layer check: the layer is still sliding in.
        SelectDecoItem(*chosen, *chosen->data, chosen->index);
    }
}

DecoLayer_3_Item* DecoLayer_3::CreateItem(const RoomItemData& variant, int index) {
    return TakeEntry(itemPools, contentParent.Get(), itemObject.Get(), index,
                     [this, &variant, index](DecoLayer_3_Item& item) { item.Init(*this, variant, index); });
}

void DecoLayer_3::SelectDecoItem(DecoLayer_3_Item& entry, const RoomItemData& variant, int index) {
    selectData = &variant;
    selectIndex = index;
    if (engine::Text* count = starCountText.Get()) count->SetText(std::to_string(variant.price));
    if (engine::Button* star = starButton.Get()) star->object().SetActive(variant.price != 0);
    if (engine::Button* free = selectButton.Get()) free->object().SetActive(variant.price == 0);
    // A single marker serves the whole list: it moves under the selected entry, as its first
    // child, and its offset is cleared so that it sits the same way in every entry.
    if (engine::RectTransform* marker = selectImageObject.Get()) {
        marker->object().SetActive(true);
        marker->object().SetParent(&entry.object(), false);
        marker->object().SetAsFirstSibling();
        marker->SetAnchoredPosition3D({0.0f, 0.0f, 0.0f});
    }
    // Only the choice is passed on here; nothing is paid or recorded until StarButton.
    if (DecoRoomPanel* panel = decoRoomPanel.Get()) panel->SelectDeco(roomType, decoKey, variant.sprite);
}

// Builds the ID reported with the spent stars from the room name, an underscore and the first run
// of digits in decoKey. A key like "slot12b3" gives 12, because the search stops at the first
// other character after a digit; a key without digits leaves nothing after the underscore.
std::string DecoLayer_3::GetItemID() const {
    std::string digits;
    for (const char c : decoKey) {
        if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
            digits += c;
        } else if (!digits.empty()) {
            break;
        }
    }
    return std::string(RoomTypeName(roomType)) + "_" + digits;
}

void DecoLayer_3::StarButton() {
    if (!isOpen() || selectData == nullptr) return;
    PlayerData& player = DataManager::_playerData;
    const int price = selectData->price;
    // Exactly enough is enough: 7 stars and a price of 7 leave 0 and pass, 5 stars leave -2 and
    // open the shop at its stars. The layer stays open with its selection, so the player can tap
    // again after buying stars.
    if (player.starCount - price < 0) {
        DataManager::_dontSaveData.shopPosition = ShopPosition::Stars;
        UIManager::Open(PanelName::ShopPanel);
        // The tutorial's variant steps hide the back button; a player who cannot pay must still be
        // able to leave, so the step waits for a purchase and the way back shows.
        if (engine::Object* back = backButton.Get()) back->SetActive(true);
        return;
    }
    if (CurrencyPanel::MinusStarCount()) {
        CurrencyPanel::MinusStarCount()(price, "Deco", GetItemID());
    } else {
        player.starCount -= price;  // no wallet bar in this scene: the stars still go
    }
    // Has to precede BackButton, which refreshes the slots and the house from the record; the
    // other way round the new piece would be replaced by the old one.
    player.SetDecoratHouse(roomType, decoKey, selectData->sprite);
    DecoRoomPanel* panel = decoRoomPanel.Get();
    if (panel != nullptr) panel->RewardShowPanel(roomType, false);
    DecoGuide::Complete(4);
    DecoGuide::Complete(6);
    BackButton();
    // Saved last, so the spent stars and the new variant are stored together.
    DataManager::SaveData();
}

// Hands the house the recorded variant of the slot. After a plain return this takes back a variant
// that was only tried out; after a purchase the record already names the new one.
void DecoLayer_3::RestoreSaved() {
    DecoRoomPanel* panel = decoRoomPanel.Get();
    DecoratHousePrefab* house = panel != nullptr ? panel->decoratHousePrefab.Get() : nullptr;
    if (house == nullptr || decoKey.empty()) return;
    house->Refresh(roomType, decoKey,
                   DataManager::_playerData.GetDecoratHouse(roomType).GetDecoValue(decoKey).value_or(std::string()));
}

void DecoLayer_3::BackButton() {
    if (!isOpen()) return;
    Close(nullptr);
    DecoRoomPanel* panel = decoRoomPanel.Get();
    if (panel == nullptr) return;
    DecoLayer_2* slots = panel->decoLayer_2.Get();
    // Layer 2 still has its entries; refreshing them shows the new variant and opens internal
    // slots if the last external one was just furnished.
    if (slots != nullptr) slots->Refresh();
    RestoreSaved();
    if (DecoRoomController* controller = panel->decoRoomController.Get()) {
        // The callbacks may run after this method has returned, so they hold handles and look up
        // the layer or panel when called.
        const engine::Handle<DecoLayer_2> openSlots(slots);
        const engine::Handle<DecoRoomPanel> box(panel);
        controller->PlayDecoRoomTimeline(
            roomType,
            [openSlots] {
                if (DecoLayer_2* layer = openSlots.Get()) layer->Open();
            },
            true,
            [box] {
                if (DecoRoomPanel* shown = box.Get()) shown->RewardHidePanel();
            },
            [box] {
                if (DecoRoomPanel* shown = box.Get()) shown->RewardShowPanel();
            });
    }
}

void DecoLayer_3::Close(DecoLayerPanelBase* next) {
    DecoLayerPanelBase::Close(next);
    // The base only starts the slide; the entries are hidden and pooled right away, however the
    // layer is closed.
    ClearLayerItems();
}

void DecoLayer_3::ClearLayerItems() { PoolEntries(items, itemPools); }

void DecoLayer_3::ContentMoveTo() { ScrollToItem(selectIndex, static_cast<int>(items.size())); }

void DecoLayer_3::Open() {
    const DecoRoomPanel* panel = decoRoomPanel.Get();
    // Set anew on each opening, so a way back that StarButton showed to a player short of stars
    // does not last beyond this visit.
    if (engine::Object* back = backButton.Get()) back->SetActive(panel == nullptr || panel->isShowBackButton);
    // Steps 4 and 6 are shown without a target, so unlike the steps of the other two layers they
    // need not wait for the slide to end.
    if (DecoGuide::At(4)) DecoGuide::Show(4, nullptr);
    if (DecoGuide::At(6)) DecoGuide::Show(6, nullptr);
    DecoLayerPanelBase::Open();
}

void DecoLayer_3::RemapReferences(const engine::CloneMap& map) {
    DecoLayerPanelBase::RemapReferences(map);
    contentParent = map.Remap(contentParent);
    itemObject = map.Remap(itemObject);
    backButto = map.Remap(backButto);
    starButton = map.Remap(starButton);
    selectButton = map.Remap(selectButton);
    starCountText = map.Remap(starCountText);
    selectImageObject = map.Remap(selectImageObject);
    for (auto& item : items) item = map.Remap(item);
    backButton = map.Remap(backButton);
    roomItem = map.Remap(roomItem);
    for (auto& item : itemPools) item = map.Remap(item);
}

}  // namespace orvo
