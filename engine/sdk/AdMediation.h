#pragma once
// The ad-mediation SDK, simulated locally: rewarded videos, interstitials and a bottom banner.
//
// From the game's side it behaves like the hosted SDK: it starts with an app key, takes meta-data and a
// consent switch, loads ads that fill or fail, shows them for a while, and raises its events later, on
// the main thread, in the order the real SDK raises them. A shown full-screen ad stays on screen for a
// few seconds of real time (ShowSeconds), whatever the game's time scale: CurrentShow tells a front-end
// what is playing and how long is left. Every call the game makes is kept in the call log.
//
// Delivery: events never run inside the call that causes them. Each is due at a real-time reading and
// runs in the first frame after the call's frame in which that reading is reached (the frame systems'
// stage, Runtime.h). The simulation adds its pump to the current Runtime on first use.
//
// Loading ahead, as a hosted mediation SDK does: once started with the rewarded-video unit it loads one
// rewarded video, and it loads the next as soon as one starts showing, so a video is normally ready by
// the time the last one closes. A load takes LoadSeconds (drawn between a min and a max for each load)
// and then fills or fails; a failed load is not retried by the SDK (the game asks again). Interstitials
// and banners load only when the game asks.
//
// Event orders of one shown ad (each list runs in one frame unless a delay separates it):
//   rewarded video   opened, impression, [clicked]   ... ShowSeconds ...   rewarded, closed
//                    (RewardAfterClose: closed, rewarded; NoReward: closed; FailToShow: showFailed)
//                    and, when the next video's load ends, available (or unavailable)
//   interstitial     opened, showSucceeded, impression, [clicked]   ... ShowSeconds ...   closed
//                    (FailToShow: showFailed)
//   banner load      loaded, impression (or loadFailed)
// A show with no loaded ad, or while another full-screen ad is up, fails to show.
//
// Fill: a load fills with the probability FillRate (the front-end's --fill RATE; 1 by default), drawn
// from a random source seeded by the front-end, so a seeded run fills the same loads every time. A load
// fails whatever the rate while the device has no network (--offline), and every load fails when the
// SDK was started without an app key (logged once as an error). A banner or full-screen show without an
// ad unit key fails too. Impression revenue is drawn per format from its own range.
//
// Tests script it: per-format fill, failures of the next loads, the outcome of the next shows, load and
// show durations, impression revenue. Reset leaves it without delays and with a fixed revenue of 0.01;
// a player's run applies AdSimulationSettings (Configure). Main thread only.
#include "engine/core/Random.h"
#include "engine/sdk/AdSimulationSettings.h"
#include "engine/sdk/SdkCallLog.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AdFormat { RewardedVideo, Interstitial, Banner };
enum class BannerSize { Smart, Rectangle };

// "rewarded_video", "interstitial", "banner": the SDK's ad unit names (in Init and impression data).
std::string_view AdFormatName(AdFormat format);

struct AdError {
    int code = 0;
    std::string description;
};

// One paid impression. `revenue` is in USD; absent when the network did not report it.
struct ImpressionData {
    std::string adNetwork;
    std::string instanceName;
    std::string adUnit;
    std::string placement;
    std::optional<double> revenue;
};

// How the next show of a full-screen ad goes.
enum class ShowOutcome {
    Complete,          // shown to the end: a rewarded video pays, then closes
    RewardAfterClose,  // a rewarded video whose reward arrives after its close
    NoReward,          // closed early: no reward
    FailToShow,        // the SDK cannot display it
};

struct ShowScript {
    ShowOutcome outcome = ShowOutcome::Complete;
    bool clicked = false;  // the player taps the ad while it shows
};

// What a front-end shows while a full-screen ad is up.
struct AdShowing {
    AdFormat format = AdFormat::RewardedVideo;
    std::string placement;
    double secondsLeft = 0;  // real seconds until it closes
};

// The bottom banner as it stands.
struct BannerState {
    bool exists = false;   // loaded (or loading) and not destroyed
    bool loaded = false;   // the load filled
    bool visible = false;  // loaded and not hidden
    BannerSize size = BannerSize::Smart;
    std::string placement;
};

