#include "app/robot/StoryRobot.h"

#include "app/Autoplay.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICamera.h"
#include "game/core/GameSettingsPanel.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/EventPenetrate.h"
#include "game/core/ui/UIManager.h"
#include "game/dressup/MainMenuController.h"
#include "game/dressup/MainMenuPanel.h"
#include "game/story/EpUnlockPanel.h"
#include "game/story/EpisodeController.h"
#include "game/story/completed/GameCompletedPanel.h"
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

// From an episode to the main menu, once the game offers the way (PlayerData.isUnlockStory, after the
// first drama's unlock level): the end screen's story button, or the pause menu's exit.
bool LeaveEpisode(engine::EventSystem& events, StoryRobotState& state) {
    if (!DataManager::_playerData.isUnlockStory) return false;
    if (UIManager::PanelIsOpen(PanelName::LoadingPanel)) return false;
    state.screen.Collect(events, ScreenButtons::Leave::Nothing);
    if (auto* end = OpenPanel<GameCompletedPanel>(PanelName::GameCompletedPanel)) {
        if (end->isClackButton) return true;  // on its way out
        return TapButton(events, state.screen, end->storyButton.Get());
    }
    auto* settings = OpenPanel<GameSettingsPanel>(PanelName::GameSettingsPanel);
    if (settings == nullptr || !DataManager::_dontSaveData.isGameRestart) return false;
    const engine::Object* sheet = settings->settingsPanel.Get();
    if (sheet != nullptr && sheet->activeInHierarchy()) {
        // The sheet fades in on real time: its exit works once a tap reaches it.
        TapButton(events, state.screen, settings->exitButton.Get());
        return true;
    }
    return TapButton(events, state.screen, settings->pauseButton.Get());
}

bool PickDrama(engine::EventSystem& events, StoryRobotState& state) {
    if (state.drama.empty() || !state.picking) return false;
    const bool current = DataManager::_playerData.dramaName == state.drama;
    if (const auto* episode = engine::Object::FindFirstOfType<EpisodeController>()) {
        if (current && episode->dramaName_GA == state.drama) {
            state.picking = false;  // there: play on
            return false;
        }
        return LeaveEpisode(events, state);
    }
    if (UIManager::PanelIsOpen(PanelName::LoadingPanel)) return false;
    if (engine::Object::FindFirstOfType<MainMenuController>() == nullptr) return false;
    if (auto* selection = OpenPanel<EpisodesPanel>(PanelName::EpisodesPanel)) {
        if (current) return true;  // closing on its own
        return PickInSelection(events, state, *selection);
    }
    state.screen.Collect(events, ScreenButtons::Leave::WalletAndPausePanels);
    if (const EventPenetrate* mask = engine::Object::FindFirstOfType<EventPenetrate>()) {
        // A tutorial step lets only its control be reached: a player taps that one first.
        const engine::Object* target = mask->target.Get();
        return target != nullptr && TapButton(events, state.screen, target->GetComponent<engine::Button>());
    }
    if (auto* hub = OpenPanel<MainMenuPanel>(PanelName::MainMenuPanel)) {
        if (hub->IsLeaving()) return true;
        // The hub shows its tutorial steps when its play group has slid in: wait for them.
        const engine::RectTransform* play = hub->playPanel.Get();
        if (play != nullptr && play->anchoredPosition3D().x != hub->playOrigin.x) return true;
        return TapButton(events, state.screen, current ? hub->playButton.Get() : hub->epButton.Get());
    }
    // The closet view first: the main scene's own way to the hub.
    if (const engine::ClickableButton* home = Named(state.screen, "Home")) {
        events.Tap(home->screenPoint);
        return true;
    }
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
    events.Drag(start, {direction < 0 ? -kDragPixels : kDragPixels, 0.0f}, kDragMoves);
    return true;
}

}  // namespace orvo::app
