/*
 * Decides which ad requests go out and passes them to the wrappers. A full-screen request goes
 * through its switches, then a request record, the wrapper's readiness test, and the show itself.
 * The mediation wrapper exists only once Init has made it; until then a rewarded or interstitial
 * request that passes the switches ends without its callback. The banner and the rectangle exclude
 * each other, as showing one hides the other.
 */
#include "game/economy/ads/AdsSdk.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/core/GameSettingsHooks.h"
#include "game/core/boot/StartUpServices.h"
#include "game/core/data/DataManager.h"
#include "game/economy/ads/AdMobSdk.h"
#include "game/economy/ads/IronSource_SDK.h"

#include <utility>

namespace orvo {
namespace {

// The facade's constructor calls this, so it must work without a runtime too; the clock then reads
// 0.
double RealNow() { return engine::Runtime::Exists() ? engine::Time::Main().unscaledTime() : 0.0; }

}  // namespace

// ---- the registered facade ---------------------------------------------------------------------------

AdsSdk& AdsSdk::AD() {
    if (AdsSdk* facade = Registered()) return *facade;
    engine::Object& object = engine::Object::Create("Ads Sdk");
    AdsSdk& facade = object.AddComponent<AdsSdk>();
    // OnCreated registers it when the object is live; an object made between frames of a scene still
    // being built is not, so register it here as well.
    if (!registered_.Alive()) {
        registered_ = facade;
        object.KeepAcrossLoads();
    }
    return facade;
}

AdsSdk* AdsSdk::Registered() { return registered_.Get(); }

AdsSdk::AdsSdk() : interstitialShowAdTime(RealNow()) {}

void AdsSdk::OnCreated() {
    // A second facade stays unregistered while another is alive. One that AD() has already
    // registered passes this test and still installs the seams.
    if (registered_.Alive() && registered_.Get() != this) return;
    registered_ = *this;
    if (object().parent() == nullptr && !object().isKept()) object().KeepAcrossLoads();
    InstallAdsSeams();
}

void AdsSdk::OnDestroyed() {
    // Only the registered facade clears the slot, so destroying a duplicate leaves the live one in
    // place.
    if (registered_.Get() == this) registered_.Reset();
}

// ---- readings ----------------------------------------------------------------------------------------

bool AdsSdk::GetInterAfterRV() { return DataManager::_dontSaveData.interAfterRV; }
bool AdsSdk::GetInterValueRV() { return DataManager::_dontSaveData.interValue; }
bool AdsSdk::GetIsNoInterstitialAd() { return DataManager::_adData.isNoInterstitialAd; }
bool AdsSdk::GetIsNoRewardedAd() { return DataManager::_adData.isNoRewardedAd; }
bool AdsSdk::GetIsNoBannerAd() { return DataManager::_adData.isNoBannerAd; }

double AdsSdk::CountDownTime() const { return RealNow() - interstitialShowAdTime; }

void AdsSdk::ResetInterstitialShowAdTime() { interstitialShowAdTime = RealNow(); }

// ---- requests ----------------------------------------------------------------------------------------

void AdsSdk::Init(Callback callback) {
    // The wrapper sits on a child of the facade's object. Call this once, since each call with
    // this type makes another child. With another type and no wrapper set, it returns without
    // running the callback.
    if (adsSdkType == AdsSdkType::ironSource) {
        engine::Object& child = engine::Object::Create("Iron Source SDK", &object());
        adsSdk = child.AddComponent<IronSource_SDK>();
    }
    AdsSdkBase* wrapper = adsSdk.Get();
    if (wrapper == nullptr) return;
    engine::Log::Info("广告SDK初始化:" + wrapper->object().name());
    wrapper->Init(std::move(callback), isDebug);
    wrapper->OnAdRevenuePaidEventInit();
}

// Builds the record that carries the caller's callback and a second one that restarts the
// cool-down. The second holds a handle, so it does nothing once the facade is gone.
AdRequestInfo AdsSdk::Request(const std::string& adPlacement, Callback callback) {
    engine::Handle<AdsSdk> self = *this;
    return AdRequestInfo(adSdkName(), adPlacement, std::move(callback), [self] {
        if (AdsSdk* facade = self.Get()) facade->ResetInterstitialShowAdTime();
    });
}

void AdsSdk::ShowRewardedAd(const std::string& adPlacement, Callback callback) {
    if (GetIsNoRewardedAd()) {
        if (callback) callback();
        return;
    }
    AdRequestInfo record = Request(adPlacement, std::move(callback));
    AdsSdkBase* wrapper = adsSdk.Get();
    if (wrapper == nullptr) return;
    // The show call takes no arguments, so this test is also where the wrapper receives the
    // request; keep it before the show. When no ad is ready, the callback does not run.
    if (!wrapper->IsRewardedAdReady(record)) {
        engine::Log::Error("奖励广告还没准备好");
        return;
    }
    wrapper->ShowRewardedAd();
    record.OnShowAD();
    wrapper->MarkFullScreenShowing();
}

void AdsSdk::ShowInterstitial(const std::string& adPlacement, Callback callback) {
    // Tested before the cool-down, so with interstitials switched off the caller continues at
    // once, however recent the last ad was.
    if (GetInterAfterRV() || GetInterValueRV() || GetIsNoInterstitialAd()) {
        if (callback) callback();
        return;
    }
    // With the interval at 90 and the cool-down started at 100, a request at 150 is dropped
    // without its callback, while one at 190 passes.
    if (CountDownTime() < interstitialAdInterval) return;
    AdRequestInfo record = Request(adPlacement, std::move(callback));
    AdsSdkBase* wrapper = adsSdk.Get();
    if (wrapper == nullptr) return;
    if (!wrapper->IsInterstitialReady(record)) {
        engine::Log::Error("插屏广告还没准备好");
        return;
    }
    wrapper->ShowInterstitial();
    record.OnShowAD();
    wrapper->MarkFullScreenShowing();
}

void AdsSdk::ShowBanner(const std::string& adPlacement) {
    if (GetIsNoBannerAd()) return;
    AdsSdkBase* wrapper = adsSdk.Get();
    if (wrapper == nullptr) return;
    wrapper->ShowBannerStatre(BannerType::Banner, AdRequestInfo(adSdkName(), adPlacement));
    // Reached only when a wrapper took the banner request; without one, the rectangle stays up.
    HideMRec();
}

void AdsSdk::HideBanner() {
    if (AdsSdkBase* wrapper = adsSdk.Get()) wrapper->HideBannerStatre();
}

void AdsSdk::ShowMRec(const std::string& adPlacement) {
    if (GetIsNoBannerAd()) return;
    // Records the request, not a visible ad: it is set even when there is no rectangle wrapper.
    IsShowMRec = true;
    if (AdMobSdk* rectangle = adMob.Get()) {
        rectangle->ShowBannerStatre(BannerType::MRec,
                                    AdRequestInfo(std::string(AdsSdkTypeName(AdsSdkType::AdMob)), adPlacement));
    }
    if (AdsSdkBase* wrapper = adsSdk.Get()) wrapper->HideBannerStatre();
}

void AdsSdk::HideMRec() {
    IsShowMRec = false;
    if (AdMobSdk* rectangle = adMob.Get()) rectangle->HideBannerStatre();
}

void AdsSdk::ShowMediationDebugger() {
    if (AdsSdkBase* wrapper = adsSdk.Get()) wrapper->ShowMediationDebugger();
}

// ---- wiring ------------------------------------------------------------------------------------------

void InstallAdsSeams() {
    // The hooks capture no facade, so they stay valid when it is replaced, and installing them
    // again only overwrites them with equal ones.
    GameSettingsHooks::showBanner = [](const std::string& placement) { AdsSdk::AD().ShowBanner(placement); };
    GameSettingsHooks::hideBanner = [] { AdsSdk::AD().HideBanner(); };
    GameSettingsHooks::showMRec = [](const std::string& placement) { AdsSdk::AD().ShowMRec(placement); };
    StartUpServices::initAds = [](bool isDebug, StartUpServices::Done ready) {
        // The start-up is the facade's first use in the game: it comes with its rectangle wrapper.
        AdsSdk& facade = CreateAdsSdkObject();
        // Set before Init, which hands the flag to the wrapper.
        facade.IsDebug(isDebug);
        facade.Init(std::move(ready));
    };
    StartUpServices::showBanner = [](const std::string& placement) { AdsSdk::AD().ShowBanner(placement); };
}

AdsSdk& CreateAdsSdkObject() {
    // An existing facade is returned as it is, with its adMob untouched.
    if (AdsSdk* facade = AdsSdk::Registered()) return *facade;
    engine::Object& object = engine::Object::Create("Ads Sdk");
    AdMobSdk& rectangle = object.AddComponent<AdMobSdk>();
    AdsSdk& facade = object.AddComponent<AdsSdk>();
    facade.adMob = rectangle;
    return facade;
}

}  // namespace orvo
