/*
 * Takes one step at the shop's wheel: it confirms an open reward popup, waits while the shop is
 * busy, or spins if it has not yet done so today and luckSpinAdCount is above zero.
 */
#include "app/robot/SpinRobot.h"

#include "engine/core/WallClock.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/RewardsPanel.h"
#include "game/economy/ShopPanel.h"

namespace orvo::app {

bool AnswerWheel(engine::EventSystem& events, const ScreenButtons& screen, ShopPanel& shop, SpinRobotState& state) {
    // The result: the reward popup over the shop.
    if (UIManager::PanelIsOpen(PanelName::RewardsPanel)) {
        auto* rewards = dynamic_cast<RewardsPanel*>(UIManager::GetPanel(PanelName::RewardsPanel));
        if (rewards == nullptr) return false;
        if (const engine::ClickableButton* ok = screen.Find(rewards->okButton.Get())) {
            events.Tap(ok->screenPoint);
            return true;
        }
        return false;
    }
    if (shop.isClick) return true;  // fading in, or the wheel turning
    const std::int64_t today = engine::WallClock::Current().Today().Ticks();
    // An empty lastSpinDay means no spin yet, so the first day passes this test.
    if (state.lastSpinDay && *state.lastSpinDay == today) return false;
    if (DataManager::_playerData.luckSpinAdCount <= 0) return false;
    const engine::ClickableButton* spin = screen.Find(shop.luckSpinButton.Get());
    if (spin == nullptr) return false;
    // The day is recorded only once the button was found, so an unreachable wheel is tried again.
    state.lastSpinDay = today;
    ++state.spinTaps;
    events.Tap(spin->screenPoint);
    return true;
}

}  // namespace orvo::app