class AdMediation {
public:
    // ---- events: the game attaches handlers (an empty handler is skipped) --------------------------
    struct RewardedVideoEvents {
        std::function<void()> available;
        std::function<void()> unavailable;
        std::function<void()> opened;
        std::function<void(const std::string& placement)> rewarded;
        std::function<void()> closed;
        std::function<void(const AdError& error)> showFailed;
        std::function<void(const std::string& placement)> clicked;
    };
    struct InterstitialEvents {
        std::function<void()> ready;
        std::function<void(const AdError& error)> loadFailed;
        std::function<void()> opened;
        std::function<void()> clicked;
        std::function<void()> showSucceeded;
        std::function<void(const AdError& error)> showFailed;
        std::function<void()> closed;
    };
    struct BannerEvents {
        std::function<void()> loaded;
        std::function<void(const AdError& error)> loadFailed;
        std::function<void()> clicked;
        std::function<void()> screenPresented;
        std::function<void()> screenDismissed;
        std::function<void()> leftApplication;
    };
    // The ad-quality monitor's start-up result.
    struct AdQualityListener {
        std::function<void()> success;
        std::function<void(const std::string& error, const std::string& message)> failed;
    };

    static AdMediation& Instance();
    // A fresh SDK: not started, no handlers, nothing loaded or pending, default script, empty call log.
    // The fill rate and the random source are left as the front-end set them.
    void Reset();

    // ---- the front-end's switches (shared with the second ad network) --------------------------------
    // The share of loads that fill, 0 to 1 (clamped). 1 by default.
    static void SetFillRate(double rate);
    static double FillRate();
    // Rate 1 (true) or 0 (false).
    static void SetFillAll(bool fill) { SetFillRate(fill ? 1.0 : 0.0); }
    // Seeds the random source that decides fills, load times and revenues.
    static void SetRandomSeed(std::uint64_t seed);
    // Why a load made now fails before its own script is asked: no network, or a fill draw that failed
    // (null: it fills). Draws from the shared random source only when the rate is strictly between 0
    // and 1.
    static const AdError* DrawFill();
    // The device reports no network: no ad network can be reached.
    static bool Offline();
    // A number between range.min and range.max from the shared source (no draw when they are equal).
    static double Draw(SecondsRange range);
    // The player's run: start-up, load and show times, and the revenue of each format.
    void Configure(const AdSimulationSettings& settings);

    // ---- start-up ------------------------------------------------------------------------------------
    void SetMetaData(const std::string& key, const std::string& value);
    void SetAdaptersDebug(bool enabled);
    void SetConsent(bool consent);
    // Starts the SDK for these ad units; `initCompleted` is raised InitSeconds later.
    void Init(const std::string& appKey, const std::vector<AdFormat>& adUnits);
    void ValidateIntegration();
    void LaunchTestSuite();
    void OnApplicationPause(bool paused);
    std::function<void()> initCompleted;
    std::function<void(const ImpressionData* data)> impressionDataReady;

    // ---- the ad-quality monitor ----------------------------------------------------------------------
    void InitAdQuality(const std::string& appKey, const std::string& userId, int logLevel,
                       AdQualityListener listener);
    void SetAdQualityUserId(const std::string& userId);

    // ---- rewarded video ------------------------------------------------------------------------------
    bool IsRewardedVideoAvailable() const { return rewardedLoaded_; }
    // Nothing when one is loaded or loading.
    void LoadRewardedVideo();
    void ShowRewardedVideo(const std::string& placement);
    RewardedVideoEvents rewardedVideo;

    // ---- interstitial --------------------------------------------------------------------------------
    bool IsInterstitialReady() const { return interstitialLoaded_; }
    // Nothing when one is loaded or loading.
    void LoadInterstitial();
    void ShowInterstitial(const std::string& placement);
    InterstitialEvents interstitial;

    // ---- banner (one view at the bottom of the screen) -----------------------------------------------
    // Replaces the current banner; it shows as soon as it has loaded, unless hidden meanwhile.
    void LoadBanner(BannerSize size, const std::string& placement);
    void DisplayBanner();
    void HideBanner();
    void DestroyBanner();
    const BannerState& Banner() const { return banner_; }
    BannerEvents bannerEvents;

    // ---- what is on screen (front-ends) --------------------------------------------------------------
    bool IsStarted() const { return started_; }
    std::optional<AdShowing> CurrentShow() const;

