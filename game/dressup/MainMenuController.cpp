/*
 * Switches the main scene between its views by setting one camera priority, showing or hiding the
 * heroine and two buttons, and opening or closing panels. Start-up hands EpisodePlay to the loader
 * as a callback and then raises the end-of-loading event; EpisodePlay leads into the closet, and
 * GoHome leads from there to the hub. The hub's house and cat buttons call a Select method and
 * then the matching Start method, and EndCallback is the shared way back. closetLive_ separates
 * the closet from the other views at the same priority, and GoHome does nothing while it is false.
 */
#include "game/dressup/MainMenuController.h"

#include "engine/core/Log.h"
#include "game/core/data/DataManager.h"
#include "game/core/scene/LoadingCallback.h"
#include "game/core/ui/UIManager.h"
#include "game/dressup/BePrettyController.h"
#include "game/story/SceneController.h"

namespace orvo {
namespace {

// The order 10 < 900 < 999 matters: ViewName compares with >=, so 999 also passes the hub test and
// has to be tested first.
constexpr int kLoadingPriority = 999;
constexpr int kAwayPriority = 10;
constexpr int kHubPriority = 900;

}  // namespace

// Covers the handles the template sets; sceneController is left out because OnBeforeFirstFrame
// looks it up. A new template handle needs its line here.
void MainMenuController::RemapReferences(const engine::CloneMap& map) {
    mainCamera = map.Remap(mainCamera);
    cloth = map.Remap(cloth);
    mainOvrin = map.Remap(mainOvrin);
    idleTimeline = map.Remap(idleTimeline);
    homeButton = map.Remap(homeButton);
    playButton = map.Remap(playButton);
    bePretty = map.Remap(bePretty);
}

void MainMenuController::OnBeforeFirstFrame() {
    // The callbacks hold a handle and test it when called, because the static EpisodePlay callback
    // can outlive this controller.
    const engine::Handle<MainMenuController> self(this);
    LoadingCallback::EpisodePlay = [self] {
        if (self) self->EpisodePlay();
    };
    DataManager::_dontSaveData.loadingScene = LoadingScene::Story;
    // Has to precede SetCutBlend, which reaches the camera brain through this handle.
    sceneController = SceneController::I();
    if (engine::Object* heroine = mainOvrin.Get()) heroine->SetActive(true);
    SetCutBlend();
    SetHubPriority(kLoadingPriority);
    if (ClothChangingScene* stage = cloth.Get()) stage->Init();
    if (engine::Button* home = homeButton.Get()) {
        home->onClick.AddListener([self] {
            if (self) self->GoHome();
        });
    }
    if (engine::Button* play = playButton.Get()) {
        play->onClick.AddListener([self] {
            if (self) self->PlayStory();
        });
    }
    ShowClosetControls(false);
    DataManager::_dontSaveData.isGameRestart = false;
    // Raised last, so that listeners find EpisodePlay registered, the closet stage initialised and
    // both buttons wired.
    LoadingCallback::LoadingEpisodeEnd.Invoke();
}

void MainMenuController::EpisodePlay() {
    if (engine::PlayableDirector* idle = idleTimeline.Get()) idle->Play();
    UIManager::Close(PanelName::LoadingPanel);
    // The hub's closet button ignores taps while this flag is false.
    DataManager::_playerData.isUnlockCloset = true;
    SelectCloth();
    UIManager::Open(PanelName::CurrencyPanel);
    UIManager::Open(PanelName::GameSettingsPanel);
}

void MainMenuController::PlayStory() {
    // Cleared before the loading screen opens, so a late tap on the home button makes GoHome
    // return at once.
    closetLive_ = false;
    ShowClosetControls(false);
    DataManager::_dontSaveData.loadingScene = LoadingScene::Story;
    // Back in the story, the pause menu offers restart (and exit) again: the main scene's start had
    // taken them away.
    DataManager::_dontSaveData.isGameRestart = true;
    UIManager::Open(PanelName::LoadingPanel);
}

void MainMenuController::SelectCloth() {
    if (engine::Object* heroine = mainOvrin.Get()) heroine->SetActive(true);
    if (ClothChangingScene* stage = cloth.Get()) {
        stage->Play();
    } else {
        // The switch goes on without a stage, so the closet's controls still appear.
        engine::Log::Error("MainMenuController: the main scene has no closet stage");
    }
    SetHubPriority(kAwayPriority);
    closetLive_ = true;
    ShowClosetControls(true);
}

void MainMenuController::EndCloth() {
    closetLive_ = false;
    ShowClosetControls(false);
    UIManager::Open(PanelName::LoadingPanel);
    UIManager::Close(PanelName::MainMenuPanel);
    UIManager::Close(PanelName::EpisodesPanel);
    UIManager::Close(PanelName::GameSettingsPanel);
    UIManager::Close(PanelName::CurrencyPanel);
    DataManager::_dontSaveData.isGameRestart = true;
}

void MainMenuController::SelectDeco() {
    if (engine::Object* heroine = mainOvrin.Get()) heroine->SetActive(false);
    SetHubPriority(kAwayPriority);
    if (engine::PlayableDirector* idle = idleTimeline.Get()) idle->Stop();
}

void MainMenuController::SelectPet() { SelectDeco(); }

void MainMenuController::StartHouse() {
    if (startHouse) {
        startHouse(*this);
        return;
    }
    engine::Log::Info("MainMenuController: the house is not part of this build; back to the hub");
    // SelectDeco has already hidden the heroine and stopped the idle timeline by now, and EndDeco
    // undoes both.
    EndDeco();
}

void MainMenuController::StartCat() {
    if (startCat) {
        startCat(*this);
        return;
    }
    engine::Log::Info("MainMenuController: the cat is not part of this build; back to the hub");
    EndPet();
}

void MainMenuController::StartBePretty() {
    BePrettyController* stage = bePretty.Get();
    if (stage == nullptr) {
        engine::Log::Error("MainMenuController: the scene has no makeover stage; back to the hub");
        // The hub panel was closed before this call, so the failure path has to reopen it.
        EndBePretty();
        return;
    }
    if (!bePrettyReady_) {
        stage->Init(*this);
        bePrettyReady_ = true;
    }
    stage->Play();
}

void MainMenuController::EndCallback() {
    closetLive_ = false;
    ShowClosetControls(false);
    if (engine::Object* heroine = mainOvrin.Get()) heroine->SetActive(true);
    // The blend is set before the priority rises, so that the camera change which follows is
    // already a cut.
    SetCutBlend();
    SetHubPriority(kHubPriority);
    UIManager::Open(PanelName::MainMenuPanel);
    if (engine::PlayableDirector* idle = idleTimeline.Get()) idle->Play();
}

void MainMenuController::GoHome() {
    // The requirement is tested again at tap time, because ShowClosetControls reads it only when
    // it sets the button's visibility.
    if (!closetLive_ || DataManager::_dontSaveData.isRequirement) return;
    // The closet panel's hide saves what was chosen and unlocked.
    UIManager::Close(PanelName::ClothChangingPanel);
    if (ClothChangingScene* stage = cloth.Get()) stage->RestCameras();
    EndCallback();
}

const char* MainMenuController::ViewName() const {
    const engine::VirtualCamera* camera = mainCamera.Get();
    if (camera == nullptr) return "closet";
    if (camera->priority() >= kLoadingPriority) return "loading";
    // Tested before the hub, since StartBePretty does not itself lower the hub camera: at 900 the
    // priority alone would give "hub".
    if (const BePrettyController* stage = bePretty.Get();
        UIManager::PanelIsOpen(PanelName::BePrettyCardPanel) || (stage != nullptr && stage->IsPlayingMakeover())) {
        return "makeover";
    }
    if (camera->priority() >= kHubPriority) return "hub";
    // Below 900 the priority cannot tell the views apart: at 10, closetLive_ true gives "closet"
    // and false gives "away".
    return closetLive_ ? "closet" : "away";
}

void MainMenuController::SetHubPriority(int priority) {
    if (engine::VirtualCamera* camera = mainCamera.Get()) camera->SetPriority(priority);
}

// Without a scene controller or a camera brain the current blend stays as it is.
void MainMenuController::SetCutBlend() {
    if (SceneController* scene = sceneController.Get()) {
        if (engine::CameraBrain* brain = scene->cinemachineBlend.Get()) {
            brain->defaultBlend = {engine::CameraBlendStyle::EaseInOut, 0.0f};
        }
    }
}

void MainMenuController::ShowClosetControls(bool shown) {
    // An episode waiting for its look leaves the closet through the closet's exit only.
    if (engine::Button* home = homeButton.Get()) home->object().SetActive(shown && !DataManager::_dontSaveData.isRequirement);
    if (engine::Button* play = playButton.Get()) play->object().SetActive(shown);
}

}  // namespace orvo
