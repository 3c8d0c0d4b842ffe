/*
 * Counts down to an ad break, slides a badge in shortly before it and asks for the interstitial at
 * zero. RefreshTime is the single way back to the start: Show, a completed ad and the end of the
 * countdown go through it. Init has to run first, because it records the badge's shown and hidden
 * places that RefreshTime and the slide use.
 */
#include "game/economy/AdCountDownPanel.h"

#include "engine/core/Time.h"
#include "engine/tween/TweenRunner.h"
#include "game/core/data/DataManager.h"
#include "game/economy/ads/AdsSdk.h"
#include "game/economy/ads/MaxADTool.h"

#include <cmath>

namespace orvo {

void AdCountDownPanel::Init() {
    UIBase::Init();
    // The guard protects the badge's places as well as the listener. With a template x of 20 the
    // badge hides at -340; a second pass would take -340 as its shown place.
    if (listening_) return;
    if (engine::RectTransform* badge = countDownGroup.Get()) {
        toPosition = badge->anchoredPosition3D();
        originPosition = {toPosition.x - kBadgeHiddenOffset, toPosition.y, toPosition.z};
        badge->SetAnchoredPosition3D(originPosition);
    }
    // The SDK's callback can outlive this panel, so the listener holds a handle and does nothing
    // once the panel is gone.
    adListener_ = AdsSdk::AD().ShowRewardedAdCallback.AddListener([handle = engine::Handle<AdCountDownPanel>(*this)] {
        if (AdCountDownPanel* panel = handle.Get()) panel->RefreshTime();
    });
    listening_ = true;
}

void AdCountDownPanel::Show() {
    UIBase::Show();
    RefreshTime();
}

void AdCountDownPanel::Hide() {
    UIBase::Hide();
    cd = maxCD;
}

void AdCountDownPanel::RefreshTime() {
    cd = maxCD;
    isHideItem = true;
    // The slide is stopped before the badge is put back; a slide still running would pull it into
    // view again.
    slide_.Kill();
    if (engine::RectTransform* badge = countDownGroup.Get()) {
        engine::TweenRunner::Main().Kill(engine::Handle<engine::HandleTarget>(badge), false);
        badge->SetAnchoredPosition3D(originPosition);
    }
    SetTimeText();
}

void AdCountDownPanel::SetTimeText() {
    // Rounding up makes 3.5 show as "4s" and 0.2 as "1s", so "0s" does not appear while time is
    // left.
    const int seconds = static_cast<int>(std::ceil(cd));
    if (seconds == shownSeconds_ || !timeText) return;
    shownSeconds_ = seconds;
    timeText->SetText(std::to_string(seconds) + "s");
}

void AdCountDownPanel::OnUpdate() {
    if (DataManager::_adData.isNoInterstitialAd) return;  // no breaks for this player: the count stands
    cd -= engine::Time::Main().deltaTime();
    SetTimeText();
    // The flag lets the slide start once per countdown; otherwise it would restart on each frame
    // below the limit.
    if (cd <= kBadgeSeconds && isHideItem) {
        isHideItem = false;
        if (engine::RectTransform* badge = countDownGroup.Get()) {
            engine::TweenRunner& runner = engine::TweenRunner::Main();
            runner.Kill(engine::Handle<engine::HandleTarget>(badge), false);
            slide_ = runner.To(
                engine::Handle<engine::HandleTarget>(badge), [badge] { return badge->anchoredPosition3D(); },
                [badge](const engine::Vec3& at) { badge->SetAnchoredPosition3D(at); }, toPosition, kBadgeSlideSeconds);
        }
    }
    if (cd <= 0.0f) {
        // Restarting before the request makes `cd` positive again, so the next frame does not ask
        // for a second ad. The callback restarts it once more, which measures the next break from
        // the end of this one, and grants the gems even if the panel is gone.
        RefreshTime();
        AdsSdk::AD().ShowInterstitial("Ad Break", [handle = engine::Handle<AdCountDownPanel>(*this)] {
            if (AdCountDownPanel* panel = handle.Get()) panel->RefreshTime();
            MaxADTool::Tools().InterstitialReward(UIManagerData::RewardItemType::Gem, kInterstitialGems, "Interstitial",
                                                  "AdCountDown");
        });
    }
}

void AdCountDownPanel::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    timeText = map.Remap(timeText);
    countDownGroup = map.Remap(countDownGroup);
}

void AdCountDownPanel::OnDestroyed() {
    if (listening_) {
        // Uses `Registered`, which can yield null, because the SDK may already be gone when the
        // panel is destroyed.
        if (AdsSdk* ads = AdsSdk::Registered()) ads->ShowRewardedAdCallback.RemoveListener(adListener_);
        listening_ = false;
    }
    UIBase::OnDestroyed();
}

}  // namespace orvo
