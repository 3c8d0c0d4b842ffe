/*
 * Answers the series list and the end screen with at most one tap per step, handing the button to
 * the caller's tap callback rather than to the event system. The list takes precedence over the
 * end screen, which is left to other steps until isClackButton is set. PromoRobotState keeps the
 * id of the last episode handled, so that repeated steps on one end screen neither open the list
 * again nor count its banner twice.
 */
#include "app/robot/PromoRobot.h"

#include "engine/dialogue/StandardUIResponseButton.h"
#include "engine/ui/EventSystem.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/crosspromote/MoreSeriesPanel.h"
#include "game/story/EpisodeController.h"
#include "game/story/completed/GameCompletedMenuPanel.h"
#include "game/story/completed/GameCompletedPanel.h"

namespace orvo::app {
namespace {

bool TapButton(const ScreenButtons& screen, const engine::Button* button,
               const std::function<void(const engine::ClickableButton&)>& tap) {
    if (const engine::ClickableButton* clickable = screen.Find(button)) {
        tap(*clickable);
        return true;
    }
    return false;
}

bool AnswerMoreSeries(const ScreenButtons& screen, const std::function<void(const engine::ClickableButton&)>& tap) {
    auto* panel = dynamic_cast<MoreSeries::MoreSeriesPanel*>(UIManager::GetPanel(PanelName::MoreSeriesPanel));
    if (panel == nullptr || !UIManager::PanelIsOpen(PanelName::MoreSeriesPanel)) return false;
    const MoreSeries::EpItem* selected = panel->selectEpItem.Get();
    // Playing the own series takes two steps: while it is not selected, the loop below taps its
    // entry, and play follows at a later step.
    if (selected != nullptr && selected->epName == panel->epName && TapButton(screen, panel->playButton.Get(), tap)) {
        return true;
    }
    for (const engine::Handle<MoreSeries::EpItem>& item : panel->epItems) {
        if (item && item->epName == panel->epName && TapButton(screen, item->button.Get(), tap)) return true;
    }
    // No own series in the list: play is what the panel shows.
    TapButton(screen, panel->playButton.Get(), tap);
    return true;  // the panel fades; wait for it
}

}  // namespace

bool AnswerCrossPromotion(engine::EventSystem& /*events*/, const ScreenButtons& screen, PromoRobotState& state,
                          const std::function<void(const engine::ClickableButton&)>& tap) {
    if (AnswerMoreSeries(screen, tap)) {
        return true;
    }
    auto* end = dynamic_cast<GameCompletedPanel*>(UIManager::GetPanel(PanelName::GameCompletedPanel));
    if (end == nullptr || !UIManager::PanelIsOpen(PanelName::GameCompletedPanel)) return false;
    const GameCompletedMenuPanel* menu = end->gameCompletedMenuPanel.Get();
    if (menu == nullptr || !menu->moreSeriesButton || !menu->moreSeriesButton->object().activeInHierarchy()) {
        return false;
    }
    // Both remembered ids start at 0, so with a fresh state a missing controller leads to no
    // banner count and no visit.
    const int episode = end->epController ? end->epController->instanceId() : 0;
    if (menu->isCD && state.bannerEpisode != episode) {
        state.bannerEpisode = episode;
        ++state.bannerShows;
    }
    if (!end->isClackButton) return false;  // the end screen's own buttons first
    // The visit is recorded only if the button could be tapped; otherwise the step goes on to the
    // other buttons and the list gets another chance later.
    if (state.visitedEpisode != episode && TapButton(screen, menu->moreSeriesButton.Get(), tap)) {
        state.visitedEpisode = episode;
        ++state.moreSeriesVisits;
        return true;
    }
    // What else the end screen offers, without the banner and the list button.
    for (const engine::ClickableButton& clickable : screen.buttons()) {
        const engine::Button* button = clickable.button.Get();
        if (button == nullptr || button == menu->crossPromoteButton.Get() || button == menu->moreSeriesButton.Get()) continue;
        if (button->object().name() == "Story") continue;
        // Dialogue response buttons are left out too, so a choice still on screen is not answered
        // from here.
        if (button->object().GetComponent<engine::StandardUIResponseButton>() != nullptr) continue;
        tap(clickable);
        return true;
    }
    return true;  // the end screen goes on by itself
}

}  // namespace orvo::app
