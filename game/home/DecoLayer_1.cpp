/*
 * Lists the rooms of the house and leads from there into a room's slots or out of the panel. Init
 * builds the entries and binds the two buttons; later calls of Refresh only re-read the player
 * record and the waiting rewards into those entries. A tap on an entry and the enter button both
 * end in SelectRoom, which starts closing this layer and fills layer 2 while the slide runs. The
 * isLock flags set by Refresh decide which room counts as the current one, so Refresh has to run
 * after the record changes and before GetNowRoomType is asked.
 */
#include "game/home/DecoLayer_1.h"

#include "engine/core/Object.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/GuideMask.h"
#include "game/home/DecoGuide.h"
#include "game/home/DecoLayer_2.h"
#include "game/home/DecoRoomController.h"
#include "game/home/DecoRoomPanel.h"
#include "game/home/DecoratHouseRoom.h"

namespace orvo {

// ---- a room entry ----------------------------------------------------------------------------------

void DecoLayer_1_Item::Init(DecoLayer_1& layer, const DecoratHouseRoom& room, bool isReward) {
    decoLayer_1 = &layer;
    roomType = room.roomType;
    BindEntryTapOnce(*this, bound_, &DecoLayer_1_Item::ClickButton);
    if (engine::Image* icon = iconImage.Get()) icon->sprite = room.roomSprite;
    if (engine::LocalizedText* label = localizeText.Get()) label->SetTerm(std::string(RoomTypeName(roomType)));
    // Comes after roomType is set, because Refresh looks up the player record by it.
    Refresh(isReward);
}

void DecoLayer_1_Item::Refresh(bool isReward) {
    DecoratHouseData& record = DataManager::_playerData.GetDecoratHouse(roomType);
    // The infrastructure room is never locked: refreshing its entry unlocks it in the player
    // record itself, through the reference. The write has to precede the reading of isLock, or a
    // fresh record would show this room locked as well.
    if (roomType == RoomType::infrastructure) record.isUnlock = true;
    isLock = !record.isUnlock;
    if (engine::Object* lock = lockObject.Get()) lock->SetActive(isLock);
    if (engine::Object* flag = redFlagImage.Get()) flag->SetActive(isReward);
}

void DecoLayer_1_Item::ClickButton() {
    DecoLayer_1* layer = decoLayer_1.Get();
    if (isLock || layer == nullptr || !layer->isOpen()) return;
    layer->SelectRoom(roomType);
}

void DecoLayer_1_Item::RemapReferences(const engine::CloneMap& map) {
    iconImage = map.Remap(iconImage);
    lockObject = map.Remap(lockObject);
    localizeText = map.Remap(localizeText);
    redFlagImage = map.Remap(redFlagImage);
    decoLayer_1 = map.Remap(decoLayer_1);
}

// ---- the room list ---------------------------------------------------------------------------------

void DecoLayer_1::Init(DecoRoomPanel& panel) {
    DecoLayerPanelBase::Init(panel);
    // Entries and listeners are made once. A repeated Init renews the base part and stops here, as
    // going on would list every room twice and bind the buttons again.
    if (built_) return;
    built_ = true;
    engine::Object* parent = contentParent.Get();
    const engine::Object* entry = itemObject.Get();
    if (parent != nullptr && entry != nullptr) {
        for (DecoratHouseRoom* room : GetRoomsData()) {
            engine::Object& copy = engine::Object::Instantiate(*entry, parent);
            copy.SetActive(true);
            if (auto* item = copy.GetComponent<DecoLayer_1_Item>()) {
                item->Init(*this, *room, panel.IsRewardUnlock(room->roomType));
                items.emplace_back(item);
            }
        }
    }
    // The listeners keep a handle and test it at the tap, so a button that outlives the layer does
    // nothing.
    const engine::Handle<DecoLayer_1> self(this);
    if (engine::Button* quit = quitButto.Get()) quit->onClick.AddListener([self] {
        if (self) self->QuitButton();
    });
    if (engine::Button* enter = enterButton.Get()) enter->onClick.AddListener([self] {
        if (self) self->EnterButton();
    });
}

void DecoLayer_1::Show() {
    DecoLayerPanelBase::Show();
    Refresh();
    // Saved after Refresh, which may just have unlocked the infrastructure room in the record.
    DataManager::SaveData();
}

void DecoLayer_1::Refresh() {
    const DecoRoomPanel* panel = decoRoomPanel.Get();
    bool anyUnlocked = false;
    for (const auto& handle : items) {
        DecoLayer_1_Item* item = handle.Get();
        if (item == nullptr) continue;
        item->Refresh(panel != nullptr && panel->IsRewardUnlock(item->roomType));
        anyUnlocked = anyUnlocked || !item->isLock;
    }
    if (engine::Button* enter = enterButton.Get()) enter->object().SetActive(anyUnlocked);
}

// Looks through the whole list, so a locked room in between does not end the search: unlocked,
// locked, unlocked, locked gives 2. Dead handles are skipped, which lets EnterButton use the entry
// at the returned index unchecked.
int DecoLayer_1::LastUnlocked() const {
    int last = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] && !items[i]->isLock) last = static_cast<int>(i);
    }
    return last;
}

