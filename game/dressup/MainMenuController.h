#pragma once
// The controller of the main-scene template "MainMenuController": it announces the main scene to the
// loader before its first frame and starts it when the loader says so.
//
// Before its first frame it registers its EpisodePlay as LoadingCallback::EpisodePlay, points the next
// switch at the story (loadingScene = Story), starts the closet stage (cloth.Init), clears
// isGameRestart and raises LoadingCallback::LoadingEpisodeEnd. EpisodePlay closes the loading screen,
// marks the closet unlocked, opens the closet (SelectCloth: every entry into the main scene starts in
// the closet) and opens the wallet bar and the pause button. The closet's exit comes back through
// EndCloth, which hands over to the loading screen and so to the story.
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/dressup/ClothChangingScene.h"

namespace orvo {

class MainMenuController : public engine::Cloneable<MainMenuController, engine::Behaviour> {
public:
    engine::Handle<engine::VirtualCamera> mainCamera;  // the hub view
    engine::Handle<ClothChangingScene> cloth;          // the closet stage
    engine::Handle<engine::Button> playButton;         // the story button

    // The loader lets the main scene start.
    void EpisodePlay();
    // Into the closet: the heroine shows, the closet panel opens and the hub camera steps back.
    void SelectCloth();
    // The closet closed: the loading screen takes over (with the story as its target).
    void EndCloth();
    // The story button: the loading screen brings the story scene, whose pause menu offers restart again.
    void PlayStory();

    void OnBeforeFirstFrame() override;
    void RemapReferences(const engine::CloneMap& map) override {
        mainCamera = map.Remap(mainCamera);
        cloth = map.Remap(cloth);
        playButton = map.Remap(playButton);
    }
};

}  // namespace orvo
