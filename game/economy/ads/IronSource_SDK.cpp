/*
 * Connects the mediation SDK to the request bookkeeping in AdsSdkBase. Init starts the SDK, and
 * once it reports completion the event handlers are attached and the first full-screen ads are
 * loaded. From then on the SDK's events drive the flow: opened, rewarded, shown, failed and closed
 * events become FullScreenOpened, CompleteFullScreen and CloseFullScreen, with analytics sent
 * under the names of the request concerned. Paid impressions take a separate path, set up in
 * OnAdRevenuePaidEventInit, to three revenue receivers.
 */
#include "game/economy/ads/IronSource_SDK.h"

#include "engine/core/Log.h"
#include "engine/sdk/Attribution.h"
#include "engine/sdk/ConsentPlugin.h"
#include "engine/sdk/EventAnalytics.h"
#include "engine/sdk/ProductAnalytics.h"
#include "engine/sdk/RevenueTracker.h"
#include "game/economy/ads/AdsSdkSettings.h"
#include "game/economy/sdk/GuidTool.h"

#include <utility>

namespace orvo {
namespace {

using engine::AdAction;
using engine::AdFormat;
using engine::AdMediation;
using engine::AdType;

// The handler of an SDK event: runs `step` on the wrapper while it lives.
template <auto Step, class... Args>
auto On(engine::Handle<IronSource_SDK> self) {
    // Captures a handle, not `this`, so an event raised after the wrapper is destroyed does
    // nothing. `Args` only matches the event's signature: the values are dropped and the step is
    // called without arguments.
    return [self](Args...) {
        if (IronSource_SDK* wrapper = self.Get()) (wrapper->*Step)();
    };
}

void Event(AdAction action, AdType type, const AdRequestInfo& info) {
    engine::ProductAnalytics::Instance().AdEvent(action, type, info.adSdkName, info.adPlacement);
}

// The SDK's impression as the revenue tracker keeps it.
engine::json::Json ImpressionJson(const engine::ImpressionData& data) {
    // ImpressionDataReadyEvent calls this only with a positive revenue, so the 0 is just a
    // fallback for an absent value.
    return {{"adNetwork", data.adNetwork},
            {"instanceName", data.instanceName},
            {"adUnit", data.adUnit},
            {"placement", data.placement},
            {"revenue", data.revenue.value_or(0)}};
}

}  // namespace

void AdQualitySdkInit::adQualitySdkInitSuccess() { engine::Log::Info("adQualitySdkInitSuccess"); }

void AdQualitySdkInit::adQualitySdkInitFailed(const std::string& adQualitySdkInitError,
                                              const std::string& errorMessage) {
    engine::Log::Info("adQualitySdkInitFailed " + adQualitySdkInitError + " message: " + errorMessage);
}

// The keys are copied once, so resetting the settings later does not change a live wrapper. They
// are empty when the resource could not be loaded, and the readiness checks then refuse to serve.
IronSource_SDK::IronSource_SDK() {
    const AdsSdkSettings& settings = AdsSdkSettings::Get();
    AppKey = settings.AppKey;
    BannerKey = settings.BannerKey;
    InterstitialKey = settings.InterstitialKey;
    RewardedKey = settings.RewardedKey;
}

// ---- start-up ----------------------------------------------------------------------------------------

void IronSource_SDK::Init(std::function<void()> callback, bool isDebug) {
    AdMediation& sdk = AdMediation::Instance();
    // The meta-data and debug switches are set ahead of sdk.Init so that they are in place when
    // the SDK starts.
    if (isDebug) {
        sdk.SetMetaData("is_test_suite", "enable");
        sdk.SetAdaptersDebug(true);
    }
    sdk.SetMetaData("do_not_sell", "false");
    sdk.SetMetaData("is_child_directed", "false");
    // The consent dialog's outcome is not awaited: the SDK starts with its default consent state.
    engine::ConsentPlugin::Instance().ShoeUMP([] { AdMediation::Instance().SetConsent(true); }, [] {});
    // The medium rectangle needs no format of its own here, since ShowMRec loads it as a banner of
    // another size.
    sdk.Init(AppKey, {AdFormat::RewardedVideo, AdFormat::Interstitial, AdFormat::Banner});
    engine::Handle<IronSource_SDK> self = *this;
    sdk.initCompleted = [self, callback = std::move(callback)] {
        // Runs before the wrapper is looked up, so start-up is told of the SDK's readiness even if
        // the wrapper is already gone.
        if (callback) callback();
        // Looked up after the callback, since that callback could itself destroy the wrapper.
        IronSource_SDK* wrapper = self.Get();
        if (wrapper == nullptr) return;
        // Attached before the load below, so that the load's ready or failed event finds its
        // handler.
        wrapper->AttachInterstitialHandlers();
        AdMediation::Instance().LoadInterstitial();
        wrapper->AttachRewardedVideoHandlers();
        // The SDK loads the first video ahead; asking makes sure one is on its way.
        if (!wrapper->RewardedKey.empty()) AdMediation::Instance().LoadRewardedVideo();
        wrapper->AttachBannerHandlers();
        AdMediation::Instance().ValidateIntegration();
    };
}

void IronSource_SDK::AttachInterstitialHandlers() {
    engine::Handle<IronSource_SDK> self = *this;
    AdMediation::InterstitialEvents& events = AdMediation::Instance().interstitial;
    events.ready = On<&IronSource_SDK::InterstitialOnAdReady>(self);
    // The event's argument type is named because it cannot be deduced from the step, which takes
    // none.
    events.loadFailed = On<&IronSource_SDK::InterstitialOnAdLoadFailed, const engine::AdError&>(self);
    // Rewarded videos use this same step: either format opening ends the wait for an earlier ad's
    // late reward, as both share one closedOwed_.
    events.opened = On<&IronSource_SDK::FullScreenOnAdOpened>(self);
    events.clicked = On<&IronSource_SDK::InterstitialOnAdClicked>(self);
    events.showSucceeded = On<&IronSource_SDK::InterstitialOnAdShowSucceeded>(self);
    events.showFailed = On<&IronSource_SDK::InterstitialOnAdShowFailed, const engine::AdError&>(self);
    events.closed = On<&IronSource_SDK::InterstitialOnAdClosed>(self);
}

void IronSource_SDK::AttachRewardedVideoHandlers() {
    engine::Handle<IronSource_SDK> self = *this;
    AdMediation::RewardedVideoEvents& events = AdMediation::Instance().rewardedVideo;
    // Nothing to do: GetIsRewardedAdReady asks the SDK for availability each time instead of
    // tracking it here.
    events.available = [] {};
    events.unavailable = On<&IronSource_SDK::RewardedVideoOnAdUnavailable>(self);
    events.opened = On<&IronSource_SDK::FullScreenOnAdOpened>(self);
    // The string the SDK passes is dropped; analytics names come from the request that is paid.
    events.rewarded = On<&IronSource_SDK::RewardedVideoOnAdRewarded, const std::string&>(self);
    events.closed = On<&IronSource_SDK::RewardedVideoOnAdClosed>(self);
    events.showFailed = On<&IronSource_SDK::RewardedVideoOnAdShowFailed, const engine::AdError&>(self);
    events.clicked = On<&IronSource_SDK::RewardedVideoOnAdClicked, const std::string&>(self);
}

void IronSource_SDK::AttachBannerHandlers() {
    engine::Handle<IronSource_SDK> self = *this;
    AdMediation::BannerEvents& events = AdMediation::Instance().bannerEvents;
    events.loaded = On<&IronSource_SDK::BannerOnAdLoaded>(self);
    events.loadFailed = On<&IronSource_SDK::BannerOnAdLoadFailed, const engine::AdError&>(self);
    events.clicked = On<&IronSource_SDK::BannerOnAdClicked>(self);
    // These three do nothing: only full-screen ads go through the pause and resume steps.
    events.screenPresented = [] {};
    events.screenDismissed = [] {};
    events.leftApplication = [] {};
}

void IronSource_SDK::OnAdRevenuePaidEventInit() {
    AdMediation& sdk = AdMediation::Instance();
    const std::string userId = GuidTool::GetGuid();
    // Both callbacks share ownership of the listener, so it lives as long as the SDK holds either
    // of them.
    auto listener = std::make_shared<AdQualitySdkInit>();
    sdk.SetAdQualityUserId(userId);
    sdk.InitAdQuality(AppKey, userId, 3,
                      {[listener] { listener->adQualitySdkInitSuccess(); },
                       [listener](const std::string& error, const std::string& message) {
                           listener->adQualitySdkInitFailed(error, message);
                       }});
    engine::Handle<IronSource_SDK> self = *this;
    sdk.impressionDataReady = [self](const engine::ImpressionData* data) {
        // Uses its own lambda because On would drop the impression data. The pointer may be null,
        // which ImpressionDataReadyEvent checks.
        if (IronSource_SDK* wrapper = self.Get()) wrapper->ImpressionDataReadyEvent(data);
    };
    engine::ProductAnalytics::Instance().EnableImpressionRevenue(AdsSdkTypeName(AdsSdkType::ironSource));
}

void IronSource_SDK::OnApplicationPause(bool paused) { AdMediation::Instance().OnApplicationPause(paused); }

// ---- the AdsSdkBase slots ----------------------------------------------------------------------------

void IronSource_SDK::ShowMediationDebugger() { AdMediation::Instance().LaunchTestSuite(); }

bool IronSource_SDK::GetIsRewardedAdReady() {
    // Without a key no load is started, and the error is logged on every request, not just the
    // first.
    if (RewardedKey.empty()) {
        engine::Log::Error("Iron Source SDK: no RewardedKey in the Sdk Settings: rewarded videos are not served");
        return false;
    }
    AdMediation& sdk = AdMediation::Instance();
    const bool available = sdk.IsRewardedVideoAvailable();
    // The answer stays false for this call; the load is for a later request.
    if (!available) sdk.LoadRewardedVideo();
    return available;
}

// Does not check availability, so the caller is expected to have had true from
// GetIsRewardedAdReady.
void IronSource_SDK::ShowRewardedAd() { AdMediation::Instance().ShowRewardedVideo(RewardedKey); }

bool IronSource_SDK::GetIsInterstitialReady() {
    if (InterstitialKey.empty()) {
        engine::Log::Error("Iron Source SDK: no InterstitialKey in the Sdk Settings: interstitials are not served");
        return false;
    }
    AdMediation& sdk = AdMediation::Instance();
    const bool ready = sdk.IsInterstitialReady();
    // Also starts loading again after InterstitialOnAdLoadFailed has given up, so an offer made
    // later can still succeed.
    if (!ready) sdk.LoadInterstitial();
    return ready;
}

void IronSource_SDK::ShowInterstitial() { AdMediation::Instance().ShowInterstitial(InterstitialKey); }

void IronSource_SDK::ShowBanner() {
    AdMediation& sdk = AdMediation::Instance();
    sdk.LoadBanner(engine::BannerSize::Smart, BannerKey);
    sdk.DisplayBanner();
    isShowBanner = true;
}

void IronSource_SDK::HideBanner() { AdMediation::Instance().HideBanner(); }

void IronSource_SDK::ShowMRec() {
    AdMediation::Instance().LoadBanner(engine::BannerSize::Rectangle, BannerKey);
    isShowBanner = false;
}

// The rectangle is destroyed, while the smart banner is only hidden. AdsSdkBase calls this before
// it shows another kind, so the rectangle is gone by the time ShowBanner loads with the same key.
void IronSource_SDK::HideMRec() { AdMediation::Instance().DestroyBanner(); }

// ---- SDK events --------------------------------------------------------------------------------------

void IronSource_SDK::RewardedVideoOnAdRewarded() {
    // The reward belongs to the video it was earned on, also when it arrives after a newer request.
    const std::optional<AdRequestInfo> paid = CompleteFullScreen();
    // Nothing is owed when the reward event is a repeat, so neither the callback nor the analytics
    // run twice.
    if (!paid) return;
    // Show is sent together with the reward, so a video closed without one gets no Show event from
    // this class.
    Event(AdAction::Show, AdType::RewardedVideo, *paid);
    Event(AdAction::RewardReceived, AdType::RewardedVideo, *paid);
}

void IronSource_SDK::RewardedVideoOnAdClosed() { CloseFullScreen(); }

void IronSource_SDK::RewardedVideoOnAdShowFailed() {
    AdMediation::Instance().LoadRewardedVideo();
    // Copied before the close: ShowingRequest returns a reference into showingOwed_, which
    // CloseFullScreen empties.
    const AdRequestInfo failed = ShowingRequest();
    CloseFullScreen();
    Event(AdAction::FailedShow, AdType::RewardedVideo, failed);
}

// ShowingRequest keeps the click on the video being shown, and falls back to the stored request
// when none shows.
void IronSource_SDK::RewardedVideoOnAdClicked() { Event(AdAction::Clicked, AdType::RewardedVideo, ShowingRequest()); }

// Keeps one video loaded: the SDK loads ahead, and a load that did not fill is asked for again, so a
// player's tap on a video offer finds one ready whenever the network fills.
void IronSource_SDK::RewardedVideoOnAdUnavailable() {
    // Without a key videos are never served, so loading them would be pointless.
    if (!RewardedKey.empty()) AdMediation::Instance().LoadRewardedVideo();
}

void IronSource_SDK::FullScreenOnAdOpened() { FullScreenOpened(); }

// A successful load ends the run of failures, so the next failure gets the full set of retries
// again.
void IronSource_SDK::InterstitialOnAdReady() { interstitialLoadFailedCount = 0; }

void IronSource_SDK::InterstitialOnAdLoadFailed() {
    ++interstitialLoadFailedCount;
    // Failures 1, 2 and 3 each load again at once. The fourth sets the count back to 0 and stops,
    // which keeps a device without a connection from looping; the next load then comes from a
    // readiness check or from an ad closing or failing to show.
    if (interstitialLoadFailedCount <= 3) {
        AdMediation::Instance().LoadInterstitial();
    } else {
        interstitialLoadFailedCount = 0;
    }
}

void IronSource_SDK::InterstitialOnAdClicked() { Event(AdAction::Clicked, AdType::Interstitial, adRequestInfo); }

void IronSource_SDK::InterstitialOnAdShowSucceeded() {
    // An interstitial is paid when it appears, not when it closes. The close that follows finds
    // showingPaid_ set and leaves nothing in closedOwed_.
    if (const std::optional<AdRequestInfo> paid = CompleteFullScreen()) Event(AdAction::Show, AdType::Interstitial, *paid);
}

void IronSource_SDK::InterstitialOnAdShowFailed() {
    AdMediation::Instance().LoadInterstitial();
    CloseFullScreen();
    Event(AdAction::FailedShow, AdType::Interstitial, adRequestInfo);
}

void IronSource_SDK::InterstitialOnAdClosed() {
    // Loads the next interstitial now, so that it has the time until the next request to arrive.
    AdMediation::Instance().LoadInterstitial();
    CloseFullScreen();
}

// Banner events read their own record, so full-screen requests made meanwhile do not change the
// reported names. The rectangle's events arrive here too, as it is loaded as a banner.
void IronSource_SDK::BannerOnAdLoaded() { Event(AdAction::Loaded, AdType::Banner, adBannerRequestInfo); }
// A failed banner load is reported with the FailedShow action.
void IronSource_SDK::BannerOnAdLoadFailed() { Event(AdAction::FailedShow, AdType::Banner, adBannerRequestInfo); }
void IronSource_SDK::BannerOnAdClicked() { Event(AdAction::Clicked, AdType::Banner, adBannerRequestInfo); }

// ---- revenue -----------------------------------------------------------------------------------------

void IronSource_SDK::ImpressionDataReadyEvent(const engine::ImpressionData* impressionData) {
    // The tests run left to right, so the revenue is read only when both the data and the value
    // exist. An impression with revenue 0 or below is reported to none of the three receivers.
    if (impressionData == nullptr || !impressionData->revenue || *impressionData->revenue <= 0) return;
    const engine::ImpressionData& data = *impressionData;
    const double revenue = *data.revenue;
    engine::EventAnalytics::Instance().LogEvent("ad_impression", {
                                                                     {"ad_platform", std::string("ironSource")},
                                                                     {"ad_source", data.adNetwork},
                                                                     {"ad_unit_name", data.instanceName},
                                                                     {"ad_format", data.adUnit},
                                                                     {"currency", std::string("USD")},
                                                                     {"value", revenue},
                                                                 });
    engine::Attribution::Instance().ReportAdRevenue(
        {"IronSource", "USD", revenue, data.adUnit, data.adNetwork, data.placement});
    // Carries the same GUID that OnAdRevenuePaidEventInit gives the ad-quality monitor.
    engine::RevenueTracker::Instance().Track({"Singular", GuidTool::GetGuid(), ImpressionJson(data)});
}

}  // namespace orvo
