/*
 * Runs the boot bar: start-up steps set a target and a speed through LoadingCallback, the fixed
 * update moves the slider, and the slider's change event writes the label. Finish needs both a
 * full slider and the episode-end signal, which may come in either order, while Hide waits for
 * neither. Both start the episode, give up the hooks and destroy the bar.
 */
#include "game/boot/InitLoadingPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/i18n/Localizer.h"
#include "game/boot/GamePreload.h"
#include "game/core/boot/StartUpServices.h"
#include "game/core/scene/LoadingCallback.h"
#include "game/core/ui/UIManager.h"

#include <cmath>

namespace orvo {

void InitLoadingPanel::Init() {
    if (!loadingSlider || !loadingText) {
        engine::Log::Error("InitLoadingPanel: the template lacks its slider or its label");
        return;
    }
    // Written directly, so the label reads 0% even if setting the slider to 0 below counts as no
    // change.
    loadingText->SetText(Label(0));
    loadingSlider->onValueChanged.AddListener([text = loadingText](float value) {
        if (text) text->SetText(Label(value));
    });
    const engine::Handle<InitLoadingPanel> self(this);
    episodeEndListener_ = LoadingCallback::LoadingEpisodeEnd.AddListener([self] {
        if (self) self->LoadingEpisodeEnd();
    });
    LoadingCallback::loadingProgress = [self](float to, float speed, bool isMinSpeed) {
        if (self) self->LoadingProgress(to, speed, isMinSpeed);
    };
    loadingSlider->SetValue(0);
    loveTalkIndex = engine::Random::Main().Range(1, kTipCount + 1);
}

void InitLoadingPanel::LoadingProgress(float to, float speed, bool isMinSpeed) {
    toValue = to;
    sliderSpeed = speed;
    minSpeed = isMinSpeed ? kCreepSpeed : 0.0f;
}

void InitLoadingPanel::LoadingEpisodeEnd() { isLoadingEpisodeEnd = true; }

// Moves at sliderSpeed below the target and at minSpeed from there on: at speed 5 the way from 20
// to a target of 30 takes about 2 seconds. A full bar keeps isLoading set, so each further fixed
// step tests the episode-end flag again until Finish can run.
void InitLoadingPanel::OnFixedUpdate() {
    if (!isLoading || !loadingSlider) return;
    float value = loadingSlider->value();
    const float step = value < toValue ? sliderSpeed : minSpeed;
    // No clamp at the target: the bar may pass it by less than one step, and never moves back.
    value += step * engine::Time::Main().fixedDeltaTime();
    if (value < 100.0f) {
        loadingSlider->SetValue(value);
        return;
    }
    loadingSlider->SetValue(100.0f);
    if (isLoadingEpisodeEnd) Finish();
}

void InitLoadingPanel::OnUpdate() {
    cd += engine::Time::Main().deltaTime();
    if (cd < kTipInterval) return;
    cd = 0;
    loveTalkIndex = NextTip(loveTalkIndex);
    ShowTip();
}

void InitLoadingPanel::ShowTip() {
    if (localize) localize->SetTerm("LoveTalk" + std::to_string(loveTalkIndex));
}

void InitLoadingPanel::Finish() {
    isLoading = false;
    if (LoadingCallback::EpisodePlay) LoadingCallback::EpisodePlay();
    RemoveHandlers();
    engine::Object::Destroy(object());
    if (StartUpServices::showBanner) StartUpServices::showBanner("Banner");
    UIManager::Open(PanelName::NetworkDetectionPanel);
    UIManager::Open(PanelName::MessageBoxPanel);
    GamePreload::SetQualityLevel();
}

void InitLoadingPanel::Hide() {
    isLoading = false;
    if (LoadingCallback::EpisodePlay) LoadingCallback::EpisodePlay();
    RemoveHandlers();
    engine::Object::Destroy(object());
    UIManager::Open(PanelName::NetworkDetectionPanel);
    UIManager::Open(PanelName::MessageBoxPanel);
}

// A zero id means that nothing is registered. Finish and Hide call this before the destruction
// calls it again, and the early return keeps that second call from clearing a progress hook
// another bar may have filled since.
void InitLoadingPanel::RemoveHandlers() {
    if (episodeEndListener_ == 0) return;
    LoadingCallback::LoadingEpisodeEnd.RemoveListener(episodeEndListener_);
    episodeEndListener_ = 0;
    LoadingCallback::loadingProgress = nullptr;
}

void InitLoadingPanel::OnDestroyed() {
    // A bar destroyed before it finished (the UI root torn down) must not stay the progress entry.
    RemoveHandlers();
}

// Rounds to the nearest whole number, so 99.5 already reads 100% while the bar is still moving.
std::string InitLoadingPanel::Label(float value) { return std::to_string(std::lround(value)) + "%"; }

void InitLoadingPanel::RemapReferences(const engine::CloneMap& map) {
    loadingSlider = map.Remap(loadingSlider);
    loadingText = map.Remap(loadingText);
    localize = map.Remap(localize);
}

}  // namespace orvo
