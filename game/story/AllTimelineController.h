#pragma once
// Pauses and resumes the timelines of a template (an episode, the closet, the makeover cards, the
// house) with the game: it sits on the template's root, collects the directors under it once (Init,
// called by the template's controller) and listens to the pause arbitration's SettingPaused and
// SettingPlaying messages.
//
// A pause records and pauses only the directors that are playing, so a director that a timeline signal
// paused stays paused when the game resumes. While limitPlayingTimeline is set (a timeline signal sets
// it before the closet opens mid-episode) a resume is ignored and the record kept; the closet's close
// clears the limit and resumes. A limit lifted while the game already runs again carries out the
// resume it held back: otherwise a pause that began and ended inside the limit (the shop opened over
// the last line of a conversation clip) would leave the recorded directors paused for good.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/core/ui/UIMessage.h"

#include <vector>

namespace orvo {

class AllTimelineController : public engine::Cloneable<AllTimelineController, engine::Behaviour> {
public:
    AllTimelineController() = default;
    // A copy starts uncollected and unsubscribed.
    AllTimelineController(const AllTimelineController& other);

    // ---- state ------------------------------------------------------------------------------------
    std::vector<engine::Handle<engine::PlayableDirector>> timelinesArray;  // collected by Init
    std::vector<int> timelineGUID;  // object ids of the directors the last pause paused
    bool limitPlayingTimeline = false;

    // Written by timeline signals. Lifting it while the game runs resumes the recorded directors.
    void SetLimitPlayingTimeline(bool limit);

    // ---- operations -------------------------------------------------------------------------------
    // Collects the active directors under this object and subscribes to the pause messages. Once.
    void Init();
    // Playing and before its end.
    static bool TimelineIsPlaying(const engine::PlayableDirector& director);
    // SettingPaused: pauses the playing directors and records them.
    void PausedTimeline(const IUiMessageData* message);
    // SettingPlaying: resumes the recorded directors, unless limited.
    void PlayingTimeline(const IUiMessageData* message);

    // ---- engine hooks -----------------------------------------------------------------------------
    void OnDestroyed() override;

private:
    void Collect(engine::Object& object);

    bool subscribed_ = false;
};

}  // namespace orvo
