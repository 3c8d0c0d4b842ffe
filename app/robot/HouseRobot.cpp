/*
 * Plays the furnishing panel one step at a time: each call of StepHouse works out which layer is
 * open and makes at most one tap. Furnishing a slot thus takes a chain of calls, from the room
 * through the slot and a preview to its confirmation. Stars and furnished slots are read from
 * DataManager::_playerData, while HouseRobot carries the pending preview and the video flag
 * between calls. Once the panel is found, a call returns true even if no button could be reached,
 * so a missed tap counts as a wait.
 */
#include "app/robot/HouseRobot.h"

#include "game/core/data/DataManager.h"
#include "game/core/ui/GuideMask.h"
#include "game/core/ui/UIManager.h"
#include "game/home/DecoLayer_1.h"
#include "game/home/DecoLayer_2.h"
#include "game/home/DecoLayer_3.h"
#include "game/home/DecoRoomController.h"
#include "game/home/DecoRoomPanel.h"
#include "game/home/DecoratHousePrefab.h"

#include <climits>

namespace orvo::app {
namespace {

bool TapButton(engine::EventSystem& events, const ScreenButtons& screen, const engine::Button* button) {
    if (button == nullptr) return false;
    const engine::ClickableButton* clickable = screen.Find(button);
    if (clickable == nullptr) return false;
    events.Tap(clickable->screenPoint);
    return true;
}

bool TapOn(engine::EventSystem& events, const ScreenButtons& screen, const engine::Component* component) {
    return component != nullptr && TapButton(events, screen, component->object().GetComponent<engine::Button>());
}

// The cheapest listed variant of the slot, INT_MAX when none is listed.
int CheapestPrice(const IDecoratHouseRoomItem& slot) {
    // INT_MAX stands for a slot with nothing to buy: compared with the star count in WantedSlot it
    // reads as too dear. With a hidden variant at 0 and listed ones at 5 and 3, the result is 3.
    int cheapest = INT_MAX;
    for (const RoomItemData* variant : slot.GetItemData()) {
        if (!variant->isNotShow && variant->price < cheapest) cheapest = variant->price;
    }
    return cheapest;
}

// An empty slot of the room that is not locked and that the stars pay for, or nullptr.
const IDecoratHouseRoomItem* WantedSlot(const DecoratHouseRoom& room) {
    const DecoratHouseData& record = DataManager::_playerData.GetDecoratHouse(room.roomType);
    // The empty external slots need a pass of their own, since one anywhere in the list locks the
    // other slots before it too. With 3 stars, an empty external slot at 5 and an empty
    // non-external one at 1, the result is nullptr.
    bool externalEmpty = false;
    for (const auto& slot : room.roomItems) {
        if (slot && slot->isExternal && !record.GetDecoValue(slot->GetDecoKey())) externalEmpty = true;
    }
    for (const auto& slot : room.roomItems) {
        if (!slot || record.GetDecoValue(slot->GetDecoKey())) continue;
        if (!slot->isExternal && externalEmpty) continue;  // locked
        if (CheapestPrice(*slot) <= DataManager::_playerData.starCount) return slot.Get();
    }
    return nullptr;
}

// What the tutorial mask points at, when it holds the screen.
bool TapMaskTarget(engine::EventSystem& events, const ScreenButtons& screen, const DecoRoomPanel& panel) {
    GuideMask* mask = GuideMask::Instance();
    if (mask == nullptr || !mask->guide) return false;
    // The mask's own target is not read here; the tap goes to the first listed button whose parent
    // chain leads up to the panel, so buttons of other panels are passed over.
    for (const engine::ClickableButton& clickable : screen.buttons()) {
        const engine::Button* button = clickable.button.Get();
        if (button == nullptr) continue;
        for (const engine::Object* at = &button->object(); at != nullptr; at = at->parent()) {
            if (at == &panel.object()) {
                events.Tap(clickable.screenPoint);
                return true;
            }
        }
    }
    return false;
}

bool StepRewardSheet(engine::EventSystem& events, const ScreenButtons& screen, engine::Random& random,
                     HouseRobot& robot, DecoRoomPanel& panel) {
    if (panel.isClick) return true;  // the sheet is fading
    // Range leaves out its upper bound, as the indexing of affordable in StepVariants relies on,
    // so this draws 0, 1 or 2 and tries the video one time in three. After a video tap the flag
    // sends the next step to the close button.
    if (robot.randomChoice && !robot.videoTried && random.Range(0, 3) == 0) {
        robot.videoTried = true;
        if (TapButton(events, screen, panel.rewardPanelADButton.Get())) return true;
    }
    robot.videoTried = false;
    return TapButton(events, screen, panel.rewardPanelCloseButton.Get()) || true;
}

bool StepVariants(engine::EventSystem& events, const ScreenButtons& screen, engine::Random& random, HouseRobot& robot,
                  DecoLayer_3& layer) {
    const int stars = DataManager::_playerData.starCount;
    // Confirms only what an earlier step previewed: a variant the layer selected by itself does
    // not match previewed and goes through the choice below first. The price is checked again
    // against the current stars.
    if (layer.selectData != nullptr && layer.selectData->sprite == robot.previewed && layer.selectData->price <= stars) {
        const IDecoratHouseRoomItem* slot = layer.roomItem.Get();
        const DecoratHouseData& record = DataManager::_playerData.GetDecoratHouse(layer.roomType);
        // Has to be read before the tap: afterwards a slot just furnished would look as if it had
        // been full, and nothing would be counted.
        const bool wasEmpty = !record.GetDecoValue(layer.decoKey);
        const engine::Button* confirm = layer.selectData->price == 0 ? layer.selectButton.Get() : layer.starButton.Get();
        if (!TapButton(events, screen, confirm)) return true;
        robot.previewed.clear();
        if (wasEmpty) {
            ++robot.slotsFurnished;
            const DecoratHouseRoom* room = slot != nullptr ? slot->decoratHouseRoom.Get() : nullptr;
            const DecoratHouseData& after = DataManager::_playerData.GetDecoratHouse(layer.roomType);
            // Relies on the tap having stored the variant by now. In a room of 8 slots the 8th
            // entry completes it; swapping a variant in a full room does not count again, since
            // wasEmpty is false.
            if (room != nullptr && static_cast<int>(after.houseItems.size()) == room->ItemCount()) ++robot.roomsCompleted;
        }
        return true;
    }
    // Preview one the stars pay for.
    std::vector<DecoLayer_3_Item*> affordable;
    DecoLayer_3_Item* cheapest = nullptr;
    for (const auto& item : layer.items) {
        if (!item || item->data == nullptr || item->data->price > stars) continue;
        affordable.push_back(item.Get());
        // The strict comparison keeps the first of equal prices, and a non-null cheapest also
        // proves that affordable has an entry to draw from.
        if (cheapest == nullptr || item->data->price < cheapest->data->price) cheapest = item.Get();
    }
    if (cheapest != nullptr) {
        DecoLayer_3_Item* pick =
            robot.randomChoice ? affordable[static_cast<std::size_t>(random.Range(0, static_cast<int>(affordable.size())))]
                               : cheapest;
        robot.previewed = pick->data->sprite;
        if (layer.selectData == pick->data) return true;  // already selected: confirm at the next tap
        return TapOn(events, screen, pick) || true;
    }
    robot.previewed.clear();
    return TapButton(events, screen, layer.backButto.Get()) || true;
}

}  // namespace

bool StepHouse(engine::EventSystem& events, const ScreenButtons& screen, engine::Random& random, HouseRobot& robot) {
    if (!UIManager::PanelIsOpen(PanelName::DecoRoomPanel)) return false;
    auto* panel = dynamic_cast<DecoRoomPanel*>(UIManager::GetPanel(PanelName::DecoRoomPanel));
    if (panel == nullptr) return false;
    if (const DecoRoomController* controller = panel->decoRoomController.Get();
        controller != nullptr && controller->IsPlayingCutScene()) {
        return true;  // the cut-scene plays
    }
    if (panel->rewardPanel && panel->rewardPanel->activeInHierarchy()) {
        return StepRewardSheet(events, screen, random, robot, *panel);
    }
    DecoLayer_1* rooms = panel->decoLayer_1.Get();
    DecoLayer_2* slots = panel->decoLayer_2.Get();
    DecoLayer_3* variants = panel->decoLayer_3.Get();
    const bool anyOpen = (rooms && rooms->isOpen()) || (slots && slots->isOpen()) || (variants && variants->isOpen());
    if (!anyOpen) return true;  // a layer slides
    if (panel->rewardClaimButton && panel->rewardClaimButton->object().activeInHierarchy() && panel->rewardGroup &&
        panel->rewardGroup->object().activeInHierarchy() && TapButton(events, screen, panel->rewardClaimButton.Get())) {
        return true;
    }
    if (variants != nullptr && variants->isOpen()) {
        const DecoratHouseData& record = DataManager::_playerData.GetDecoratHouse(variants->roomType);
        // An empty slot, or a preview still to be confirmed, goes to StepVariants; a furnished
        // slot without a pending preview is left by the back button.
        if (!record.GetDecoValue(variants->decoKey) || !robot.previewed.empty()) {
            if (StepVariants(events, screen, random, robot, *variants)) return true;
        }
        return TapButton(events, screen, variants->backButto.Get()) || TapMaskTarget(events, screen, *panel) || true;
    }
    if (slots != nullptr && slots->isOpen()) {
        const DecoratHouseRoom* room = slots->room.Get();
        const IDecoratHouseRoomItem* wanted = room != nullptr ? WantedSlot(*room) : nullptr;
        if (wanted != nullptr) {
            for (const auto& item : slots->items) {
                if (item && item->decoKey == wanted->GetDecoKey() && TapOn(events, screen, item.Get())) return true;
            }
            if (TapButton(events, screen, slots->decoButton.Get())) return true;
        } else if (TapButton(events, screen, slots->backButto.Get())) {
            return true;
        }
        return TapMaskTarget(events, screen, *panel) || true;
    }
    // The room list.
    for (const auto& item : rooms->items) {
        // rooms is not null here: some layer is open, and the other two have been ruled out.
        if (!item || item->isLock) continue;
        const DecoratHousePrefab* house = panel->decoratHousePrefab.Get();
        const DecoratHouseRoom* room = house != nullptr ? house->GetDecoratHouseRoom(item->roomType) : nullptr;
        // A room is also entered when IsRewardUnlock reports a reward for it, even if it has no
        // slot to furnish.
        if (room != nullptr && (WantedSlot(*room) != nullptr || panel->IsRewardUnlock(room->roomType))) {
            if (TapOn(events, screen, item.Get())) return true;
            return TapMaskTarget(events, screen, *panel) || true;
        }
    }
    return TapButton(events, screen, rooms->quitButto.Get()) || TapMaskTarget(events, screen, *panel) || true;
}

}  // namespace orvo::app
