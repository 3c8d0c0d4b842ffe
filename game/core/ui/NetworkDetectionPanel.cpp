/*
 * Each frame OnUpdate runs the slow poll and then the quick retry, and isRefreshNetwork lets just
 * one of them count at a time. Both end in NetworkStatusChange, which compares the device with
 * currentNetworkStatus and acts on a change alone. ShowNoNetwork and HideNoNetwork then move the
 * cover and the Net pause together and stop a running retry.
 */
#include "game/core/ui/NetworkDetectionPanel.h"

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "game/core/GameSettingsTool.h"

namespace orvo {
namespace {

// The three settings move together: a cover at alpha 0 that still blocked raycasts would swallow
// touches meant for the game.
void SetCover(engine::CanvasGroup* group, bool shown) {
    if (group == nullptr) return;
    group->SetAlpha(shown ? 1.0f : 0.0f);
    group->interactable = shown;
    group->blocksRaycasts = shown;
}

}  // namespace

void NetworkDetectionPanel::Init() {
    UIBase::Init();
    // Listeners are not copied with a template, so the instance binds its own button; both go with it.
    if (okButton) {
        okButton->onClick.AddListener([this] { ClickButton(); });
        okButton->onClick.AddListener([this] { OkButton(); });
    }
}

void NetworkDetectionPanel::Show() {
    UIBase::Show();
    SetCover(networkGroup.Get(), false);
    ShowWaiting(false);
}

void NetworkDetectionPanel::ShowWaiting(bool waiting) {
    if (okTextGroup) okTextGroup->SetAlpha(waiting ? 0.0f : 1.0f);
    if (loadingGroup) loadingGroup->SetAlpha(waiting ? 1.0f : 0.0f);
}

void NetworkDetectionPanel::OkButton() {
    if (isRefreshNetwork) return;
    // A retry cut short by HideNoNetwork leaves its count behind, 3 after a reconnect on the third
    // check, so both counters start from zero here.
    refreshTime = 0.0f;
    refreshCount = 0;
    ShowWaiting(true);
    isRefreshNetwork = true;
}

void NetworkDetectionPanel::OnUpdate() {
    NetworkDetection();
    RefreshNetwork();
}

void NetworkDetectionPanel::NetworkDetection() {
    if (isRefreshNetwork || !isNetworkDetection) return;
    detectionTime += engine::Time::Main().unscaledDeltaTime();
    if (detectionTime >= detectionInterval) {
        detectionTime = 0.0f;
        NetworkStatusChange();
    }
}

void NetworkDetectionPanel::RefreshNetwork() {
    if (!isRefreshNetwork) return;
    refreshTime += engine::Time::Main().unscaledDeltaTime();
    if (refreshTime < kRefreshInterval) return;
    NetworkStatusChange();
    refreshTime = 0.0f;
    ++refreshCount;
    // With no connection the tenth check comes after at least 2 s and brings the OK text back, so
    // the player can try again.
    if (refreshCount >= kRefreshChecks) {
        refreshCount = 0;
        isRefreshNetwork = false;
        ShowWaiting(false);
    }
}

void NetworkDetectionPanel::NetworkStatusChange() {
    const bool connected =
        engine::Device::Instance().Reachability() != engine::NetworkReachability::NotReachable;
    if (connected && currentNetworkStatus == NetworkState::Not) {
        currentNetworkStatus = NetworkState::Connect;
        HideNoNetwork();
    } else if (!connected && currentNetworkStatus == NetworkState::Connect) {
        currentNetworkStatus = NetworkState::Not;
        ShowNoNetwork();
    }
}

void NetworkDetectionPanel::ShowNoNetwork() {
    SetCover(networkGroup.Get(), true);
    GameSettingsTool::Pause(PauseCaller::Net);
    isRefreshNetwork = false;
    ShowWaiting(false);
    detectionTime = 0.0f;
}

void NetworkDetectionPanel::HideNoNetwork() {
    SetCover(networkGroup.Get(), false);
    GameSettingsTool::Resume(PauseCaller::Net);
    isRefreshNetwork = false;
    ShowWaiting(false);
    // The poll's clock stood still during the retry; without this the next check could come sooner
    // than detectionInterval.
    detectionTime = 0.0f;
}

void NetworkDetectionPanel::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    networkGroup = map.Remap(networkGroup);
    okTextGroup = map.Remap(okTextGroup);
    loadingGroup = map.Remap(loadingGroup);
    okButton = map.Remap(okButton);
}

}  // namespace orvo