    // ---- script (tests; play uses the defaults) ------------------------------------------------------
    void SetFill(AdFormat format, bool fill);
    // The next `count` loads of `format` fail whatever the fill.
    void FailNextLoads(AdFormat format, int count);
    // Outcomes of the next shows of `format`, in order; afterwards shows are Complete.
    void ScriptShow(AdFormat format, ShowScript script);
    void SetInitSeconds(double seconds) { initSeconds_ = seconds; }
    void SetLoadSeconds(double seconds) { loadSeconds_ = {seconds, seconds}; }
    // Each load takes a time drawn between min and max.
    void SetLoadSeconds(SecondsRange range) { loadSeconds_ = range; }
    // How long a shown full-screen ad stays up (real seconds). 5 by default.
    void SetShowSeconds(double seconds) { showSeconds_ = seconds; }
    double ShowSeconds() const { return showSeconds_; }
    // The revenue of every format's impressions (none: impressions carry no revenue value).
    void SetImpressionRevenue(std::optional<double> revenue);
    // The revenue of one format's impressions, drawn between min and max.
    void SetImpressionRevenue(AdFormat format, SecondsRange range);
    void SetAdQualityFailure(std::string error, std::string message);
    // Raises an impression event (null: an event without data), delivered like the others.
    void EmitImpression(std::optional<ImpressionData> data);

    // ---- record --------------------------------------------------------------------------------------
    SdkCallLog& Calls() { return calls_; }
    const std::map<std::string, std::string>& MetaData() const { return metaData_; }
    std::optional<bool> Consent() const { return consent_; }
    std::size_t PendingEvents() const { return pending_.size(); }

    // Runs `run` in a later frame once `seconds` of real time have passed, with the SDK's own events (the
    // second ad network's loads share this clock). Dropped by a Reset.
    void After(double seconds, std::function<void()> run) { Schedule(seconds, std::move(run)); }

    // Runs the events that are due (the pump calls it once per frame).
    void Pump(double realNow, std::uint64_t frame);

private:
    AdMediation();
    struct Pending {
        double due;
        std::uint64_t frame;  // the frame it was raised in: it runs in a later one
        std::uint64_t sequence;
        std::function<void()> run;
    };
    void Schedule(double delaySeconds, std::function<void()> run);
    ShowScript TakeShowScript(AdFormat format);
    void ScheduleImpression(double delaySeconds, AdFormat format, const std::string& placement);
    ImpressionData Impression(AdFormat format, const std::string& placement);
    // `reason` null: no loaded ad, or another ad showing.
    void RaiseShowFailed(AdFormat format, const AdError* reason = nullptr);
    // Why a load of `format` started now fails (null: it fills); takes the scripted failures first.
    const AdError* LoadFailure(AdFormat format);
    // The load itself, whether the game asked for it or the SDK loads ahead.
    void StartRewardedLoad();
    double Now() const;

    SdkCallLog calls_{"adMediation"};
    std::vector<Pending> pending_;
    std::vector<Pending> running_;  // kept between pumps so steady frames do not allocate
    std::uint64_t sequence_ = 0;
    std::uint64_t generation_ = 0;  // a Reset drops events still waiting

    bool started_ = false;
    bool missingAppKey_ = false;
    bool loadsRewardedAhead_ = false;  // started with the rewarded-video unit
    std::map<std::string, std::string> metaData_;
    std::optional<bool> consent_;
    bool rewardedLoaded_ = false;
    bool rewardedLoading_ = false;
    bool interstitialLoaded_ = false;
    bool interstitialLoading_ = false;
    BannerState banner_;
    bool bannerHidden_ = false;  // hidden before its load completed
    std::uint64_t bannerGeneration_ = 0;  // a replaced banner's late load is ignored

    std::optional<AdShowing> showing_;
    double showEnds_ = 0;

    std::map<AdFormat, bool> fill_;
    std::map<AdFormat, int> failNext_;
    std::map<AdFormat, std::deque<ShowScript>> showScripts_;
    double initSeconds_ = 0;
    SecondsRange loadSeconds_;
    double showSeconds_ = 5;
    std::map<AdFormat, SecondsRange> revenue_;
    bool revenueReported_ = true;
    std::optional<std::pair<std::string, std::string>> adQualityFailure_;

    static inline double fillRate_ = 1.0;
    static inline Random random_{20240601};
};

}  // namespace engine
