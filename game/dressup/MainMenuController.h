#pragma once
// The controller of the main-scene template "MainMenuController": it starts the main scene and switches
// between its views (closet, hub, house, cat, makeover cards) by the hub camera's priority.
//
// Before its first frame it registers its EpisodePlay as LoadingCallback::EpisodePlay, points the next
// switch at the story (loadingScene = Story), finds the scene controller, shows the heroine, makes camera
// changes an instant cut, raises the hub camera to 999 (the view under the loading screen), starts the
// closet stage (cloth.Init), clears isGameRestart and raises LoadingCallback::LoadingEpisodeEnd.
//
// The hub camera's priority says which view is live: 999 while loading, 10 while the closet, the house or
// the cat is, 900 in the hub. Every entry into the main scene opens the closet first (EpisodePlay); the
// closet's exit (EndCloth) loads the current episode.
//
// The house and the cat are started after their hub buttons through two seams that the game's assembly
// fills (startHouse, startCat). A seam left empty means the feature is not in this build: its button
// takes the player back to the hub instead of into a view with nothing in it.
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Button.h"
#include "game/dressup/ClothChangingScene.h"

#include <functional>

namespace orvo {

class BePrettyController;
class SceneController;

class MainMenuController : public engine::Cloneable<MainMenuController, engine::Behaviour> {
public:
    // ---- set by the template --------------------------------------------------------------------
    engine::Handle<engine::VirtualCamera> mainCamera;      // the hub view
    engine::Handle<ClothChangingScene> cloth;              // the closet stage
    engine::Handle<engine::Object> mainOvrin;              // the heroine model
    engine::Handle<engine::PlayableDirector> idleTimeline;  // the heroine's idle loop in the hub
    // The main scene's own way from the closet view to the hub (shown while the closet is live, except
    // while an episode waits for its look: that visit is left through the closet's exit only).
    engine::Handle<engine::Button> homeButton;
    // The makeover cards' stage, started after the hub's pretty button (StartBePretty).
    engine::Handle<BePrettyController> bePretty;
    // The story button of the closet view (PlayStory).
    engine::Handle<engine::Button> playButton;

    // ---- found at start -------------------------------------------------------------------------
    engine::Handle<SceneController> sceneController;

    // ---- seams the game's assembly fills -----------------------------------------------------------
    // Start the house (DecoRoomController: Init once, then Play) and the cat (KeepCat_Cat: Init, then
    // Play) of the scene `hub` belongs to, after their hub button's slide-out. Empty: not in this build.
    static inline std::function<void(MainMenuController& hub)> startHouse;
    static inline std::function<void(MainMenuController& hub)> startCat;
    // None set (tests).
    static void ResetSeams() {
        startHouse = nullptr;
        startCat = nullptr;
    }

    // ---- the views ------------------------------------------------------------------------------
    // The loader lets the main scene start: idle timeline, loading screen closed, closet unlocked, the
    // closet opened, the wallet bar and the pause button opened.
    void EpisodePlay();
    // The closet: the heroine shown, the closet stage's Play, the hub camera at 10.
    void SelectCloth();
    // The closet closed: the loading screen takes over (with loadingScene Story, the current episode).
    void EndCloth();
    // The story button: the loading screen brings the story scene, whose pause menu offers restart again.
    void PlayStory();
    // The house and the cat: the heroine hidden, the hub camera at 10, the idle timeline stopped.
    void SelectDeco();
    void SelectPet();
    // After SelectDeco / SelectPet: the seam that starts the feature, or back to the hub when it is empty.
    void StartHouse();
    void StartCat();
    // Back in the hub: the heroine shown, an instant cut to the hub camera at 900, the hub panel opened,
    // the idle timeline played.
    void EndCallback();
    void EndPet() { EndCallback(); }
    void EndDeco() { EndCallback(); }
    void EndBePretty() { EndCallback(); }
    void SelectBePretty() {}
    // After the hub's pretty button: the makeover cards' stage, given this hub once, then played.
    void StartBePretty();
    // The main scene's home control: from the closet view to the hub (the closet panel closed first, so
    // that its hide saves what was chosen).
    void GoHome();

    // The view the hub camera says is live, for the front-ends: "loading", "closet", "hub", "away"
    // (house, cat or makeover cards).
    const char* ViewName() const;

    // ---- engine hooks -----------------------------------------------------------------------------
    void OnBeforeFirstFrame() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void SetHubPriority(int priority);
    void SetCutBlend();
    // The closet view's own controls: the home button and the stand-in for the closet's exit.
    void ShowClosetControls(bool shown);

    bool closetLive_ = false;  // the closet is the view under the hub camera's 10
    bool bePrettyReady_ = false;  // the cards' stage has had its Init
};

}  // namespace orvo
