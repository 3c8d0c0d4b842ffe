#pragma once
// The bundled game as `orvo play` runs it, headless on a fixed step, with a finger that taps what the
// screen offers through the event system's hit test. For tests of what only the assembled game shows:
// the hooks one subsystem declares and another fills, and the way the screens hand over to each other.
#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "app/TextScreen.h"
#include "tests/app/TestGame.h"

#include "engine/core/Object.h"
#include "engine/dialogue/DialogueSystem.h"
#include "engine/dialogue/StandardUIResponseButton.h"
#include "engine/ui/EventSystem.h"
#include "game/boot/GameSetup.h"
#include "game/core/GameSettingsPanel.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIManager.h"
#include "game/dressup/MainMenuController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvo::app::testing {

class AssembledGameTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 30.0f;

    AssembledGameTest() {
        GameSetup::ResetForNewRun();
        dataDir = testing::FreshTestDataDir("assembled_game_test");
        options = testing::BundledGameOptions(dataDir, 3);
        options.remote["RvChoice"] = "RvChoiceOFF";  // video choices shown
    }
    ~AssembledGameTest() override {
        session.reset();
        GameSetup::ResetForNewRun();
    }

    static engine::DialogueSystem& Dialogue() { return engine::DialogueSystem::Shared(); }
    static engine::EventSystem& Events() { return engine::EventSystem::Main(); }

    // Starts the game and runs it until its first screen (the first episode) has taken over.
    void Boot() {
        session = std::make_unique<GameSession>(options);
        ASSERT_TRUE(RunUntil([this] { return session->FirstScreenTookOver() && !session->BootBarValue(); }, 120))
            << "the start-up did not reach the first screen";
    }

    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) session->Tick(kStep);
    }
    // Frames until `done` holds (checked after each); false when `limitSeconds` passed first.
    bool RunUntil(const std::function<bool()>& done, float limitSeconds) {
        for (int i = 0; i < static_cast<int>(limitSeconds / kStep); ++i) {
            session->Tick(kStep);
            if (done()) return true;
        }
        return false;
    }

    // The buttons a tap reaches now, over every visible canvas.
    std::vector<engine::ClickableButton> Reachable() {
        std::vector<engine::Canvas*> canvases;
        Events().VisibleCanvases(canvases);
        std::vector<engine::ClickableButton> buttons;
        for (engine::Canvas* canvas : canvases) Events().CollectClickableButtons(*canvas, buttons);
        return buttons;
    }
    // The reachable button that `wanted` picks (the topmost of several), or nullptr.
    engine::Button* ReachableButton(const std::function<bool(const engine::Button&)>& wanted) {
        engine::Button* found = nullptr;
        for (const engine::ClickableButton& clickable : Reachable()) {
            if (engine::Button* button = clickable.button.Get(); button != nullptr && wanted(*button)) found = button;
        }
        return found;
    }
    engine::Button* ReachableNamed(const std::string& name) {
        return ReachableButton([&name](const engine::Button& b) { return b.object().name() == name; });
    }
    template <class Kind>
    engine::Button* ReachableChoice() {
        return ReachableButton([](const engine::Button& b) { return b.object().GetComponent<Kind>() != nullptr; });
    }
    // A finger's tap on `button` where the screen shows it; false when no tap reaches it.
    bool Tap(const engine::Button* button) {
        if (button == nullptr) return false;
        for (const engine::ClickableButton& clickable : Reachable()) {
            if (clickable.button.Get() == button) {
                Events().Tap(clickable.screenPoint);
                return true;
            }
        }
        return false;
    }

    // Taps "Continue" on each line until a response menu shows.
    bool ContinueToMenu(float limitSeconds = 120) {
        for (int i = 0; i < static_cast<int>(limitSeconds / 0.2f); ++i) {
            if (Dialogue().IsShowingResponses() && ReachableChoice<engine::StandardUIResponseButton>() != nullptr) {
                return true;
            }
            Tap(ReachableNamed("Continue"));
            Run(0.2f);
        }
        return false;
    }
    // Plays on with the robot finger (first choices) until a menu that offers a video choice shows.
    template <class VideoKind>
    bool PlayToVideoMenu(float limitSeconds = 1200) {
        RobotFinger robot(ChoicePolicy::First, 1);
        for (int i = 0; i < static_cast<int>(limitSeconds / 0.2f); ++i) {
            if (Dialogue().IsShowingResponses() && ReachableChoice<VideoKind>() != nullptr) return true;
            robot.Step(Events());
            Run(0.2f);
        }
        return false;
    }

    // The main scene has taken over from the loading screen.
    static bool MainSceneTookOver() {
        return engine::Object::FindFirstOfType<MainMenuController>() != nullptr &&
               !UIManager::PanelIsOpen(PanelName::LoadingPanel);
    }
    // An episode has taken over from the loading screen and shows a line.
    static bool EpisodeLinesShow() {
        return engine::Object::FindFirstOfType<MainMenuController>() == nullptr && Dialogue().IsShowingSubtitle() &&
               !UIManager::PanelIsOpen(PanelName::LoadingPanel);
    }

    GameSettingsPanel* PauseMenu() {
        return dynamic_cast<GameSettingsPanel*>(UIManager::GetPanel(PanelName::GameSettingsPanel));
    }
    // Taps the pause button and lets the menu fade in.
    void OpenPauseMenu() {
        GameSettingsPanel* menu = PauseMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(Tap(menu->pauseButton.Get())) << "the pause button is on screen";
        Run(0.5f);
    }

    std::string Screen() {
        TextScreen screen;
        screen.Update(Events());
        return screen.Render();
    }

    std::filesystem::path dataDir;
    Options options;
    std::unique_ptr<GameSession> session;
};

}  // namespace orvo::app::testing
