/*
 * Turns a character name into an animator and binds it across the listed timelines. Control runs
 * from SetActor through SetTimelines to SetTimelineAnimator, which filters the tracks of one
 * director. Empty director handles and directors without an asset are passed over.
 */
#include "game/story/render/SetTimelineActor.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace orvo {

using engine::Animator;
using engine::PlayableDirector;

namespace {

bool Matches(const TimelineActors& entry, std::string_view actorName) {
    // A set actorName rules out the object's name: an entry "Anna" on the object "Model01" matches
    // "Anna" and not "Model01".
    if (!entry.actorName.empty()) return entry.actorName == actorName;
    const Animator* animator = entry.animator.Get();
    return animator != nullptr && animator->object().name() == actorName;
}

}  // namespace

void SetTimelineActor::SetActor(std::string_view actorName) {
    for (const TimelineActors& entry : timelineActors) {
        if (!Matches(entry, actorName)) continue;
        SetTimelines(entry.animator.Get());
        // The first match ends the search, so of two entries with the same name the later one is
        // not used.
        return;
    }
    engine::Log::Error("未找到指定的角色");
}

void SetTimelineActor::SetTimelines(Animator* animator) {
    for (const engine::Handle<PlayableDirector>& handle : timelines) {
        if (PlayableDirector* director = handle.Get()) SetTimelineAnimator(*director, animator);
    }
}

void SetTimelineActor::SetTimelineAnimator(PlayableDirector& director, Animator* animator) {
    const engine::TimelineAsset* asset = director.asset();
    if (asset == nullptr) return;
    for (std::size_t i = 0; i < asset->tracks.size(); ++i) {
        const engine::TimelineTrack& track = asset->tracks[i];
        // Both kind and name must match, since a track of another kind may carry the same name.
        // There is no break, so every matching track is bound, by its index in the asset.
        if (engine::TrackTargetOf(track) != engine::TrackTarget::Animator || track.name != trackName) continue;
        director.SetBinding(i, engine::Handle<engine::HandleTarget>(animator));
    }
}

void SetTimelineActor::RemapReferences(const engine::CloneMap& map) {
    for (engine::Handle<PlayableDirector>& director : timelines) director = map.Remap(director);
    for (TimelineActors& entry : timelineActors) entry.animator = map.Remap(entry.animator);
}

}  // namespace orvo
