#pragma once
// The controller of the main-scene template "MainMenuController": it announces the main scene to the
// loader before its first frame and starts it when the loader says so.
//
// Before its first frame it registers its EpisodePlay as LoadingCallback::EpisodePlay, points the next
// switch at the story (loadingScene = Story), clears isGameRestart and raises
// LoadingCallback::LoadingEpisodeEnd. EpisodePlay closes the loading screen, marks the closet unlocked
// and opens the wallet bar and the pause button.
//
// This is the hand-off part of the hub only; its views (closet, house, cat, makeover cards) and the hub
// panel build on it. Until they exist the scene offers only its way back to the story (PlayStory).
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace orvo {

class MainMenuController : public engine::Cloneable<MainMenuController, engine::Behaviour> {
public:
    engine::Handle<engine::Button> playButton;  // the story button

    // The loader lets the main scene start.
    void EpisodePlay();
    // The story button: the loading screen brings the story scene, whose pause menu offers restart again.
    void PlayStory();

    void OnBeforeFirstFrame() override;
    void RemapReferences(const engine::CloneMap& map) override { playButton = map.Remap(playButton); }
};

}  // namespace orvo
