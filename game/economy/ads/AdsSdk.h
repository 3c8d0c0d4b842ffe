#pragma once
// The ads facade: the one entry through which the game asks for an ad.
//
// A rewarded video, an interstitial, the bottom banner or the medium rectangle, each named by a
// placement, with the result delivered by callback. The facade decides whether a request goes out
// (the saved AdData switches, the remote interstitial flags, the interstitial cool-down), hands it to
// the mediation wrapper, pauses and silences the game while a full-screen ad is up, and switches the
// bottom of the screen between the mediation banner and the second network's medium rectangle.
//
// One facade lives for the whole run, kept across scene loads, under the object name "Ads Sdk": a scene
// facade registers itself when created, and AD() makes one on first use when none is registered.
// Registering also fills the core's seams (InstallAdsSeams). Main thread only.
//
// Cool-down: no interstitial within interstitialAdInterval seconds of the facade's creation or of the
// last completed ad. It runs on the engine's real-time clock, which only moves forward, so setting the
// device's calendar clock back cannot hold interstitials off.
#include "engine/core/Handle.h"
#include "engine/ui/UIEvent.h"
#include "game/economy/ads/AdsSdkBase.h"

#include <functional>
#include <string>

namespace orvo {

class AdMobSdk;

class AdsSdk : public engine::Cloneable<AdsSdk, engine::Behaviour> {
public:
    using Callback = std::function<void()>;

    // ---- the facade ----------------------------------------------------------------------------------
    // The registered facade; makes the kept object "Ads Sdk" with one when none is registered.
    static AdsSdk& AD();
    // The registered facade, or nullptr (never creates one).
    static AdsSdk* Registered();

    // ---- settings (scene values) ---------------------------------------------------------------------
    engine::Handle<AdMobSdk> adMob;  // the medium-rectangle wrapper; none: no rectangle
    AdsSdkType adsSdkType = AdsSdkType::ironSource;
    bool isDebug = false;
    float interstitialAdInterval = 90;
    void IsDebug(bool value) { isDebug = value; }

    // ---- state ---------------------------------------------------------------------------------------
    // Run after every completed ad, after the request's own callback.
    engine::UIEvent<> ShowRewardedAdCallback;
    engine::Handle<AdsSdkBase> adsSdk;  // the mediation wrapper, made by Init
    double interstitialShowAdTime = 0;  // real-time clock reading at the start of the cool-down
    bool IsShowMRec = false;

    // ---- readings ------------------------------------------------------------------------------------
    std::string adSdkName() const { return std::string(AdsSdkTypeName(adsSdkType)); }
    static bool GetInterAfterRV();
    static bool GetInterValueRV();
    static bool GetIsNoInterstitialAd();
    static bool GetIsNoRewardedAd();
    static bool GetIsNoBannerAd();
    // Seconds since the cool-down started.
    double CountDownTime() const;

    // ---- requests ------------------------------------------------------------------------------------
    // Makes and starts the mediation wrapper; `callback` runs when its SDK reports ready.
    void Init(Callback callback);
    // `callback` runs on the reward (at once when rewarded videos are switched off).
    void ShowRewardedAd(const std::string& adPlacement, Callback callback);
    // `callback` runs when the ad appears (at once when interstitials are switched off).
    void ShowInterstitial(const std::string& adPlacement, Callback callback);
    void ShowBanner(const std::string& adPlacement);
    void HideBanner();
    void ShowMRec(const std::string& adPlacement);
    void HideMRec();
    void ShowMediationDebugger();
    void ResetInterstitialShowAdTime();

    // ---- hooks ---------------------------------------------------------------------------------------
    AdsSdk();
    void OnCreated() override;
    void OnDestroyed() override;

private:
    AdRequestInfo Request(const std::string& adPlacement, Callback callback);

    static inline engine::Handle<AdsSdk> registered_;
};

// Points the core's ad seams at the facade: GameSettingsHooks showBanner / hideBanner / showMRec and
// StartUpServices initAds / showBanner. Each reaches AdsSdk::AD() when called.
void InstallAdsSeams();

// The start scene's facade object: "Ads Sdk" with the facade and the medium-rectangle wrapper attached
// to it. Returns the registered facade (the existing one when a facade is registered already).
AdsSdk& CreateAdsSdkObject();

}  // namespace orvo
