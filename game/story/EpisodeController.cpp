#include "game/story/EpisodeController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/core/DataManager.h"
#include "game/core/LoadingCallback.h"
#include "game/core/ui/UIManager.h"

namespace orvo {

void EpisodeController::OnCreated() {
    const engine::Handle<EpisodeController> self(this);
    LoadingCallback::EpisodePlay = [self] {
        if (self) self->EpisodePlay();
    };
    allTimelineController = object().GetComponent<AllTimelineController>();
    if (AllTimelineController* timelines = allTimelineController.Get()) {
        timelines->Init();
        timelines->SetLimitPlayingTimeline(false);
    }
    LoadingCallback::LoadingEpisodeEnd.Invoke();
}

void EpisodeController::EpisodePlay() {
    UIManager::Close(PanelName::LoadingPanel);
    UIManager::Open(PanelName::CurrencyPanel);
    UIManager::Open(PanelName::GameSettingsPanel);
    if (episodeGroups.empty()) {
        engine::Log::Error("未找到合适的Timeline进行播放：" + object().name());
        return;
    }
    if (engine::PlayableDirector* group = SelectGroup()) group->Play();
}

engine::PlayableDirector* EpisodeController::SelectGroup() const {
    if (episodeGroups.size() == 1) return episodeGroups.front().Get();
    const DramaSchedule* record = DataManager::_playerData.GetDramaSchedul();
    const std::string name = record != nullptr ? record->timelineName : std::string();
    for (const engine::Handle<engine::PlayableDirector>& handle : episodeGroups) {
        engine::PlayableDirector* group = handle.Get();
        if (group == nullptr) continue;
        if (name.empty() ? group->isLive() : group->object().name() == name) return group;
    }
    return nullptr;
}

void EpisodeController::RemapReferences(const engine::CloneMap& map) {
    for (engine::Handle<engine::PlayableDirector>& group : episodeGroups) group = map.Remap(group);
}

}  // namespace orvo