// With nothing unlocked, -1 is raised to 0 and the strip shows its first room.
void DecoLayer_1::ContentMoveTo() { ScrollToItem(std::max(0, LastUnlocked()), static_cast<int>(items.size())); }

DecoLayer_1_Item* DecoLayer_1::GetRoomComera() const {
    if (items.empty()) return nullptr;
    const int last = LastUnlocked();
    return items[static_cast<std::size_t>(last < 0 ? 0 : last)].Get();
}

// Layer 2's Back names this room in its cut-scene request, after refreshing the entries. An empty
// list gives infrastructure.
RoomType DecoLayer_1::GetNowRoomType() const {
    const DecoLayer_1_Item* item = GetRoomComera();
    return item != nullptr ? item->roomType : RoomType::infrastructure;
}

void DecoLayer_1::EnterButton() {
    if (!isOpen()) return;
    const int last = LastUnlocked();
    SelectRoom(last < 0 ? RoomType::infrastructure : items[static_cast<std::size_t>(last)]->roomType);
}

void DecoLayer_1::SelectRoom(RoomType roomType) {
    if (!isOpen()) return;
    DecoRoomPanel* panel = decoRoomPanel.Get();
    DecoLayer_2* slots = panel != nullptr ? panel->decoLayer_2.Get() : nullptr;
    // From here isOpen is false, so a second tap ends at the check above. The arrival of this
    // slide opens layer 2, so OpenRefresh can fill its list before it comes up.
    Close(slots);
    if (slots != nullptr) slots->OpenRefresh(roomType);
    if (panel != nullptr) {
        panel->RewardShowPanel(roomType, true);
        panel->ShowLookCamera(roomType);
    }
    DecoGuide::Complete(2);
}

void DecoLayer_1::QuitButton() {
    if (!isOpen()) return;
    Close(nullptr);
    DecoRoomPanel* panel = decoRoomPanel.Get();
    if (panel != nullptr) {
        if (DecoRoomController* controller = panel->decoRoomController.Get()) controller->Quit();
    }
    DecoGuide::Complete(8);
}

void DecoLayer_1::OpenEnd() {
    // The guide waits for the end of the slide, when the entry or button it points at has reached
    // its place. SelectRoom completes step 2 and QuitButton step 8.
    if (DecoGuide::At(2)) {
        for (const auto& handle : items) {
            if (handle && handle->roomType == RoomType::infrastructure) {
                DecoGuide::Show(2, handle->object().GetComponent<engine::RectTransform>());
                break;
            }
        }
    } else if (DecoGuide::At(8)) {
        DecoGuide::Show(8, quitButto ? quitButto->object().GetComponent<engine::RectTransform>() : nullptr);
        if (GuideMask* mask = GuideMask::Instance()) mask->SetText1(GuideText::GetMoreStars);
    }
}

void DecoLayer_1::RemapReferences(const engine::CloneMap& map) {
    DecoLayerPanelBase::RemapReferences(map);
    contentParent = map.Remap(contentParent);
    itemObject = map.Remap(itemObject);
    quitButto = map.Remap(quitButto);
    enterButton = map.Remap(enterButton);
    for (auto& item : items) item = map.Remap(item);
}

}  // namespace orvo
