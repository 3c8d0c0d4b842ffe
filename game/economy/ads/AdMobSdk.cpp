/*
 * Shows one bottom ad view and reports what happens to it. A show request stores its kind and
 * info, then LoadAd either brings back the existing view or creates, wires and loads one. The
 * loaded, failed and clicked handlers read adBannerRequestInfo when they fire, so an event is
 * filed under the latest request's placement, even if an earlier one started the load. Paid events
 * pass through Paid, which turns the amount into a report.
 */
#include "game/economy/ads/AdMobSdk.h"

#include "engine/core/Log.h"
#include "engine/sdk/Attribution.h"
#include "engine/sdk/ProductAnalytics.h"
#include "engine/sdk/RevenueTracker.h"
#include "game/economy/ads/AdsSdkSettings.h"
#include "game/economy/sdk/GuidTool.h"

#include <fmt/format.h>

namespace orvo {
namespace {

void AdEvent(engine::AdAction action, const AdRequestInfo& info) {
    engine::ProductAnalytics::Instance().AdEvent(action, engine::AdType::Banner, info.adSdkName, info.adPlacement);
}

// The doubled braces are fmt's escape and print as single ones around the fields.
std::string Describe(const engine::AdRevenueReport& report) {
    return fmt::format("{{platform: {}, currency: {}, amount: {}}}", report.platform, report.currency, report.amount);
}

}  // namespace

AdMobSdk::AdMobSdk() : _adUnitId(AdsSdkSettings::Get()._adUnitId) {}

// The view is held by a unique_ptr, which cannot be copied, so the copied fields are spelled out.
// A new field must be added here too, or a clone starts with its default.
AdMobSdk::AdMobSdk(const AdMobSdk& other)
    : engine::Behaviour(other),
      _adUnitId(other._adUnitId),
      adBannerRequestInfo(other.adBannerRequestInfo),
      bannerType(other.bannerType) {}

std::unique_ptr<engine::Component> AdMobSdk::Clone() const { return std::make_unique<AdMobSdk>(*this); }

void AdMobSdk::OnBeforeFirstFrame() { engine::SecondAdNetwork::Instance().Initialize([] {}); }

void AdMobSdk::OnDestroyed() {
    if (_bannerView) _bannerView->Destroy();
    _bannerView.reset();
}

// ---- the facade's calls ------------------------------------------------------------------------------

void AdMobSdk::ShowBannerStatre(BannerType kind, const AdRequestInfo& info) {
    // Stored before LoadAd, because the handlers wired there read the placement from here.
    bannerType = kind;
    adBannerRequestInfo = info;
    LoadAd();
}

void AdMobSdk::HideBannerStatre() {
    if (_bannerView) _bannerView->Hide();
}

// ---- steps -------------------------------------------------------------------------------------------

void AdMobSdk::LoadAd() {
    if (_bannerView) {
        _bannerView->Show();
        return;
    }
    CreateBannerView();
    engine::Log::Info("Loading banner ad.");
    _bannerView->LoadAd();
}

void AdMobSdk::CreateBannerView() {
    engine::Log::Info("Creating banner view");
    // LoadAd comes here only without a view; the test keeps a direct call from leaving two.
    if (_bannerView) {
        _bannerView->Destroy();
        _bannerView.reset();
    }
    _bannerView = engine::SecondAdNetwork::Instance().CreateView(_adUnitId, engine::AdSize::MediumRectangle,
                                                                 engine::AdPosition::Bottom);
    // Wired before LoadAd starts the load, so its outcome cannot arrive unheard.
    ListenToAdEvents();
}

void AdMobSdk::ListenToAdEvents() {
    engine::AdView& view = *_bannerView;
    // The handlers hold a handle, not `this`: an event that comes after the component is gone gets
    // null and is dropped.
    engine::Handle<AdMobSdk> self = *this;
    view.onAdLoaded = [self] {
        if (AdMobSdk* wrapper = self.Get()) AdEvent(engine::AdAction::Loaded, wrapper->adBannerRequestInfo);
    };
    view.onAdLoadFailed = [self](const engine::LoadAdError&) {
        if (AdMobSdk* wrapper = self.Get()) AdEvent(engine::AdAction::FailedShow, wrapper->adBannerRequestInfo);
    };
    OnAdPaid(view);
    view.onAdImpressionRecorded = [] {};
    view.onAdClicked = [self] {
        if (AdMobSdk* wrapper = self.Get()) AdEvent(engine::AdAction::Clicked, wrapper->adBannerRequestInfo);
    };
    view.onAdFullScreenContentOpened = [] {};
    view.onAdFullScreenContentClosed = [] {};
}

void AdMobSdk::OnAdPaid(engine::AdView& ad) {
    engine::Handle<AdMobSdk> self = *this;
    ad.onAdPaid = [self](const engine::AdValue& value) {
        if (AdMobSdk* wrapper = self.Get()) wrapper->Paid(value);
    };
}

void AdMobSdk::Paid(const engine::AdValue& value) {
    // Micros are millionths of a currency unit: 2,500 becomes 0.0025. A zero amount or an empty
    // currency code takes the error branch below, and the steps after it still run.
    const float revenue = static_cast<float>(value.valueMicros) / 1000000.0f;
    if (revenue > 0 && !value.currencyCode.empty()) {
        const engine::AdRevenueReport report{"Admob", value.currencyCode, revenue};
        engine::Attribution::Instance().ReportAdRevenue(report);
        engine::Log::Info(fmt::format("Ad Revenue reported to Singular: {}", Describe(report)));
    } else {
        engine::Log::Error(
            fmt::format("Invalid ad revenue data: revenue = {}, currency = {}", revenue, value.currencyCode));
    }
    engine::ProductAnalytics::Instance().EnableImpressionRevenue(AdsSdkTypeName(AdsSdkType::AdMob), _adUnitId);
    // The record carries the raw micros rather than the rounded float. It must be complete before
    // Track, which takes it by move.
    engine::json::Json data = {{"adUnitId", _adUnitId},
                               {"valueMicros", value.valueMicros},
                               {"currencyCode", value.currencyCode},
                               {"adType", "banner"}};
    if (_bannerView) {
        const engine::ResponseInfo response = _bannerView->GetResponseInfo();
        data["responseInfo"] = {{"responseId", response.responseId}, {"adapterClassName", response.adapterClassName}};
    }
    engine::RevenueTracker::Instance().Track({"Singular", GuidTool::GetGuid(), std::move(data)});
}

}  // namespace orvo
