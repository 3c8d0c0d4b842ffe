#pragma once
// The ad request record and the abstract mediation wrapper behind the ads facade (AdsSdk.h).
//
// A wrapper drives one mediation SDK. It holds the current full-screen request (rewarded video or
// interstitial) and the current banner request; the SDK's late events act on those stored records. The
// facade asks it whether an ad is ready, has it show the ad, and switches its bottom ad between the
// banner and nothing (the medium rectangle comes from another network).
//
// A full-screen ad that is showing keeps its record until it closes: a request made meanwhile is
// refused as not ready and does not replace it, so the showing ad's noted sounds are still restarted at
// its close. Its reward is owed to the request that was shown, once: a reward that arrives late (after
// the close, when a newer request may be stored) pays the shown request, never the newer one.
#include "engine/core/Behaviour.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvo {

// The SDK that serves a request; the member name travels with every ad request and ad analytics event.
enum class AdsSdkType : int { ironSource = 0, applovin = 1, AdMob = 2 };
std::string_view AdsSdkTypeName(AdsSdkType type);

// Which kind of bottom ad a wrapper shows.
enum class BannerType : int { Not = 0, Banner = 1, MRec = 2 };

// One ad request. Copies share one list of noted sounds.
struct AdRequestInfo {
    std::string adSdkName;
    std::string adPlacement;
    std::function<void()> adCallback;         // the caller's; may be empty
    std::function<void()> resetTimeCallback;  // the facade's cool-down restart; may be empty
    // Ids of the audio sources (engine::Audio) that were playing when the ad started.
    std::shared_ptr<std::vector<std::uint64_t>> playAudios = std::make_shared<std::vector<std::uint64_t>>();

    AdRequestInfo() = default;
    AdRequestInfo(std::string sdkName, std::string placement, std::function<void()> callback = nullptr,
                  std::function<void()> resetTime = nullptr);

    // ---- the facade's steps around a full-screen ad ------------------------------------------------
    // Notes the sources playing now, then pauses the game for the ad (which also silences it).
    void OnShowAD();
    // Resumes the game, restarts the audio output and plays again the noted sources that still exist
    // and are not playing.
    void OnCloseAD();
    // The ad completed (a rewarded video paid, an interstitial appeared): the cool-down restart, the
    // caller's callback, then the facade's ShowRewardedAdCallback; each skipped when empty.
    void InvokeAdCallback();
};

class AdsSdkBase : public engine::Behaviour {
public:
    AdRequestInfo adRequestInfo;        // the current full-screen request
    AdRequestInfo adBannerRequestInfo;  // the current banner request
    BannerType bannerType = BannerType::Not;

    // ---- the SDK, in slot order ----------------------------------------------------------------------
    // Starts the SDK; `callback` runs when it reports its initialisation complete.
    virtual void Init(std::function<void()> callback, bool isDebug) = 0;
    virtual void ShowMediationDebugger() = 0;
    // Whether a rewarded video is available; starts a load when not.
    virtual bool GetIsRewardedAdReady() = 0;
    virtual void ShowRewardedAd() = 0;
    // Whether an interstitial is ready; starts a load when not.
    virtual bool GetIsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowMRec() = 0;
    virtual void HideMRec() = 0;
    // Impression-revenue reporting and the ad-quality monitor; called right after Init.
    virtual void OnAdRevenuePaidEventInit() = 0;

    // ---- requests (the facade) -----------------------------------------------------------------------
    // Stores `info` as the current full-screen request, sends the request ad event and asks the SDK.
    // While an ad shows: false, and the showing ad's record stays.
    bool IsRewardedAdReady(const AdRequestInfo& info);
    bool IsInterstitialReady(const AdRequestInfo& info);
    // The facade has shown the stored request's ad and paused the game for it.
    // The stored request becomes the one its ad's completion pays.
    void MarkFullScreenShowing();
    bool IsFullScreenShowing() const { return fullScreenShowing_; }

    // ---- bottom ads ----------------------------------------------------------------------------------
    // Switches the bottom ad to `kind`; nothing when it already shows that kind.
    void ShowBannerStatre(BannerType kind, const AdRequestInfo& info);
    // Hides the kind shown now; bannerType becomes Not.
    void HideBannerStatre();

protected:
    // The full-screen ad closed or failed to show: the game resumes (OnCloseAD on the shown request).
    // A reward still owed to it may arrive late, until the next ad opens.
    void CloseFullScreen();
    // The SDK raised an ad's opened event: rewards owed to earlier, closed ads can no longer come.
    void FullScreenOpened() { closedOwed_.reset(); }
    // The shown ad completed (a rewarded video paid, an interstitial appeared): InvokeAdCallback on the
    // request it is owed to, once: a closed ad still owed (its late reward), else the ad showing. Before
    // any show, the stored request. Returns the request paid, for the ad events; none when nothing is
    // owed.
    std::optional<AdRequestInfo> CompleteFullScreen();
    // The request of the ad showing (the stored one when none shows).
    const AdRequestInfo& ShowingRequest() const { return showingOwed_ ? *showingOwed_ : adRequestInfo; }

private:
    bool fullScreenShowing_ = false;
    bool hasShown_ = false;
    std::optional<AdRequestInfo> showingOwed_;  // the ad showing, until it closes
    bool showingPaid_ = false;                  // its completion has run
    std::optional<AdRequestInfo> closedOwed_;   // a closed ad whose reward has not come yet
};

}  // namespace orvo
