#pragma once
// The medium-rectangle wrapper: the game's 300 by 250 ad at the bottom of the screen, from a second ad
// network apart from the mediation SDK.
//
// It keeps at most one ad view for the run: the first ShowBannerStatre creates and loads it, later ones
// only show it again (a failed load is not retried), HideBannerStatre hides it. The view's ad events go
// to the product analytics; every paid event's revenue goes to the attribution SDK (when it has a value
// and a currency) and, always, to the ad network's revenue tracker. The network's SDK starts before the
// component's first frame, independently of the facade's Init. Main thread only; the view's events
// arrive on the main thread.
#include "engine/sdk/SecondAdNetwork.h"
#include "game/economy/ads/AdsSdkBase.h"

#include <memory>
#include <string>

namespace orvo {

class AdMobSdk : public engine::Behaviour {
public:
    std::string _adUnitId;                      // per build: the "Sdk Settings" resource
    std::unique_ptr<engine::AdView> _bannerView;  // the one rectangle view; none until the first show
    AdRequestInfo adBannerRequestInfo;          // the current request: "AdMob", "MRec"
    BannerType bannerType = BannerType::Not;    // the kind last requested

    AdMobSdk();
    // A copy has the settings and no view.
    AdMobSdk(const AdMobSdk& other);
    std::unique_ptr<engine::Component> Clone() const override;

    // ---- the facade's calls --------------------------------------------------------------------------
    // Stores both, then LoadAd().
    void ShowBannerStatre(BannerType kind, const AdRequestInfo& info);
    // Hides the view when it exists.
    void HideBannerStatre();

    // ---- steps ---------------------------------------------------------------------------------------
    // Shows the existing view, or creates, wires and loads it.
    void LoadAd();
    void CreateBannerView();
    void ListenToAdEvents();
    void OnAdPaid(engine::AdView& ad);

    void OnBeforeFirstFrame() override;
    void OnDestroyed() override;

private:
    void Paid(const engine::AdValue& value);
};

}  // namespace orvo
