#pragma once
// The no-network screen: polls the device's reachability on real time and, while there is no
// connection, covers the game, takes every touch and holds the game paused (PauseCaller::Net). The
// start-up opens it once the boot bar is done and it stays open for the run; the cover itself starts
// hidden.
//
// The poll checks every detectionInterval seconds (5: the first check comes 5 s after the panel opens).
// The OK button starts a retry: ten checks 0.2 s apart, during which the poll waits and a waiting
// indicator replaces the OK text. Only a check that finds the connection back hides the cover; the OK
// button never closes it by itself. Main thread only.
#include "game/core/ui/UIBase.h"

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace orvo {

enum class NetworkState : int {
    Not = 0,
    Connect = 1,
};

class NetworkDetectionPanel : public engine::Cloneable<NetworkDetectionPanel, UIBase> {
public:
    // Seconds between the checks of a retry, and the number of checks it makes.
    static constexpr float kRefreshInterval = 0.2f;
    static constexpr int kRefreshChecks = 10;

    // ---- set by the template ------------------------------------------------------------------------
    engine::Handle<engine::CanvasGroup> networkGroup;  // the whole cover
    engine::Handle<engine::CanvasGroup> okTextGroup;   // the OK button's text
    engine::Handle<engine::CanvasGroup> loadingGroup;  // the waiting indicator
    engine::Handle<engine::Button> okButton;           // bound to OkButton at Init
    float detectionInterval = 5.0f;
    bool isNetworkDetection = true;                    // the periodic poll's switch

    // ---- state --------------------------------------------------------------------------------------
    NetworkState currentNetworkStatus = NetworkState::Connect;
    bool isRefreshNetwork = false;  // a retry runs
    float detectionTime = 0.0f;
    float refreshTime = 0.0f;
    int refreshCount = 0;

    // ---- the panel cycle ----------------------------------------------------------------------------
    // Binds the OK button.
    void Init() override;
    // Base Show, then the cover hidden (OK text shown, indicator hidden).
    void Show() override;

    // ---- the OK button ------------------------------------------------------------------------------
    // Starts a retry; ignored while one runs.
    void OkButton();

    // ---- each frame: the poll, then the retry -------------------------------------------------------
    void OnUpdate() override;
    void NetworkDetection();
    void RefreshNetwork();
    // Compares the device's reachability with the current status and shows or hides the cover on a
    // change; nothing otherwise.
    void NetworkStatusChange();
    // The cover up, taking touches, the game paused under Net.
    void ShowNoNetwork();
    // The cover down, the Net pause lifted.
    void HideNoNetwork();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowWaiting(bool waiting);
};

}  // namespace orvo
