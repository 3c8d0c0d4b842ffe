/*
 * Plays story choices as a small state machine driven by OnUpdate: Step collects the menu's
 * buttons, presses one, then waits until every collected handle is empty before it collects again.
 * The list and isClick together hold the phase, so they are reset together. Each phase takes a
 * step of its own, so a press comes at least one interval after the collection.
 */
#include "game/boot/dev/AutomatedTesting.h"

#include "engine/core/Time.h"
#include "engine/dialogue/StandardUIMenuPanel.h"
#include "game/core/data/DataManager.h"
#include "game/story/completed/AutomatedTestingFlag.h"

namespace orvo {

bool AutomatedTesting::IsTesting() { return AutomatedTestingFlag::isTesting; }

void AutomatedTesting::SetIsTesting(bool testing) {
    NotSaveData& flags = DataManager::_dontSaveData;
    flags.interValue = true;
    flags.payChoiceValue = true;
    flags.epUnlock = false;
    AutomatedTestingFlag::isTesting = testing;
}

engine::Object* AutomatedTesting::ButtonBase() {
    if (!buttonBase_) {
        auto* menu = engine::Object::FindFirstOfType<engine::StandardUIMenuPanel>();
        buttonBase_ = menu != nullptr ? &menu->object() : nullptr;
    }
    return buttonBase_.Get();
}

void AutomatedTesting::OnUpdate() {
    if (!IsTesting()) return;
    cd += engine::Time::Main().deltaTime();
    if (cd < kStepSeconds) return;
    // The excess is dropped, so a long frame of 2 s gives one step, not four.
    cd = 0.0f;
    Step();
}

void AutomatedTesting::Step() {
    if (buttons.empty()) {
        engine::Object* base = ButtonBase();
        if (base == nullptr) return;
        std::vector<engine::Button*> found;
        base->GetComponentsInChildren(found);
        for (engine::Button* button : found) buttons.emplace_back(button);
        return;
    }
    if (!isClick) {
        // A negative index also falls back to 0; it is tested first because the cast would turn it
        // into a huge number.
        const std::size_t index = clickIndex >= 0 && static_cast<std::size_t>(clickIndex) < buttons.size()
                                      ? static_cast<std::size_t>(clickIndex)
                                      : 0;
        if (buttons[index]) buttons[index]->onClick.Invoke();
        isClick = true;
        return;
    }
    for (const auto& button : buttons) {
        if (button) return;  // the menu is still there
    }
    buttons.clear();
    isClick = false;
}

}  // namespace orvo
