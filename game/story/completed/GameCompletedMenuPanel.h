#pragma once
// The cross-promotion banner block of the end-of-episode screen. The end screen initialises it once
// and shows it for each finished episode; the banner itself (its series list, unlock level and frame
// cycling) comes with the cross-promotion panels, so for now it shows nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace orvo {

class EpisodeController;

class GameCompletedMenuPanel : public engine::Cloneable<GameCompletedMenuPanel, engine::Behaviour> {
public:
    // Once, from the end screen's Init.
    void Init() {}
    // For each end screen, with the finished episode's controller (empty when there is none).
    void Show(const engine::Handle<EpisodeController>& /*epController*/) {}
};

}  // namespace orvo
