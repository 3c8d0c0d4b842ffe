/*
 * Tracks one full-screen ad from request to close, and switches the bottom ad. The readiness
 * checks store a request and ask the SDK wrapper; MarkFullScreenShowing then copies the stored
 * record into showingOwed_. CompleteFullScreen pays that record and CloseFullScreen releases it,
 * in either order: an ad that closes unpaid moves to closedOwed_, where a late reward still finds
 * it until FullScreenOpened clears it.
 */
#include "game/economy/ads/AdsSdkBase.h"

#include "engine/device/Audio.h"
#include "engine/sdk/ProductAnalytics.h"
#include "game/core/GameSettingsTool.h"
#include "game/economy/ads/AdsSdk.h"

#include <utility>

namespace orvo {

std::string_view AdsSdkTypeName(AdsSdkType type) {
    switch (type) {
        case AdsSdkType::ironSource: return "ironSource";
        case AdsSdkType::applovin: return "applovin";
        case AdsSdkType::AdMob: return "AdMob";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "ironSource";
}

// ---- AdRequestInfo -----------------------------------------------------------------------------------

AdRequestInfo::AdRequestInfo(std::string sdkName, std::string placement, std::function<void()> callback,
                             std::function<void()> resetTime)
    : adSdkName(std::move(sdkName)),
      adPlacement(std::move(placement)),
      adCallback(std::move(callback)),
      resetTimeCallback(std::move(resetTime)) {}

void AdRequestInfo::OnShowAD() {
    if (!playAudios) playAudios = std::make_shared<std::vector<std::uint64_t>>();
    // Cleared in place, not replaced: record copies share this list, so the copy that closes the
    // ad sees the ids noted through another.
    playAudios->clear();
    for (const engine::AudioSource* source : engine::Audio::Instance().Sources()) {
        if (source->IsPlaying()) playAudios->push_back(source->Id());
    }
    // Must follow the loop: the pause silences the game, and sources noted after it would be
    // missed.
    GameSettingsTool::Pause(PauseCaller::AD);
}

void AdRequestInfo::OnCloseAD() {
    GameSettingsTool::Resume(PauseCaller::AD);
    engine::Audio& audio = engine::Audio::Instance();
    audio.ResetOutput();
    if (!playAudios) return;
    for (std::uint64_t id : *playAudios) {
        engine::AudioSource* source = audio.Find(id);
        if (source != nullptr && !source->IsPlaying()) source->Play();
    }
}

void AdRequestInfo::InvokeAdCallback() {
    // Copies: a callback may start the next request, which replaces the stored record.
    const std::function<void()> resetTime = resetTimeCallback;
    const std::function<void()> callback = adCallback;
    // The cool-down restarts first, so a caller's callback that checks it sees the new state.
    if (resetTime) resetTime();
    if (callback) callback();
    AdsSdk::AD().ShowRewardedAdCallback.Invoke();
}

// ---- AdsSdkBase --------------------------------------------------------------------------------------

namespace {

void RequestEvent(engine::AdType type, const AdRequestInfo& info) {
    engine::ProductAnalytics::Instance().AdEvent(engine::AdAction::Request, type, info.adSdkName, info.adPlacement);
}

}  // namespace

bool AdsSdkBase::IsRewardedAdReady(const AdRequestInfo& info) {
    // The refused request still counts in analytics, under its own names, but no load is started
    // for it.
    if (fullScreenShowing_) {
        RequestEvent(engine::AdType::RewardedVideo, info);
        return false;
    }
    adRequestInfo = info;
    RequestEvent(engine::AdType::RewardedVideo, adRequestInfo);
    return GetIsRewardedAdReady();
}

bool AdsSdkBase::IsInterstitialReady(const AdRequestInfo& info) {
    // Both formats share one flag and one record, so a showing video also refuses an interstitial.
    if (fullScreenShowing_) {
        RequestEvent(engine::AdType::Interstitial, info);
        return false;
    }
    adRequestInfo = info;
    RequestEvent(engine::AdType::Interstitial, adRequestInfo);
    return GetIsInterstitialReady();
}

void AdsSdkBase::MarkFullScreenShowing() {
    fullScreenShowing_ = true;
    // Stays set for good: after the first show, CompleteFullScreen no longer falls back to the
    // stored request.
    hasShown_ = true;
    showingOwed_ = adRequestInfo;
    showingPaid_ = false;
}

void AdsSdkBase::CloseFullScreen() {
    const bool wasShowing = fullScreenShowing_ && showingOwed_;
    fullScreenShowing_ = false;
    if (!wasShowing) {
        adRequestInfo.OnCloseAD();
        return;
    }
    AdRequestInfo shown = std::move(*showingOwed_);
    showingOwed_.reset();
    // Example: A closes unpaid and is kept here, then B is stored as the next request; A's late
    // reward still pays A. Had A been paid before closing, nothing would be kept.
    if (!showingPaid_) closedOwed_ = shown;
    shown.OnCloseAD();
}

std::optional<AdRequestInfo> AdsSdkBase::CompleteFullScreen() {
    std::optional<AdRequestInfo> paid;
    if (closedOwed_) {
        paid = std::move(closedOwed_);
        // A moved-from optional still holds a value; without the reset a repeated event would pay
        // again.
        closedOwed_.reset();
    } else if (showingOwed_ && !showingPaid_) {
        // Set before the callback runs, so a second reward event for this ad finds nothing owed
        // and returns none.
        showingPaid_ = true;
        paid = *showingOwed_;
    } else if (!hasShown_) {
        paid = adRequestInfo;
    } else {
        return std::nullopt;
    }
    // A copy runs: the callback may make the next request.
    AdRequestInfo(*paid).InvokeAdCallback();
    return paid;
}

void AdsSdkBase::ShowBannerStatre(BannerType kind, const AdRequestInfo& info) {
    // Returns before storing `info`, so the bottom ad on screen keeps the names it was requested
    // with.
    if (kind == bannerType) return;
    adBannerRequestInfo = info;
    if (bannerType == BannerType::MRec) HideMRec();
    if (bannerType == BannerType::Banner) HideBanner();
    engine::ProductAnalytics::Instance().AdEvent(engine::AdAction::Show, engine::AdType::Banner,
                                                 adBannerRequestInfo.adSdkName, adBannerRequestInfo.adPlacement);
    if (kind == BannerType::MRec) ShowMRec();
    if (kind == BannerType::Banner) ShowBanner();
    // Set last, because the hide tests above need the old kind.
    bannerType = kind;
}

void AdsSdkBase::HideBannerStatre() {
    if (bannerType == BannerType::MRec) HideMRec();
    if (bannerType == BannerType::Banner) HideBanner();
    bannerType = BannerType::Not;
}

}  // namespace orvo
