/*
 * Keeps handles to the directors found under its object and pauses or resumes them on two UI
 * messages. Init fills timelinesArray and subscribes; PausedTimeline notes the object ids of what
 * it paused in timelineGUID, and PlayingTimeline uses up that record. The limit flag makes
 * PlayingTimeline return before it touches the record, which then waits for a later resume.
 */
#include "game/story/AllTimelineController.h"

#include "engine/core/Object.h"
#include "game/core/GameSettingsTool.h"

#include <algorithm>

namespace orvo {

using engine::PlayableDirector;
using engine::PlayState;

// The collected handles and recorded ids are left out on purpose: they belong to the source's
// objects, so the copy needs its own Init.
AllTimelineController::AllTimelineController(const AllTimelineController& other)
    : Cloneable(other), limitPlayingTimeline(other.limitPlayingTimeline) {}

void AllTimelineController::Init() {
    if (subscribed_) return;
    timelinesArray.clear();
    Collect(object());
    UIMessage::Add(UIMessageName::SettingPaused, UIMessage::Handler::Of<&AllTimelineController::PausedTimeline>(this));
    UIMessage::Add(UIMessageName::SettingPlaying, UIMessage::Handler::Of<&AllTimelineController::PlayingTimeline>(this));
    subscribed_ = true;
}

// Walks the switches down from this object rather than reading activeInHierarchy: Init runs from the
// template root's creation hook, before the engine has brought the children's flags up to date.
void AllTimelineController::Collect(engine::Object& object) {
    // An inactive object cuts off its whole branch, even children that are switched on themselves.
    if (!object.activeSelf()) return;
    for (PlayableDirector* director : object.GetComponents<PlayableDirector>()) {
        if (director->enabled()) timelinesArray.emplace_back(director);
    }
    for (engine::Object* child : object.children()) Collect(*child);
}

void AllTimelineController::SetLimitPlayingTimeline(bool limit) {
    // Worked out before the flag is overwritten. The flag must then be cleared before
    // PlayingTimeline runs, because that returns at once while it is set.
    const bool lifted = limitPlayingTimeline && !limit;
    limitPlayingTimeline = limit;
    // While the game is still frozen its own resume comes later and does this.
    if (lifted && !timelineGUID.empty() && !GameSettingsTool::IsFrozen()) PlayingTimeline(nullptr);
}

bool AllTimelineController::TimelineIsPlaying(const PlayableDirector& director) {
    // A director standing at its duration counts as finished even if its state still says Playing.
    return director.state() == PlayState::Playing && director.time() < director.duration;
}

void AllTimelineController::PausedTimeline(const IUiMessageData*) {
    for (const engine::Handle<PlayableDirector>& handle : timelinesArray) {
        PlayableDirector* director = handle.Get();
        if (director == nullptr || director->state() != PlayState::Playing) continue;
        timelineGUID.push_back(director->object().instanceId());
        director->Pause();
    }
}

void AllTimelineController::PlayingTimeline(const IUiMessageData*) {
    if (limitPlayingTimeline) return;
    for (const engine::Handle<PlayableDirector>& handle : timelinesArray) {
        PlayableDirector* director = handle.Get();
        if (director == nullptr || director->state() == PlayState::Playing) continue;
        const int id = director->object().instanceId();
        if (std::find(timelineGUID.begin(), timelineGUID.end(), id) != timelineGUID.end()) director->Resume();
    }
    // Also drops ids whose director is gone or was already playing again.
    timelineGUID.clear();
}

void AllTimelineController::OnDestroyed() {
    if (!subscribed_) return;
    // The handlers must name the same methods and object as in Init to match the subscriptions.
    UIMessage::Remove(UIMessageName::SettingPaused,
                      UIMessage::Handler::Of<&AllTimelineController::PausedTimeline>(this));
    UIMessage::Remove(UIMessageName::SettingPlaying,
                      UIMessage::Handler::Of<&AllTimelineController::PlayingTimeline>(this));
    subscribed_ = false;
}

}  // namespace orvo
