#pragma once
// The mediation wrapper: drives the ad-mediation SDK for rewarded videos, interstitials and the bottom
// banner (engine/sdk/AdMediation.h).
//
// It starts the SDK with privacy meta-data and the platform's consent dialog, reports the SDK's
// readiness to the start-up sequence, keeps a rewarded video loaded (the SDK loads ahead; a load that
// did not fill is asked for again), keeps an interstitial loaded (a failed load is retried at once up
// to three times in a row), turns every SDK ad event into a product-analytics ad event and into the
// facade's show, close and completion steps, and reports each paid impression's revenue to the event
// analytics, the attribution SDK and the ad network's revenue tracker. The facade makes it as the child
// object "Iron Source SDK". Main thread only: the SDK raises its events on the main thread.
#include "engine/sdk/AdMediation.h"
#include "game/economy/ads/AdsSdkBase.h"

#include <string>

namespace orvo {

// The ad-quality monitor's start-up listener: one information line either way.
struct AdQualitySdkInit {
    void adQualitySdkInitSuccess();
    void adQualitySdkInitFailed(const std::string& adQualitySdkInitError, const std::string& errorMessage);
};

class IronSource_SDK : public engine::Cloneable<IronSource_SDK, AdsSdkBase> {
public:
    // ---- per build (the "Sdk Settings" resource), read at construction -------------------------------
    std::string AppKey;
    std::string BannerKey;
    std::string InterstitialKey;
    std::string RewardedKey;

    int interstitialLoadFailedCount = 0;  // consecutive interstitial load failures, 0 to 3
    bool isShowBanner = false;

    IronSource_SDK();

    void Init(std::function<void()> callback, bool isDebug) override;
    void ShowMediationDebugger() override;
    bool GetIsRewardedAdReady() override;
    void ShowRewardedAd() override;
    bool GetIsInterstitialReady() override;
    void ShowInterstitial() override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowMRec() override;
    void HideMRec() override;
    void OnAdRevenuePaidEventInit() override;

    // One paid impression of any mediated format.
    void ImpressionDataReadyEvent(const engine::ImpressionData* impressionData);

    void OnApplicationPause(bool paused) override;

private:
    void AttachInterstitialHandlers();
    void AttachRewardedVideoHandlers();
    void AttachBannerHandlers();

    // ---- SDK events ----------------------------------------------------------------------------------
    void RewardedVideoOnAdRewarded();
    void RewardedVideoOnAdClosed();
    void RewardedVideoOnAdShowFailed();
    void RewardedVideoOnAdClicked();
    void RewardedVideoOnAdUnavailable();
    void FullScreenOnAdOpened();
    void InterstitialOnAdReady();
    void InterstitialOnAdLoadFailed();
    void InterstitialOnAdClicked();
    void InterstitialOnAdShowSucceeded();
    void InterstitialOnAdShowFailed();
    void InterstitialOnAdClosed();
    void BannerOnAdLoaded();
    void BannerOnAdLoadFailed();
    void BannerOnAdClicked();
};

}  // namespace orvo
