#pragma once
// The ad break: a countdown of maxCD seconds of game time; 3.5 s before its end a badge slides in with
// the seconds left, and at zero an interstitial ("Ad Break") is asked for and the countdown starts over.
// Every ad that completes anywhere in the game (AdsSdk::ShowRewardedAdCallback) also starts it over. The
// closet, the house and the cat rooms open it alongside themselves and close it with themselves:
//     UIManager::Open(PanelName::AdCountDownPanel);   ...   UIManager::Close(PanelName::AdCountDownPanel);
// (AdOverlays.h opens and closes it together with the bubble); the pause menu's restart and exit close it.
//
// The countdown runs on game time, so it stands still while the game is paused, and while interstitials
// are switched off for the player (AdData::isNoInterstitialAd). Main thread only.
#include "game/core/ui/UIBase.h"

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace orvo {

class AdCountDownPanel : public engine::Cloneable<AdCountDownPanel, UIBase> {
public:
    static constexpr float kBadgeSeconds = 3.5f;   // the badge shows from here down
    static constexpr float kBadgeSlideSeconds = 0.35f;
    static constexpr float kBadgeHiddenOffset = 360.0f;  // how far left of its place the badge hides
    static constexpr int kInterstitialGems = 2;

    // ---- set by the template ------------------------------------------------------------------------
    engine::Handle<engine::Text> timeText;
    engine::Handle<engine::RectTransform> countDownGroup;  // the badge
    float maxCD = 90;

    // ---- run state ----------------------------------------------------------------------------------
    engine::Vec3 originPosition{};  // the badge's hidden place
    engine::Vec3 toPosition{};      // the badge's shown place (its template position)
    float cd = 90;                  // seconds left
    bool isHideItem = true;         // the badge is still hidden

    // Places the badge out of sight and listens to every completed ad for the rest of the run.
    void Init() override;
    // Base Show, then the countdown from the start.
    void Show() override;
    // Base Hide; the next Show starts from maxCD.
    void Hide() override;

    // The countdown from maxCD with the badge hidden.
    void RefreshTime();

    void OnUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void OnDestroyed() override;

private:
    void SetTimeText();

    engine::Tween slide_;
    int shownSeconds_ = -1;  // the whole seconds the label shows, so it is only rewritten when they change
    engine::ListenerId adListener_{};
    bool listening_ = false;
};

}  // namespace orvo
