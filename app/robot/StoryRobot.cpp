#include "app/robot/StoryRobot.h"

#include "app/Autoplay.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICamera.h"
#include "game/core/GameSettingsPanel.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIManager.h"
#include "game/dressup/MainMenuController.h"
#include "game/story/EpUnlockPanel.h"
#include "game/story/EpisodeController.h"
#include "game/story/selection/CustomHorizontalScrollView.h"
#include "game/story/selection/EpisodesPanel.h"
#include "game/story/selection/ScrollViewItem.h"

namespace orvo::app {
namespace {

// How far one drag carries the finger, and in how many moves: past a quarter cover, so that the
// release snaps the next cover in.
constexpr float kDragPixels = 400.0f;
constexpr int kDragMoves = 10;

template <class T>
T* OpenPanel(PanelName name) {
    return UIManager::PanelIsOpen(name) ? dynamic_cast<T*>(UIManager::GetPanel(name)) : nullptr;
}

bool TapButton(engine::EventSystem& events, const ScreenButtons& screen, const engine::Button* button) {
    const engine::ClickableButton* clickable = screen.Find(button);
    if (clickable == nullptr) return false;
    events.Tap(clickable->screenPoint);
    return true;
}

// The first reachable button whose object has that name.
const engine::ClickableButton* Named(const ScreenButtons& screen, std::string_view name) {
    for (const engine::ClickableButton& clickable : screen.buttons()) {
        if (const engine::Button* button = clickable.button.Get(); button != nullptr && button->object().name() == name) {
            return &clickable;
        }
    }
    return nullptr;
}

bool AnswerGate(RobotFinger& finger, engine::EventSystem& events, StoryRobotState& state) {
    EpUnlockPanel* gate = OpenPanel<EpUnlockPanel>(PanelName::EpUnlockPanel);
    const bool open = gate != nullptr;
    if (state.gateWasOpen && !open) {
        if (state.lastGateTap == StoryRobotState::GateTap::Gem) ++state.gateGemUnlocks;
        if (state.lastGateTap == StoryRobotState::GateTap::Video) ++state.gateVideoPasses;
        state.lastGateTap = StoryRobotState::GateTap::None;
    }
    state.gateWasOpen = open;
    if (!open) return false;
    if (gate->isClosing()) return true;  // fading out
    state.screen.Collect(events, ScreenButtons::Leave::WalletAndPausePanels);
    if (DataManager::_playerData.gemCount >= gate->gemCount) {
        if (TapButton(events, state.screen, gate->gemButton.Get())) state.lastGateTap = StoryRobotState::GateTap::Gem;
        return true;
    }
    if (state.screen.Find(gate->adButton.Get()) != nullptr) {
        finger.NoteVideoTap();
        TapButton(events, state.screen, gate->adButton.Get());
        state.lastGateTap = StoryRobotState::GateTap::Video;
    }
    return true;
}

// In the story selection: toward the wanted drama's cover, then its two taps.
bool PickInSelection(engine::EventSystem& events, StoryRobotState& state, EpisodesPanel& panel) {
    CustomHorizontalScrollView* view = panel.view.Get();
    if (view == nullptr) return false;
    if (view->isMoveTo) return true;  // a snap under way
    ScrollViewItem* cover = nullptr;
    for (const auto& handle : view->itemList) {
        if (ScrollViewItem* item = handle.Get(); item != nullptr && item->epName == state.drama) cover = item;
    }
    if (cover == nullptr) return false;
    state.screen.Collect(events, ScreenButtons::Leave::WalletAndPausePanels);
    // Centred: the second tap selects it; in sight: the first tap centres it; else a drag toward it.
    if (TapButton(events, state.screen, cover->selectButton.Get())) return true;
    return DragStorySelection(events, cover->X() > 0.0f ? -1 : 1);
}

// From an episode to the main menu, through the pause menu.
bool LeaveEpisode(engine::EventSystem& events, StoryRobotState& state) {
    auto* settings = OpenPanel<GameSettingsPanel>(PanelName::GameSettingsPanel);
    if (settings == nullptr || !DataManager::_dontSaveData.isGameRestart) return false;
    if (UIManager::PanelIsOpen(PanelName::LoadingPanel)) return false;
    state.screen.Collect(events, ScreenButtons::Leave::Nothing);
    if (GameSettingsPanel::IsOpenSettingsPanel()) return TapButton(events, state.screen, settings->exitButton.Get());
    return TapButton(events, state.screen, settings->pauseButton.Get());
}

bool PickDrama(engine::EventSystem& events, StoryRobotState& state) {
    if (state.drama.empty()) return false;
    if (auto* panel = OpenPanel<EpisodesPanel>(PanelName::EpisodesPanel)) {
        if (DataManager::_playerData.dramaName == state.drama) return false;  // closing on its own
        return PickInSelection(events, state, *panel);
    }
    if (DataManager::_playerData.dramaName == state.drama) return false;
    if (UIManager::PanelIsOpen(PanelName::LoadingPanel)) return false;
    if (engine::Object::FindFirstOfType<MainMenuController>() != nullptr) {
        state.screen.Collect(events, ScreenButtons::Leave::WalletAndPausePanels);
        if (const engine::ClickableButton* ep = Named(state.screen, "EpButton")) {
            events.Tap(ep->screenPoint);
            return true;
        }
        return false;
    }
    if (engine::Object::FindFirstOfType<EpisodeController>() != nullptr) return LeaveEpisode(events, state);
    return false;
}

}  // namespace

bool AnswerStory(RobotFinger& finger, engine::EventSystem& events, StoryRobotState& state) {
    if (AnswerGate(finger, events, state)) return true;
    return PickDrama(events, state);
}

bool DragStorySelection(engine::EventSystem& events, int direction) {
    auto* panel = OpenPanel<EpisodesPanel>(PanelName::EpisodesPanel);
    if (panel == nullptr || direction == 0) return false;
    const CustomHorizontalScrollView* view = panel->view.Get();
    const auto* band = view != nullptr ? view->object().GetComponent<engine::RectTransform>() : nullptr;
    if (band == nullptr) return false;
    const engine::Vec2 start = engine::RectTransform::WorldToScreenPoint(UIManager::Camera(), band->position());
    const float step = (direction < 0 ? -kDragPixels : kDragPixels) / kDragMoves;
    engine::Vec2 at = start;
    events.PointerDown(at);
    for (int i = 0; i < kDragMoves; ++i) {
        at.x += step;
        events.PointerMove(at);
    }
    events.PointerUp(at);
    return true;
}

}  // namespace orvo::app
