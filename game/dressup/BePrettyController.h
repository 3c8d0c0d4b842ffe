#pragma once
// The be-pretty stage of the main scene: the heroine's idle loop there and the three makeover cut-scenes
// (teeth, acne, glasses) that the makeover cards start.
//
// Init (once, from the hub) gives the stage its hub, starts its timeline pause handling and binds the
// camera brain into the camera tracks of its timelines. Play plays the idle loop and opens the cards.
// The end signal "TimelineEnd" of each makeover timeline brings the cards back while a flaw is left (and
// tells the look applier with RefreshFacialDecor), else the hub panel. One makeover plays at a time: a
// second start while one plays, or a second end signal, does nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/timeline/PlayableDirector.h"

namespace orvo {

class MainMenuController;
class SceneController;

class BePrettyController : public engine::Cloneable<BePrettyController, engine::Behaviour> {
public:
    static constexpr const char* kEndSignal = "TimelineEnd";

    // ---- set by the template --------------------------------------------------------------------
    engine::Handle<engine::PlayableDirector> idleTimeline, teethTimeline, acneTimeline, glassesTimeline;

    // ---- set by Init ------------------------------------------------------------------------------
    engine::Handle<SceneController> sceneController;
    engine::Handle<MainMenuController> mainMenu;

    void Init(MainMenuController& hub);
    void Play();
    void TeethPlay() { PlayMakeover(teethTimeline); }
    void AcnePlay() { PlayMakeover(acneTimeline); }
    void GlassesPlay() { PlayMakeover(glassesTimeline); }
    // The end of a makeover timeline.
    void TimelineEnd();

    // A makeover timeline is playing.
    bool IsPlayingMakeover() const { return playing_; }

    void OnBeforeFirstFrame() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void PlayMakeover(const engine::Handle<engine::PlayableDirector>& timeline);

    bool playing_ = false;
};

}  // namespace orvo
