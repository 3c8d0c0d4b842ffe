#include "app/robot/ClosetRobot.h"

#include "engine/ui/ScrollRect.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/GuideMask.h"
#include "game/core/ui/UIManager.h"
#include "game/dressup/ClothChangingPanel.h"

#include <vector>

namespace orvo::app {
namespace {

// Steps with nothing shown after which the robot takes the exit (every category closed).
constexpr int kMaxWaits = 60;
// Taps in one category before it is left as it is.
constexpr int kMaxTries = 8;

bool TapButton(const ScreenButtons& screen, engine::EventSystem& events, const engine::Button* button) {
    if (button == nullptr) return false;
    const engine::ClickableButton* clickable = screen.Find(button);
    if (clickable == nullptr) return false;
    events.Tap(clickable->screenPoint);
    return true;
}

// Taps an item, scrolling it into view first as a finger would.
bool TapItem(const ScreenButtons& screen, engine::EventSystem& events, ClothChangingItemBase& item) {
    const engine::Button* button = item.selectButton.Get();
    if (button == nullptr) return false;
    if (screen.Find(button) == nullptr) {
        for (engine::Object* up = item.object().parent(); up != nullptr; up = up->parent()) {
            if (auto* scroll = up->GetComponent<engine::ScrollRect>()) {
                if (auto* rect = item.object().GetComponent<engine::RectTransform>()) scroll->ScrollIntoView(*rect);
                break;
            }
        }
        return true;  // tapped on the next step, once in view
    }
    return TapButton(screen, events, button);
}

bool UnderObject(const engine::Object& object, const engine::Object* root) {
    for (const engine::Object* up = &object; up != nullptr; up = up->parent()) {
        if (up == root) return true;
    }
    return false;
}

bool CanPay(const ClothChangingItemBase& item, bool free) {
    if (free) return true;
    const PlayerData& player = DataManager::_playerData;
    switch (item.currencyType) {
        case CurrencyType::Money: return player.cashCount >= item.price;
        case CurrencyType::Gem: return player.gemCount >= item.price;
        // A player taps a video offer whether or not one has loaded yet; without one nothing is unlocked
        // and the robot moves on after its tries. (Asking the ad network would make a seeded run depend
        // on when its loads finish.)
        case CurrencyType::RV: return true;
    }
    return false;
}

ClosetRobotState::Paid PaidBy(const ClothChangingItemBase& item, bool free) {
    if (free) return ClosetRobotState::Paid::Free;
    switch (item.currencyType) {
        case CurrencyType::Money: return ClosetRobotState::Paid::Cash;
        case CurrencyType::Gem: return ClosetRobotState::Paid::Gems;
        case CurrencyType::RV: return ClosetRobotState::Paid::Video;
    }
    return ClosetRobotState::Paid::Free;
}

void NotePending(ClosetRobotState& state) {
    ClothChangingItemBase* item = state.pending.Get();
    if (item == nullptr) {
        state.pending = {};
        return;
    }
    if (!item->IsUnlock()) return;
    switch (state.paid) {
        case ClosetRobotState::Paid::Free: ++state.unlocks.free; break;
        case ClosetRobotState::Paid::Cash: ++state.unlocks.cash; break;
        case ClosetRobotState::Paid::Gems: ++state.unlocks.gems; break;
        case ClosetRobotState::Paid::Video: ++state.unlocks.video; break;
    }
    state.pending = {};
}

// Selects `item` (when it is not selected yet) or taps its unlock button.
bool Buy(ClosetRobotState& state, const ScreenButtons& screen, engine::EventSystem& events,
         IClothChangingCategory& category, ClothChangingItemBase& item) {
    if (category.Selected() != &item) return TapItem(screen, events, item);
    const engine::Button* unlock = category.UnlockControl();
    if (unlock == nullptr) return TapButton(screen, events, category.NextControl());
    state.pending = &item;
    state.paid = PaidBy(item, category.UnlockIsFree());
    return TapButton(screen, events, unlock);
}

}  // namespace

bool StepClosetRobot(ClosetRobotState& state, const ScreenButtons& screen, engine::EventSystem& events, bool explore) {
    engine::Random& random = state.random;
    NotePending(state);
    auto* panel = dynamic_cast<ClothChangingPanel*>(UIManager::GetPanel(PanelName::ClothChangingPanel));
    if (panel == nullptr || !UIManager::PanelIsOpen(PanelName::ClothChangingPanel)) {
        if (state.visiting) {
            ClosetRobotState next;
            next.unlocks = state.unlocks;
            next.random = state.random;
            state = next;
        }
        return false;
    }
    state.visiting = true;
    IClothChangingCategory* category = panel->CurrentCategory();
    // The tutorial's mask leaves one button to tap through its hole: the robot follows it as a player
    // would (a tap on the mask itself does nothing).
    if (const GuideMask* mask = GuideMask::Instance(); mask != nullptr && mask->guide) {
        const engine::Object* guide = mask->guide.Get();
        for (const engine::ClickableButton& clickable : screen.buttons()) {
            const engine::Button* button = clickable.button.Get();
            if (button == nullptr || UnderObject(button->object(), guide)) continue;
            if (category != nullptr && button == category->UnlockControl() && category->Selected() != nullptr) {
                state.pending = category->Selected();
                state.paid = PaidBy(*category->Selected(), category->UnlockIsFree());
            }
            events.Tap(clickable.screenPoint);
            return true;
        }
        return true;
    }
    if (category == nullptr || category->slideState() != IClothChangingCategory::SlideState::Shown) {
        // A slide or a show-off: wait, unless nothing ever comes.
        if (++state.waits > kMaxWaits) return TapButton(screen, events, panel->exitButton.Get());
        return true;
    }
    state.waits = 0;
    if (category != state.category) {
        state.category = category;
        ++state.categoriesSeen;
        state.triesHere = 0;
        state.explored = false;
    }
    // Every category has come round once: the look is done.
    if (state.categoriesSeen > ClothChangingPanel::kCategoryCount) return TapButton(screen, events, panel->exitButton.Get());
    if (++state.triesHere > kMaxTries) return TapButton(screen, events, category->NextControl());

    std::vector<ClothChangingItemBase*> shown;
    for (ClothChangingItemBase* item : category->ItemList()) {
        if (item->object().activeSelf()) shown.push_back(item);
    }
    const bool asked = panel->requirement() != nullptr && category->categoryOpen();
    const ClothChangingItemBase* worn = nullptr;
    for (ClothChangingItemBase* item : shown) {
        if (item->FindSelectItem() && item->IsUnlock()) worn = item;
    }

    // A look-around: a preview of another item, now and then bought when it can be paid for.
    if (explore && !state.explored && !shown.empty()) {
        ClothChangingItemBase* other = shown[static_cast<std::size_t>(random.Range(0, static_cast<int>(shown.size())))];
        if (category->Selected() != other) return TapItem(screen, events, *other);
        state.explored = true;
        if (!other->IsUnlock() && random.Range(0, 3) == 0 && CanPay(*other, category->FirstUnlockFree())) {
            return Buy(state, screen, events, *category, *other);
        }
    }

    if (asked && worn == nullptr) {
        for (ClothChangingItemBase* item : shown) {
            if (item->IsUnlock()) return TapItem(screen, events, *item);  // owned: worn at once
        }
        for (ClothChangingItemBase* item : shown) {
            if (CanPay(*item, category->FirstUnlockFree())) return Buy(state, screen, events, *category, *item);
        }
    }
    return TapButton(screen, events, category->NextControl());
}

}  // namespace orvo::app
