#pragma once
// The loading screen (panel LoadingPanel): it covers every switch from one screen to the next.
//
// Opening it starts the switch: the previous screen's instances are destroyed, the story scene
// "Episode" is reloaded (the scene controller carried across), and after 1 s of game time the next
// screen is chosen and preloaded: the current episode, or the main scene when the run-only record says
// so or when the episode starts in the closet and the closet visit has not happened yet (ToLoading).
// The game is saved as the preload starts. Once the preload is in and at least 1.5 s of game time have
// passed since it started, the screen is instantiated; its controller reports ready
// (LoadingCallback::LoadingEpisodeEnd) and in the next frame the loading screen invokes its start
// (LoadingCallback::EpisodePlay), which closes the loading screen. No step has a time-out. An episode
// whose screen cannot be built ends the run with its file and fault named (EpisodeUnavailable).
//
// Openers set DataManager::_dontSaveData.loadingScene before UIManager::Open(PanelName::LoadingPanel).
#include "engine/core/Routine.h"
#include "engine/ui/UIEvent.h"
#include "game/core/ui/UIBase.h"

#include <string_view>

#include <functional>

namespace orvo {

class LoadingPanel : public engine::Cloneable<LoadingPanel, UIBase> {
public:
    enum class LoadingPanelStyle : int { BasisPanel = 0, EpisodePanel = 1 };

    // Minimum display time of the preload, and the pause after the scene reload (game seconds).
    static constexpr float kMinPreloadSeconds = 1.5f;
    static constexpr float kAfterReloadSeconds = 1.0f;

    // ---- state ------------------------------------------------------------------------------------
    bool isLoadingEpisodeEnd = false;  // the new screen has reported ready
    int loadingCount = 0;              // raised when a switch starts, 0 again when its scene part ends
    // Set by openers to EpisodePanel; the loading screen's behaviour does not depend on it.
    static inline LoadingPanelStyle loadingPanelStyle = LoadingPanelStyle::BasisPanel;
    // When an episode's screen cannot be built (its file changed after start-up), the player's notice,
    // under this key, opens with this term's text and names the file and the fault; the run then ends
    // (RunStop) instead of trying the same file again.
    static constexpr std::string_view kEpisodeUnavailableTerm = "EpisodeUnavailable";
    static constexpr std::string_view kContentNoticeKey = "content";
    bool isPreLoad = false;   // the next screen's preload is in
    bool isCountDown = false; // the minimum display time is being counted
    float countDown = 0;      // seconds counted

    // The dialogue engine's stop of its current conversation, invoked when set; filled where the game is
    // put together (DialogueHooks.h), so that no line of the old screen outlives the switch.
    static inline std::function<void()> stopConversation;

    // ---- the panel cycle --------------------------------------------------------------------------
    void Init() override;
    void Show() override;
    void Hide() override;

    // ---- steps ------------------------------------------------------------------------------------
    void LoadingEpisodeEnd() { isLoadingEpisodeEnd = true; }
    void PreloadAssetsCallback() { isPreLoad = true; }
    // Chooses the next screen and starts its preload, then saves.
    void ToLoading();
    // The episode to show could not be built: tells the player which file and why, and ends the run.
    void EpisodeUnavailable();

    // ---- engine hooks -----------------------------------------------------------------------------
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    engine::Routine LoadingEpisodeScene();

    engine::ListenerId readyListener_ = 0;
};

}  // namespace orvo
