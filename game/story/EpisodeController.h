#pragma once
// The controller on the root of an episode's timeline template: it announces the episode to the
// loader and starts it when the loader says so.
//
// When created it registers its EpisodePlay as LoadingCallback::EpisodePlay, initialises the template's
// AllTimelineController (clearing its limit) and raises LoadingCallback::LoadingEpisodeEnd. EpisodePlay
// closes the loading screen, opens the wallet bar and the pause button, and plays the episode's timeline
// group: the only one; with several, the one the drama's progress record names, or the first active
// one when it names none.
//
// This is the hand-off part of the controller only. The rest of episode playback (dialogue, music,
// haptics, unlocks, the end of the episode) builds on it.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/story/AllTimelineController.h"

#include <vector>

namespace orvo {

class EpisodeController : public engine::Cloneable<EpisodeController, engine::Behaviour> {
public:
    // ---- set by the template ----------------------------------------------------------------------
    // The alternative timeline groups; a group is identified by its object's name.
    std::vector<engine::Handle<engine::PlayableDirector>> episodeGroups;

    // ---- found when created -----------------------------------------------------------------------
    engine::Handle<AllTimelineController> allTimelineController;

    // The loader lets the episode start.
    void EpisodePlay();

    // ---- engine hooks -----------------------------------------------------------------------------
    void OnCreated() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::PlayableDirector* SelectGroup() const;
};

}  // namespace orvo
