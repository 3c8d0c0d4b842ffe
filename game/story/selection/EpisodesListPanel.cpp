/*
 * Wires the taps of a list of drama and link entries, fades the panel in, and leaves it for the
 * loading screen. Drama entries and the back button both end in ToStory, the drama entries after
 * storing their drama; a link entry handles its own tap and leaves the panel open. Show and Hide
 * share one fade tween, and each stops it before setting the alpha.
 */
#include "game/story/selection/EpisodesListPanel.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/tween/TweenRunner.h"
#include "game/core/GameSettingsHooks.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIManager.h"
#include "game/story/SceneLoading.h"

namespace orvo {

void EpisodesItem::RemapReferences(const engine::CloneMap& map) {
    engine::Behaviour::RemapReferences(map);
    button = map.Remap(button);
    episodeSlider = map.Remap(episodeSlider);
    episodeSliderText = map.Remap(episodeSliderText);
}

void EpisodesURLItem::Init() {
    // The flag is set only once a button is there, so a call without one can be repeated later. A
    // second listener would open the link twice per tap.
    if (bound_ || !button) return;
    bound_ = true;
    button->onClick.AddListener([this] { OpenLink(); });
}

void EpisodesURLItem::OpenLink() {
    if (!URL.starts_with("https://") && !URL.starts_with("http://")) {
        engine::Log::Error("EpisodesURLItem: not a web link, not opened: " + URL);
        return;
    }
    engine::Device::Instance().OpenUrl(URL);
}

void EpisodesURLItem::RemapReferences(const engine::CloneMap& map) {
    engine::Behaviour::RemapReferences(map);
    button = map.Remap(button);
}

void EpisodesListPanel::Init() {
    UIBase::Init();
    if (bound_) return;
    bound_ = true;
    if (engine::Button* back = backButton.Get()) back->onClick.AddListener([this] { BackButton(); });
    for (const engine::Handle<EpisodesItem>& handle : items) {
        EpisodesItem* item = handle.Get();
        if (item == nullptr || !item->button) continue;
        // The listener keeps its own copy of the name, so changing the entry's dramaName after
        // this point does not change what its tap selects.
        const std::string drama = item->dramaName;
        item->button->onClick.AddListener([this, drama] { SelectDrama(drama); });
    }
    for (const engine::Handle<EpisodesURLItem>& handle : urlItems) {
        if (EpisodesURLItem* item = handle.Get()) item->Init();
    }
}

void EpisodesListPanel::Show() {
    UIBase::Show();
    // A fade left over from an earlier Show would write the same alpha as the new one.
    fade_.Kill();
    engine::CanvasGroup* canvasGroup = group.Get();
    if (canvasGroup == nullptr) return;
    canvasGroup->SetAlpha(0.0f);
    fade_ = engine::TweenRunner::Main().To(
        engine::Handle<engine::HandleTarget>(canvasGroup), [canvasGroup] { return canvasGroup->alpha(); },
        [canvasGroup](float value) { canvasGroup->SetAlpha(value); }, 1.0f, kFadeSeconds);
}

void EpisodesListPanel::Hide() {
    fade_.Kill();
    // A fade stopped halfway leaves the alpha at, say, 0.4, so it is put back to full here.
    if (engine::CanvasGroup* canvasGroup = group.Get()) canvasGroup->SetAlpha(1.0f);
    UIBase::Hide();
}

void EpisodesListPanel::SelectDrama(const std::string& dramaName) {
    PlayerData& player = DataManager::_playerData;
    const bool changed = player.dramaName != dramaName;
    player.dramaName = dramaName;
    if (changed) SceneLoading::SetCurrentlySceneNode();
    ToStory();
}

void EpisodesListPanel::BackButton() { ToStory(); }

void EpisodesListPanel::ToStory() {
    // The hook may be unset. It is called before the loading panel opens, so the style is already
    // chosen by then.
    if (GameSettingsHooks::useEpisodeLoadingStyle) GameSettingsHooks::useEpisodeLoadingStyle();
    UIManager::Open(PanelName::LoadingPanel);
    UIManager::Close(PanelName::EpisodesListPanel);
}

void EpisodesListPanel::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    group = map.Remap(group);
    backButton = map.Remap(backButton);
    for (auto& item : items) item = map.Remap(item);
    for (auto& item : urlItems) item = map.Remap(item);
}

}  // namespace orvo
