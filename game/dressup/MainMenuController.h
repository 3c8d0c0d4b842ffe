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
// panel build on it.
#include "engine/core/Behaviour.h"

namespace orvo {

class MainMenuController : public engine::Cloneable<MainMenuController, engine::Behaviour> {
public:
    // The loader lets the main scene start.
    void EpisodePlay();

    void OnBeforeFirstFrame() override;
};

}  // namespace orvo
