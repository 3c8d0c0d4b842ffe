/*
 * Simulates an ad SDK by turning each game call into state changes and timed closures. A load or
 * show call logs itself, decides its outcome at once and hands its events to Schedule, which
 * stamps them with a due time, a frame and a sequence number. Pump later runs the due ones in
 * order, and these closures flip the loaded and showing flags, log the outcome and raise the
 * game's handlers. The call log therefore holds both sides: Record for what the game called, Note
 * for what was delivered. Configure and the script setters must come after Reset, which restores
 * the defaults.
 */
#include "engine/sdk/AdMediation.h"

#include "engine/core/FrameSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace engine {

namespace {

// Runs the simulation's due events once per frame.
class AdMediationPump final : public FrameSystem {
public:
    // Passes unscaled time, the clock Now reads, so due times keep advancing when the game's time
    // scale is zero.
    void RunFrame(const Time& time) override { AdMediation::Instance().Pump(time.unscaledTime(), time.frameCount()); }
};

// Calls a copy of the handler, so a handler may replace itself while it runs.
template <class F, class... Args>
void Raise(const F& handler, Args&&... args) {
    if (!handler) return;
    F call = handler;
    call(std::forward<Args>(args)...);
}

// These live at namespace scope because DrawFill and LoadFailure return pointers to them; callers
// copy the error into their closure before it is delivered.
const AdError kNoFill{509, "No ads to show"};
const AdError kNotLoaded{520, "Show failed: no ad loaded"};
const AdError kShowing{526, "Show failed: another ad is showing"};
const AdError kScriptedShowFailure{510, "Show failed"};
const AdError kOffline{606, "No internet connection"};
const AdError kMissingAppKey{508, "Init failed: missing app key"};
const AdError kMissingAdUnit{524, "Missing ad unit key"};

json::Json ErrorJson(const AdError& error) { return {{"code", error.code}, {"description", error.description}}; }

}  // namespace

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::RewardedVideo: return "rewarded_video";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Banner: return "banner";
    }
    // Reached only by a value outside the enumerators, such as a cast integer; it then gets the
    // rewarded-video name.
    return "rewarded_video";
}

AdMediation& AdMediation::Instance() {
    static AdMediation instance;
    return instance;
}

// Runs Reset so that the first use and every later Reset start from the same state, fixed revenue
// included.
AdMediation::AdMediation() { Reset(); }

// May be called from a handler while Pump is iterating running_, so it leaves that vector alone:
// clearing it would destroy the closure being executed.
void AdMediation::Reset() {
    calls_.Clear();
    pending_.clear();
    // Clearing pending_ drops the queued events; the new generation stops Pump from running the
    // rest of a batch it has already taken out.
    ++generation_;
    started_ = false;
    missingAppKey_ = false;
    loadsRewardedAhead_ = false;
    metaData_.clear();
    consent_.reset();
    rewardedLoaded_ = rewardedLoading_ = false;
    interstitialLoaded_ = interstitialLoading_ = false;
    banner_ = BannerState{};
    bannerHidden_ = false;
    // Incremented rather than set to zero, so the number a banner load captured earlier cannot
    // match again.
    ++bannerGeneration_;
    showing_.reset();
    showEnds_ = 0;
    fill_.clear();
    failNext_.clear();
    showScripts_.clear();
    initSeconds_ = 0;
    loadSeconds_ = {};
    showSeconds_ = 5;
    revenue_.clear();
    // Must follow revenue_.clear(), since it fills in the range of each format and turns revenue
    // reporting back on.
    SetImpressionRevenue(0.01);
    adQualityFailure_.reset();
    initCompleted = nullptr;
    impressionDataReady = nullptr;
    rewardedVideo = {};
    interstitial = {};
    bannerEvents = {};
}

// Clamps to 0 through 1. NaN fails both comparisons and becomes 0.
void AdMediation::SetFillRate(double rate) { fillRate_ = rate >= 1.0 ? 1.0 : rate > 0.0 ? rate : 0.0; }
double AdMediation::FillRate() { return fillRate_; }
void AdMediation::SetRandomSeed(std::uint64_t seed) { random_.Seed(seed); }

