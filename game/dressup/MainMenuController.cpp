#include "game/dressup/MainMenuController.h"

#include "engine/core/Log.h"
#include "game/core/data/DataManager.h"
#include "game/core/scene/LoadingCallback.h"
#include "game/core/ui/UIManager.h"

namespace orvo {

void MainMenuController::OnBeforeFirstFrame() {
    const engine::Handle<MainMenuController> self(this);
    LoadingCallback::EpisodePlay = [self] {
        if (self) self->EpisodePlay();
    };
    DataManager::_dontSaveData.loadingScene = LoadingScene::Story;
    if (ClothChangingScene* stage = cloth.Get()) stage->Init();
    DataManager::_dontSaveData.isGameRestart = false;
    if (engine::Button* play = playButton.Get()) {
        play->onClick.AddListener([self] {
            if (self) self->PlayStory();
        });
    }
    LoadingCallback::LoadingEpisodeEnd.Invoke();
}

void MainMenuController::PlayStory() {
    DataManager::_dontSaveData.loadingScene = LoadingScene::Story;
    // Back in the story, the pause menu offers restart (and exit) again: the main scene's start had
    // taken them away.
    DataManager::_dontSaveData.isGameRestart = true;
    UIManager::Open(PanelName::LoadingPanel);
}

void MainMenuController::EpisodePlay() {
    UIManager::Close(PanelName::LoadingPanel);
    DataManager::_playerData.isUnlockCloset = true;
    SelectCloth();
    UIManager::Open(PanelName::CurrencyPanel);
    UIManager::Open(PanelName::GameSettingsPanel);
}

void MainMenuController::SelectCloth() {
    if (ClothChangingScene* stage = cloth.Get()) {
        stage->Play();
    } else {
        engine::Log::Error("MainMenuController: the main scene has no closet stage");
    }
    if (engine::VirtualCamera* camera = mainCamera.Get()) camera->SetPriority(10);
}

void MainMenuController::EndCloth() {
    UIManager::Open(PanelName::LoadingPanel);
    UIManager::Close(PanelName::MainMenuPanel);
    UIManager::Close(PanelName::EpisodesPanel);
    UIManager::Close(PanelName::GameSettingsPanel);
    UIManager::Close(PanelName::CurrencyPanel);
    DataManager::_dontSaveData.isGameRestart = true;
}

}  // namespace orvo
