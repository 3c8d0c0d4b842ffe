#pragma once
// The assembled game taken to the main scene's hub as a player gets there: the first episode, the pause
// menu's exit to the main scene (which opens on the closet), then the main scene's home button.
#include "tests/app/AssembledGame.h"

#include "game/dressup/MainMenuPanel.h"

namespace orvo::app::testing {

class AssembledHubGameTest : public AssembledGameTest {
protected:
    static MainMenuController* Hub() { return engine::Object::FindFirstOfType<MainMenuController>(); }
    static MainMenuPanel* HubPanel() { return dynamic_cast<MainMenuPanel*>(UIManager::GetPanel(PanelName::MainMenuPanel)); }
    static bool HubShown() { return UIManager::PanelIsOpen(PanelName::MainMenuPanel) && !HubPanel()->IsLeaving(); }

    // From the first episode to the main scene through the pause menu's exit.
    void EnterMainScene() {
        DataManager::_playerData.isUnlockStory = true;
        ASSERT_TRUE(RunUntil([this] { return EpisodeLinesShow(); }, 60)) << Screen();
        OpenPauseMenu();
        ASSERT_TRUE(Tap(PauseMenu()->exitButton.Get()));
        ASSERT_TRUE(RunUntil([this] { return MainSceneTookOver(); }, 30)) << Screen();
        Run(0.5f);
    }
    // On to the hub by the main scene's home button, with a second for it to settle.
    void EnterHub() {
        ASSERT_NO_FATAL_FAILURE(EnterMainScene());
        ASSERT_TRUE(Tap(Hub()->homeButton.Get())) << Screen();
        ASSERT_TRUE(RunUntil([] { return HubShown(); }, 5)) << Screen();
        Run(1.0f);
    }
};

}  // namespace orvo::app::testing