bool AdMediation::Offline() { return Device::Instance().Reachability() == NetworkReachability::NotReachable; }

const AdError* AdMediation::DrawFill() {
    if (Offline()) return &kOffline;
    if (fillRate_ >= 1.0) return nullptr;
    if (fillRate_ <= 0.0) return &kNoFill;
    return static_cast<double>(random_.Value()) < fillRate_ ? nullptr : &kNoFill;
}

double AdMediation::Draw(SecondsRange range) {
    // Written as a negated comparison so that equal, reversed or NaN bounds all return min without
    // taking a random number. For {2, 6}, a random value of 0.25 gives 2 + 0.25 * 4 = 3.
    if (!(range.max > range.min)) return range.min;
    return range.min + static_cast<double>(random_.Value()) * (range.max - range.min);
}

// Affects calls made afterwards; events already scheduled keep the due time they were given.
void AdMediation::Configure(const AdSimulationSettings& settings) {
    initSeconds_ = settings.initSeconds;
    loadSeconds_ = settings.loadSeconds;
    showSeconds_ = settings.showSeconds;
    revenue_[AdFormat::RewardedVideo] = settings.rewardedRevenue;
    revenue_[AdFormat::Interstitial] = settings.interstitialRevenue;
    revenue_[AdFormat::Banner] = settings.bannerRevenue;
    revenueReported_ = true;
}

// With no value the ranges become zero, but it is revenueReported_ that makes Impression leave the
// revenue out instead of reporting 0.
void AdMediation::SetImpressionRevenue(std::optional<double> revenue) {
    revenueReported_ = revenue.has_value();
    const double value = revenue.value_or(0);
    for (AdFormat format : {AdFormat::RewardedVideo, AdFormat::Interstitial, AdFormat::Banner}) {
        // Equal ends make Draw return the value directly, so a fixed revenue does not shift the
        // seeded random sequence.
        revenue_[format] = {value, value};
    }
}

void AdMediation::SetImpressionRevenue(AdFormat format, SecondsRange range) {
    revenue_[format] = range;
    // The reporting switch is shared by the formats, so setting one range turns reporting on for
    // the others as well.
    revenueReported_ = true;
}

// ---- delivery ----------------------------------------------------------------------------------------

double AdMediation::Now() const { return Runtime::Exists() ? Time::Main().unscaledTime() : 0.0; }

// The single way into pending_. The pump is looked up on each call because this singleton can
// outlive a Runtime, and a new one needs its own pump. The frame number is stored so that even a
// zero delay waits for a later frame. Negative delays count as zero.
void AdMediation::Schedule(double delaySeconds, std::function<void()> run) {
    std::uint64_t frame = 0;
    if (Runtime::Exists()) {
        Runtime& runtime = Runtime::Current();
        if (runtime.FindSystem<AdMediationPump>() == nullptr) runtime.AddSystem<AdMediationPump>(FrameStage::LateFrame);
        frame = runtime.time().frameCount();
    }
    pending_.push_back({Now() + std::max(0.0, delaySeconds), frame, sequence_++, std::move(run)});
}

