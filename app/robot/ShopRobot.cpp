/*
 * Works through a shop visit in a fixed order, wheel, wait, gem video, close button, taking the
 * first that applies at each step, so the shop is closed only when nothing before it taps or
 * waits.
 */
#include "app/robot/ShopRobot.h"

#include "game/core/data/DataManager.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/ShopPanel.h"

namespace orvo::app {

bool AnswerShop(engine::EventSystem& events, const ScreenButtons& screen, ShopRobotState& state) {
    auto* shop = dynamic_cast<ShopPanel*>(UIManager::GetPanel(PanelName::ShopPanel));
    if (shop == nullptr || !UIManager::PanelIsOpen(PanelName::ShopPanel)) {
        state.visiting = false;
        return false;
    }
    if (!state.visiting) {
        state.visiting = true;
        state.videoTried = false;
    }
    // Asked before isClick, because AnswerWheel also has to confirm the reward popup that lies
    // over the shop.
    if (AnswerWheel(events, screen, *shop, state.wheel)) return true;
    if (shop->isClick) return true;
    if (!state.videoTried && DataManager::_playerData.adToGemCount > 0) {
        if (const engine::ClickableButton* video = screen.Find(shop->adToGemButton.Get())) {
            state.videoTried = true;
            ++state.gemVideoTaps;
            events.Tap(video->screenPoint);
            return true;
        }
    }
    if (const engine::ClickableButton* close = screen.Find(shop->closeButton.Get())) {
        events.Tap(close->screenPoint);
        return true;
    }
    return false;
}

}  // namespace orvo::app
