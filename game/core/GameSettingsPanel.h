#pragma once
// The pause button shown during play (in episodes and in the main scene) and its pause menu: continue,
// restart the episode, exit to the main scene, and the sound switch (sound and haptics are one switch).
//
// The menu sheet fades in and out in 0.3 s on real time, so it animates while the game is frozen; its
// buttons are inert while it fades. While the sheet is up the menu holds the pause requester Setting.
// When the app comes back from the background with the panel open, the menu opens again (the game comes
// back paused) unless one of the screens that own the play area is open.
//
// The banner, the medium rectangle, the dialogue stop and the loading style are reached through
// GameSettingsHooks (invoked only when set).
#include "game/core/ui/UIBase.h"

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <string>

namespace orvo {

class GameSettingsPanel : public engine::Cloneable<GameSettingsPanel, UIBase> {
public:
    // How long the sheet fades in or out, seconds of real time.
    static constexpr float kFadeSeconds = 0.3f;

    // ---- set by the template ----------------------------------------------------------------------
    engine::Handle<engine::Button> pauseButton;
    engine::Handle<engine::Button> settingsButton;  // the sound switch
    engine::Handle<engine::Button> coutinueButton;
    engine::Handle<engine::Button> restartButton;
    engine::Handle<engine::Button> exitButton;
    engine::Handle<engine::Text> episodeNumberText;
    engine::Handle<engine::Object> settingsPanel;  // the pause-menu sheet
    engine::Handle<engine::CanvasGroup> settingsGroup;  // the sheet's group, for fading
    engine::Handle<engine::Object> soundOn;
    engine::Handle<engine::Object> soundOff;

    // ---- the panel cycle --------------------------------------------------------------------------
    // Binds the five buttons.
    void Init() override;
    // Sheet hidden, the episode label and the sound switch refreshed.
    void Show() override;
    void Hide() override;

    // ---- content ----------------------------------------------------------------------------------
    // "<episode>/<episodes>": the current drama's stored episode number and its graph's highest one.
    std::string GetEpisodeNumber() const;
    // The highest episodeNumber of the drama's episode graph; 0 without a graph or episode nodes.
    static int GatMaxLevel(const std::string& dramaName);
    // Sound and haptics switched together (in GameData, not stored here), and the switch's face.
    void SetSound(bool value);
    // False while a screen that owns the play area is open (shop, end screen, loading, closet, cat,
    // house, story lists, unlock gate): the app's return then does not open the menu.
    static bool IsOpenSettingsPanel();

    // ---- buttons ----------------------------------------------------------------------------------
    // Opens the sheet and pauses the game (also the app-return path).
    void PauseButton();
    // Flips sound and haptics and stores GameData alone.
    void SettingsButton();
    // Fades the sheet out, then resumes the game.
    void CoutinueButton();
    // Starts the current episode again from its beginning through the loading screen.
    void RestartButton();
    // Leaves for the main scene through the loading screen.
    void ExitButton();

    // The sheet is fading in or out.
    bool IsFading() const { return fade_.IsActive(); }

    // ---- hooks ------------------------------------------------------------------------------------
    void OnApplicationPause(bool paused) override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Fade(float alpha, engine::Ease ease, bool hideWhenDone);
    void HideSheet();
    // Closes the screens of the play area that the loading screen must not find open.
    static void ClosePlayPanels();

    engine::Tween fade_;
};

}  // namespace orvo
