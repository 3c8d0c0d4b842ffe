/*
 * Plays the cat room one step per call. StepCatRoom checks what is open in a fixed order and acts
 * on the first match: a stroke under way, the reward sheet, a full bar, bubbles, the buy list, the
 * category list and last the function bar. CatRobot carries the visit's flags between calls, and
 * they decide which button comes next and when to leave. All chance comes from the caller's
 * generator, so adding or reordering draws changes how a seeded run plays out.
 */
#include "app/robot/CatRobot.h"

#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIManager.h"
#include "game/home/cat/KeepCatPanel.h"
#include "game/home/cat/KeepCat_Cat.h"

#include <limits>

namespace orvo::app {
namespace {

using namespace KeepCat;

// Taps the screen point through the event system instead of calling the button directly. False
// means that the button is absent, inactive or not among the screen's reachable buttons, which
// lets callers try another.
bool TapButton(engine::EventSystem& events, const ScreenButtons& screen, const engine::Button* button) {
    if (button == nullptr || !button->object().activeInHierarchy()) return false;
    const engine::ClickableButton* clickable = screen.Find(button);
    if (clickable == nullptr) return false;
    events.Tap(clickable->screenPoint);
    return true;
}

bool TapButton(engine::EventSystem& events, const ScreenButtons& screen, const engine::Handle<engine::Button>& button) {
    return TapButton(events, screen, button.Get());
}

// An exact match is enough: 30 gems pay a price of 30.
bool Affordable(const KeepCatItemData& item) {
    const PlayerData& player = DataManager::_playerData;
    switch (item.currencyType) {
        case CurrencyType::RV: return false;  // a video may not fill: the robot pays what it holds
        case CurrencyType::Gem: return player.gemCount >= item.price;
        case CurrencyType::Money: return player.cashCount >= item.price;
    }
    return false;
}

// The pay button shown for the selection, tapped; false while the list has none on the screen.
bool Pay(engine::EventSystem& events, const ScreenButtons& screen, KeepCatBuyPanel& buy) {
    // The first of the four that can be reached takes the tap. True means tapped, not paid;
    // callers ask HasCommitted for that.
    for (const auto* button : {&buy.saveButton, &buy.cashButton, &buy.gemButton, &buy.adButton}) {
        if (TapButton(events, screen, *button)) return true;
    }
    return false;
}

// Taps the entry of `id` when it is not selected yet, else pays for it.
bool Buy(engine::EventSystem& events, const ScreenButtons& screen, KeepCatBuyPanel& buy, const std::string& id) {
    // Selecting and paying take separate calls: the first taps the entry, and a later one finds it
    // selected and goes on to Pay.
    if (!buy.selectData || buy.selectData->sprite != id) {
        for (const auto& entry : buy.items) {
            if (entry && entry->data.sprite == id) return TapButton(events, screen, entry->selectButton);
        }
        return false;
    }
    return Pay(events, screen, buy);
}

// A point of the screen whose ray meets the cat (its collider on the cat layer), searched on a grid.
bool CatOnScreen(engine::Vec2& point) {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return false;
    const engine::Device& device = engine::Device::Instance();
    const float width = static_cast<float>(device.ScreenWidth());
    const float height = static_cast<float>(device.ScreenHeight());
    const engine::LayerMask mask = engine::Layers::GetMask("Cat");
    // Both counts start at 1 and stop short of the divisor, so no sample lies on the screen's
    // edge. At 1600 by 2400 the 345 samples run from (100, 100) to (1500, 2300), and the first hit
    // ends the search.
    for (int row = 1; row < 24; ++row) {
        for (int column = 1; column < 16; ++column) {
            const engine::Vec2 candidate{width * column / 16.0f, height * row / 24.0f};
            engine::RaycastHit hit;
            if (engine::Physics::Raycast(camera->ScreenPointToRay(candidate), hit,
                                         std::numeric_limits<float>::infinity(), mask)) {
                point = candidate;
                return true;
            }
        }
    }
    return false;
}

// One stroke over the cat: a short drag across it.
bool Stroke() {
    engine::Input& input = engine::Input::Main();
    // A drag still being fed in counts as this step's action, so a second one is not started over
    // it.
    if (input.isInjecting()) return true;
    engine::Vec2 point;
    if (!CatOnScreen(point)) return false;
    // Starts 6 to the left of the point that hit and moves right, so the finger passes over it.
    return input.InjectDrag({point.x - 6.0f, point.y}, {12.0f, 0.0f}, 12);
}

bool StepBuyList(engine::EventSystem& events, const ScreenButtons& screen, CatRobot& robot, KeepCatPanel& room,
                 KeepCatBuyPanel& buy, engine::Random& random) {
    if (buy.HasCommitted()) return false;  // waiting for the meal, the stroke or the slide
    // Without a back callback there is no list to leave, so the visit's flags are not consulted.
    if (!buy.backCallback) return Pay(events, screen, buy);  // a forced first pick: the first item
    switch (buy.keepCatType) {
        case KeepCatType::Feeding: {
            if (robot.fed) return TapButton(events, screen, buy.backButton);
            // Picked once per visit and kept in the robot, so the calls that select and then pay
            // aim at the same food.
            if (robot.food.empty() && !room.feedDatas.empty()) {
                // The first food, or now and then another one the wallet affords.
                robot.food = room.feedDatas.front().sprite;
                const KeepCatItemData& other =
                    room.feedDatas[static_cast<std::size_t>(random.Range(0, static_cast<int>(room.feedDatas.size())))];
                // One chance in three, drawn only when the other food is affordable, so the wallet
                // also affects how far the random sequence advances.
                if (Affordable(other) && random.Range(0, 3) == 0) robot.food = other.sprite;
            }
            if (!buy.selectData || buy.selectData->sprite != robot.food) return Buy(events, screen, buy, robot.food);
            if (!Pay(events, screen, buy)) return false;
            // Set once the pay button is tapped, even if nothing was committed, so the robot moves
            // on instead of tapping again; only a commit adds to the count.
            robot.fed = true;
            if (buy.HasCommitted()) ++robot.feeds;
            return true;
        }
        case KeepCatType::Interaction:
            if (robot.stroked) return TapButton(events, screen, buy.backButton);
            // The hand is selected by the Buy call below on an earlier step; once it is selected,
            // this branch pays for it.
            if (buy.selectData && buy.selectData->sprite == KeepCat_Cat::kHandInteraction) {
                if (!Pay(events, screen, buy)) return false;
                robot.stroked = true;
                if (buy.HasCommitted()) ++robot.strokes;
                return true;
            }
            return Buy(events, screen, buy, KeepCat_Cat::kHandInteraction);
        default: {
            if (robot.shopped) return TapButton(events, screen, buy.backButton);
            const std::vector<KeepCatItemData>& list = room.ListOf(buy.keepCatType);
            const std::string saved = KeepCatPanel::GetClassifyItemName(buy.keepCatType);
            for (const KeepCatItemData& item : list) {
                // Skips the item already saved and what the wallet can't cover, so the first one
                // left is the target. With A saved and B too dear, C is selected on one call and
                // paid for on a later one.
                if (item.sprite == saved || !Affordable(item)) continue;
                if (buy.selectData && buy.selectData->sprite == item.sprite) {
                    if (!Pay(events, screen, buy)) return false;
                    robot.shopped = true;
                    if (buy.HasCommitted()) ++robot.buys;
                    return true;
                }
                return Buy(events, screen, buy, item.sprite);
            }
            robot.shopped = true;  // nothing new it can pay for
            return TapButton(events, screen, buy.backButton);
        }
    }
}

}  // namespace

bool StepCatRoom(engine::EventSystem& events, const ScreenButtons& screen, CatRobot& robot, engine::Random& random) {
    auto* room = dynamic_cast<KeepCatPanel*>(UIManager::GetPanel(PanelName::KeepCatPanel));
    if (room == nullptr || !UIManager::PanelIsOpen(PanelName::KeepCatPanel)) {
        // The end of a visit is noticed on the first call that finds the room closed, and clearing
        // inRoom keeps it from being counted twice.
        if (robot.inRoom) ++robot.visits;
        robot.inRoom = false;
        return false;
    }
    const KeepCatData& cat = DataManager::_playerData.keepCatData;
    if (!robot.inRoom) {
        // A fresh CatRobot resets every per-visit field at once. Only the totals copied here
        // survive, so a new total has to be added to this list.
        CatRobot next;
        next.visits = robot.visits;
        next.feeds = robot.feeds;
        next.strokes = robot.strokes;
        next.levels = robot.levels;
        next.buys = robot.buys;
        robot = next;
        robot.inRoom = true;
        // The level on entry is the baseline, so levels reached before this visit are not counted.
        robot.lastLevel = cat.rewardLevel1;
        robot.wantsShopping = random.Range(0, 3) == 0;
    }
    if (cat.rewardLevel1 > robot.lastLevel) {
        // Adds the difference, so a jump from level 4 to 6 between two calls counts as 2.
        robot.levels += cat.rewardLevel1 - robot.lastLevel;
        robot.lastLevel = cat.rewardLevel1;
    }
    KeepCat_Cat* keepCat = room->KeepCatScript();
    // A stroke under way: the finger moves over the cat.
    if (keepCat != nullptr && keepCat->isInteract) return Stroke();

    RewardPanel* hud = room->rewardPanel.Get();
    if (hud != nullptr) {
        if (hud->IsSheetOpen()) {
            const bool video = random.Range(0, 3) == 0;
            // One time in three the video button is tried first; if it can't be reached, the close
            // button is tapped instead.
            return TapButton(events, screen, video ? hud->rewardADButton : hud->rewardCloseButton) ||
                   TapButton(events, screen, hud->rewardCloseButton);
        }
        // A full bar first: its tutorial mask lets no tap reach the bubbles.
        if (cat.rewardEXP1 >= RewardPanel::kLevelEXP && !hud->IsClaiming() && TapButton(events, screen, hud->rewardButton)) {
            return true;
        }
        for (const auto& [id, bubble] : hud->bubbleItems) {
            // Bubbles already clicked are skipped, so the step goes to one that still needs a tap.
            if (bubble && !bubble->isClick && TapButton(events, screen, bubble->button)) return true;
        }
    }

    KeepCatBuyPanel* buy = room->keepCatBuyPanel.Get();
    // An open list takes the whole step even when it does nothing, so the panels below are not
    // reached while it waits.
    if (buy != nullptr && buy->IsOpen()) return StepBuyList(events, screen, robot, *room, *buy, random);

    KeepCatClassifyPanel* classify = room->keepCatClassifyPanel.Get();
    if (classify != nullptr && classify->IsOpen()) {
        // The empty check also keeps the draw below from running over a range with no slots.
        if (robot.shopped || classify->items.empty()) return TapButton(events, screen, classify->backButton);
        const std::size_t slot = static_cast<std::size_t>(random.Range(0, static_cast<int>(classify->items.size())));
        // An empty or unreachable slot gives false, and the next call draws again.
        return classify->items[slot] && TapButton(events, screen, classify->items[slot]->selectButton);
    }

    KeepCatFunctionPanel* bar = room->keepCatFunctionPanel.Get();
    if (bar == nullptr || !bar->IsOpen()) return false;
    // Feeding comes first, then the stroke, then shopping on the visits that want it; each flag
    // set in StepBuyList moves the robot on to the next.
    if (!robot.fed) return TapButton(events, screen, bar->feedButton);
    if (!robot.stroked) return TapButton(events, screen, bar->interactButton);
    if (robot.wantsShopping && !robot.shopped) {
        return TapButton(events, screen, random.Range(0, 2) == 0 ? bar->dressButton : bar->propButton);
    }
    // Leaves once every bubble is taken.
    if (hud == nullptr || hud->bubbleItems.empty()) return TapButton(events, screen, bar->quitButton);
    // Bubbles are left but none could be tapped, so the robot stays and tries again on the next
    // call.
    return false;
}

}  // namespace orvo::app