// Takes the due events out of pending_ before running them, because handlers usually schedule more
// and a push_back would invalidate iterators into that vector. Events added meanwhile carry the
// current frame number, so they wait for a later frame.
void AdMediation::Pump(double realNow, std::uint64_t frame) {
    auto due = [&](const Pending& p) { return p.due <= realNow && p.frame < frame; };
    if (std::none_of(pending_.begin(), pending_.end(), due)) return;
    // Moves the due events to the tail, where they can be moved into running_ and erased in one
    // go; the waiting ones stay in front in their order.
    auto firstDue = std::stable_partition(pending_.begin(), pending_.end(), [&](const Pending& p) { return !due(p); });
    running_.assign(std::make_move_iterator(firstDue), std::make_move_iterator(pending_.end()));
    pending_.erase(firstDue, pending_.end());
    // pending_ is in scheduling order, not due order. After a long frame, an event due at 12 must
    // run before one due at 15 even if it was scheduled later. Equal due times fall back to the
    // sequence number, which is what keeps opened before impression and rewarded before closed.
    std::sort(running_.begin(), running_.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    const std::uint64_t generation = generation_;
    for (Pending& p : running_) {
        if (generation != generation_) break;  // a handler reset the SDK
        p.run();
    }
    running_.clear();
}

// ---- start-up ----------------------------------------------------------------------------------------

void AdMediation::SetMetaData(const std::string& key, const std::string& value) {
    calls_.Record("setMetaData", {{"key", key}, {"value", value}});
    metaData_[key] = value;
}

void AdMediation::SetAdaptersDebug(bool enabled) { calls_.Record("setAdaptersDebug", {{"enabled", enabled}}); }

void AdMediation::SetConsent(bool consent) {
    calls_.Record("setConsent", {{"consent", consent}});
    consent_ = consent;
}

void AdMediation::Init(const std::string& appKey, const std::vector<AdFormat>& adUnits) {
    json::Json units = json::Json::array();
    for (AdFormat unit : adUnits) units.push_back(AdFormatName(unit));
    calls_.Record("init", {{"appKey", appKey}, {"adUnits", units}});
    // Without an app key the SDK still reports its start, so the game goes on, but it serves nothing.
    missingAppKey_ = appKey.empty();
    if (missingAppKey_) Log::Error("adMediation: started without an app key: no ad will be served");
    // Recorded at the call but acted on when start-up completes; ShowRewardedVideo reads it too,
    // to load the next video.
    loadsRewardedAhead_ =
        std::find(adUnits.begin(), adUnits.end(), AdFormat::RewardedVideo) != adUnits.end();
    Schedule(initSeconds_, [this] {
        // Set before the handler runs, so IsStarted already answers true inside initCompleted.
        started_ = true;
        calls_.Note("initCompleted");
        Raise(initCompleted);
        // Read after the handler on purpose: if the handler called Reset the flag is false and no
        // load starts. If it asked for a video itself, StartRewardedLoad finds one loading and
        // returns.
        if (loadsRewardedAhead_) StartRewardedLoad();
    });
}

void AdMediation::ValidateIntegration() { calls_.Record("validateIntegration"); }
void AdMediation::LaunchTestSuite() { calls_.Record("launchTestSuite"); }
void AdMediation::OnApplicationPause(bool paused) { calls_.Record("onApplicationPause", {{"paused", paused}}); }

void AdMediation::InitAdQuality(const std::string& appKey, const std::string& userId, int logLevel,
                                AdQualityListener listener) {
    calls_.Record("initAdQuality", {{"appKey", appKey}, {"userId", userId}, {"logLevel", logLevel}});
    Schedule(initSeconds_, [this, listener = std::move(listener)] {
        // The scripted failure is read at delivery, so one set after InitAdQuality but before the
        // delay has passed still counts. It stays in force until Reset.
        if (adQualityFailure_) {
            Raise(listener.failed, adQualityFailure_->first, adQualityFailure_->second);
        } else {
            Raise(listener.success);
        }
    });
}

void AdMediation::SetAdQualityUserId(const std::string& userId) {
    calls_.Record("setAdQualityUserId", {{"userId", userId}});
}

// ---- loads -------------------------------------------------------------------------------------------

const AdError* AdMediation::LoadFailure(AdFormat format) {
    if (missingAppKey_) return &kMissingAppKey;
    // Each failing load uses up one count: after FailNextLoads with 2, two loads give kNoFill and
    // the third goes on to the checks below.
    int& failures = failNext_[format];
    if (failures > 0) {
        --failures;
        return &kNoFill;
    }
    auto it = fill_.find(format);
    // Only a scripted false decides here. A scripted true, like no entry, still goes through the
    // network check and the fill rate.
    if (it != fill_.end() && !it->second) return &kNoFill;
    return DrawFill();
}

void AdMediation::LoadRewardedVideo() {
    calls_.Record("loadRewardedVideo");
    StartRewardedLoad();
}

// Shared by the game's request and the loading ahead. The loading flag is set before scheduling,
// so repeated calls during a load cause neither a second load nor a second event.
void AdMediation::StartRewardedLoad() {
    if (rewardedLoaded_ || rewardedLoading_) return;
    rewardedLoading_ = true;
    const AdError* failure = LoadFailure(AdFormat::RewardedVideo);
    const std::optional<AdError> error = failure ? std::optional<AdError>(*failure) : std::nullopt;
    // The fill is drawn before the duration; swapping the two would change the results of a seeded
    // run. A failing load takes its drawn time as well.
    Schedule(Draw(loadSeconds_), [this, error] {
        // The flags change before the handler is raised, so a handler can ask for another load at
        // once or show the video it was told about.
        rewardedLoading_ = false;
        rewardedLoaded_ = !error;
        if (error) {
            // The unavailable handler takes no argument, so the reason for the failure is found
            // only in the call log.
            calls_.Note("rewardedVideo.unavailable", ErrorJson(*error));
            Raise(rewardedVideo.unavailable);
        } else {
            calls_.Note("rewardedVideo.available");
            Raise(rewardedVideo.available);
        }
    });
}

void AdMediation::LoadInterstitial() {
    calls_.Record("loadInterstitial");
    // A repeated call is logged but causes no event of its own; the load already under way reports
    // once.
    if (interstitialLoaded_ || interstitialLoading_) return;
    interstitialLoading_ = true;
    const AdError* failure = LoadFailure(AdFormat::Interstitial);
    const std::optional<AdError> error = failure ? std::optional<AdError>(*failure) : std::nullopt;
    Schedule(Draw(loadSeconds_), [this, error] {
        interstitialLoading_ = false;
        interstitialLoaded_ = !error;
        if (error) {
            calls_.Note("interstitial.loadFailed", ErrorJson(*error));
            Raise(interstitial.loadFailed, *error);
        } else {
            calls_.Note("interstitial.ready");
            Raise(interstitial.ready);
        }
    });
}

// ---- shows -------------------------------------------------------------------------------------------

ShowScript AdMediation::TakeShowScript(AdFormat format) {
    std::deque<ShowScript>& scripts = showScripts_[format];
    if (scripts.empty()) return {};
    ShowScript script = scripts.front();
    scripts.pop_front();
    return script;
}

ImpressionData AdMediation::Impression(AdFormat format, const std::string& placement) {
    std::optional<double> revenue;
    if (revenueReported_) revenue = Draw(revenue_[format]);
    return ImpressionData{"Simulated Network", "Simulated " + std::string(AdFormatName(format)),
                          std::string(AdFormatName(format)), placement, revenue};
}

void AdMediation::ScheduleImpression(double delaySeconds, AdFormat format, const std::string& placement) {
    // Built at the show call, so the revenue is drawn now and later changes to the ranges do not
    // affect it.
    ImpressionData data = Impression(format, placement);
    Schedule(delaySeconds, [this, data = std::move(data)] {
        calls_.Note("impression", {{"adUnit", data.adUnit},
                                   {"placement", data.placement},
                                   {"revenue", data.revenue ? json::Json(*data.revenue) : json::Json()}});
        // The pointer refers to data held by this closure, which is destroyed after the batch; a
        // handler must copy what it wants to keep.
        Raise(impressionDataReady, &data);
    });
}

void AdMediation::RaiseShowFailed(AdFormat format, const AdError* reason) {
    // Without a given reason an ad on screen takes precedence, so kShowing is reported even if
    // nothing is loaded either. The choice is made now, and the closures below capture the error
    // by value.
    const AdError& error = reason != nullptr ? *reason : showing_ ? kShowing : kNotLoaded;
    if (format == AdFormat::RewardedVideo) {
        Schedule(0, [this, error] {
            calls_.Note("rewardedVideo.showFailed", ErrorJson(error));
            Raise(rewardedVideo.showFailed, error);
        });
    } else {
        Schedule(0, [this, error] {
            calls_.Note("interstitial.showFailed", ErrorJson(error));
            Raise(interstitial.showFailed, error);
        });
    }
}

void AdMediation::ShowRewardedVideo(const std::string& placement) {
    calls_.Record("showRewardedVideo", {{"placement", placement}});
    if (placement.empty()) {
        RaiseShowFailed(AdFormat::RewardedVideo, &kMissingAdUnit);
        return;
    }
    if (!rewardedLoaded_ || showing_) {
        RaiseShowFailed(AdFormat::RewardedVideo);
        return;
    }
    const ShowScript script = TakeShowScript(AdFormat::RewardedVideo);
    if (script.outcome == ShowOutcome::FailToShow) {
        // Returns before rewardedLoaded_ is cleared, so the loaded video survives a scripted
        // failure and can be shown again.
        RaiseShowFailed(AdFormat::RewardedVideo, &kScriptedShowFailure);
        return;
    }
    rewardedLoaded_ = false;
    // Set at the call, not when opened is delivered, so a second show in the same frame is already
    // refused.
    showing_ = AdShowing{AdFormat::RewardedVideo, placement, showSeconds_};
    showEnds_ = Now() + showSeconds_;
    Schedule(0, [this, placement] {
        calls_.Note("rewardedVideo.opened", {{"placement", placement}});
        Raise(rewardedVideo.opened);
    });
    ScheduleImpression(0, AdFormat::RewardedVideo, placement);
    if (script.clicked) {
        Schedule(0, [this, placement] {
            calls_.Note("rewardedVideo.clicked", {{"placement", placement}});
            Raise(rewardedVideo.clicked, placement);
        });
    }
    // The next video loads while this one plays.
    if (loadsRewardedAhead_) StartRewardedLoad();
    const auto reward = [this, placement] {
        calls_.Note("rewardedVideo.rewarded", {{"placement", placement}});
        Raise(rewardedVideo.rewarded, placement);
    };
    const auto close = [this, placement] {
        // Cleared before the event, so a closed handler can start the next show directly.
        showing_.reset();
        calls_.Note("rewardedVideo.closed", {{"placement", placement}});
        Raise(rewardedVideo.closed);
    };
    // Reward and close share one due time, so the order of these calls decides the order of the
    // events. Shown at 10 with 5 seconds, both are due at 15: Complete queues the reward first,
    // RewardAfterClose queues it second, and NoReward queues only the close.
    if (script.outcome == ShowOutcome::Complete) Schedule(showSeconds_, reward);
    Schedule(showSeconds_, close);
    if (script.outcome == ShowOutcome::RewardAfterClose) Schedule(showSeconds_, reward);
}

void AdMediation::ShowInterstitial(const std::string& placement) {
    calls_.Record("showInterstitial", {{"placement", placement}});
    if (placement.empty()) {
        RaiseShowFailed(AdFormat::Interstitial, &kMissingAdUnit);
        return;
    }
    if (!interstitialLoaded_ || showing_) {
        RaiseShowFailed(AdFormat::Interstitial);
        return;
    }
    const ShowScript script = TakeShowScript(AdFormat::Interstitial);
    // Only FailToShow matters for an interstitial; the reward outcomes run like Complete. Unlike a
    // rewarded video, no further load is started here.
    if (script.outcome == ShowOutcome::FailToShow) {
        RaiseShowFailed(AdFormat::Interstitial, &kScriptedShowFailure);
        return;
    }
    interstitialLoaded_ = false;
    showing_ = AdShowing{AdFormat::Interstitial, placement, showSeconds_};
    showEnds_ = Now() + showSeconds_;
    Schedule(0, [this, placement] {
        calls_.Note("interstitial.opened", {{"placement", placement}});
        Raise(interstitial.opened);
    });
    Schedule(0, [this] {
        calls_.Note("interstitial.showSucceeded");
        Raise(interstitial.showSucceeded);
    });
    ScheduleImpression(0, AdFormat::Interstitial, placement);
    if (script.clicked) {
        Schedule(0, [this] {
            calls_.Note("interstitial.clicked");
            Raise(interstitial.clicked);
        });
    }
    Schedule(showSeconds_, [this, placement] {
        showing_.reset();
        calls_.Note("interstitial.closed", {{"placement", placement}});
        Raise(interstitial.closed);
    });
}

std::optional<AdShowing> AdMediation::CurrentShow() const {
    if (!showing_) return std::nullopt;
    AdShowing now = *showing_;
    // showing_ keeps the full duration and only this copy gets the remainder: ending at 15 and
    // read at 12 gives 3. It stays at 0 between the due time and the pump that delivers the close.
    now.secondsLeft = std::max(0.0, showEnds_ - Now());
    return now;
}

// ---- banner ------------------------------------------------------------------------------------------

void AdMediation::LoadBanner(BannerSize size, const std::string& placement) {
    calls_.Record("loadBanner",
                  {{"size", size == BannerSize::Smart ? "smart" : "rectangle"}, {"position", "bottom"},
                   {"placement", placement}});
    // Replaces the old banner immediately, so nothing is visible until the new load has filled.
    banner_ = BannerState{true, false, false, size, placement};
    // Ties the closure to this load. If a second LoadBanner raises the number from 4 to 5, the
    // first closure still holds 4 and returns without an event or a log entry.
    const std::uint64_t generation = ++bannerGeneration_;
    // An empty placement fails before LoadFailure is asked, so it uses neither a scripted failure
    // nor a random draw.
    const AdError* failure = placement.empty() ? &kMissingAdUnit : LoadFailure(AdFormat::Banner);
    const std::optional<AdError> error = failure ? std::optional<AdError>(*failure) : std::nullopt;
    Schedule(Draw(loadSeconds_), [this, generation, error, placement] {
        if (generation != bannerGeneration_) return;  // replaced or destroyed meanwhile
        if (error) {
            banner_.exists = false;
            calls_.Note("banner.loadFailed", ErrorJson(*error));
            Raise(bannerEvents.loadFailed, *error);
            return;
        }
        banner_.loaded = true;
        // Honours a HideBanner made during the load; DisplayBanner can still bring the loaded
        // banner up later.
        banner_.visible = !bannerHidden_;
        calls_.Note("banner.loaded", {{"placement", placement}});
        Raise(bannerEvents.loaded);
        // Built at delivery, so the revenue is drawn only for a banner that filled. It is raised
        // even when the banner is hidden.
        const ImpressionData data = Impression(AdFormat::Banner, placement);
        calls_.Note("impression", {{"adUnit", data.adUnit},
                                   {"placement", data.placement},
                                   {"revenue", data.revenue ? json::Json(*data.revenue) : json::Json()}});
        Raise(impressionDataReady, &data);
    });
    // A hide made before this call does not carry over to the new banner. Clearing it after
    // scheduling is fine because the closure cannot run within this call.
    bannerHidden_ = false;
}

void AdMediation::DisplayBanner() {
    calls_.Record("displayBanner");
    bannerHidden_ = false;
    // Before the load has finished only the hidden flag is cleared, and the load's closure then
    // makes the banner visible.
    if (banner_.loaded) banner_.visible = true;
}

void AdMediation::HideBanner() {
    calls_.Record("hideBanner");
    bannerHidden_ = true;
    banner_.visible = false;
}

void AdMediation::DestroyBanner() {
    calls_.Record("destroyBanner");
    banner_ = BannerState{};
    bannerHidden_ = false;
    // Makes a load still under way return without effect, so it cannot bring the destroyed banner
    // back.
    ++bannerGeneration_;
}

// ---- script ------------------------------------------------------------------------------------------

void AdMediation::SetFill(AdFormat format, bool fill) { fill_[format] = fill; }
// Replaces the remaining count instead of adding to it; a negative count becomes 0 and cancels the
// scripted failures.
void AdMediation::FailNextLoads(AdFormat format, int count) { failNext_[format] = std::max(0, count); }
void AdMediation::ScriptShow(AdFormat format, ShowScript script) { showScripts_[format].push_back(script); }

void AdMediation::SetAdQualityFailure(std::string error, std::string message) {
    adQualityFailure_ = std::make_pair(std::move(error), std::move(message));
}

void AdMediation::EmitImpression(std::optional<ImpressionData> data) {
    // The closure owns the data, so the pointer is valid only during the handler call. No Note is
    // written, so the call log does not show these events.
    Schedule(0, [this, data = std::move(data)] { Raise(impressionDataReady, data ? &*data : nullptr); });
}

}  // namespace engine
