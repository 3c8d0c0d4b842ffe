#pragma once
// A second ad network, simulated locally: banner views (the game uses one medium rectangle).
//
// From the game's side it behaves like the hosted SDK: the game initialises it, makes an ad view for an
// ad unit with a size and a position, loads it with a request, shows and hides it, and listens to the
// view's events. A view's events (loaded or failed to load, paid, impression, clicked) are raised on
// the main thread in a later frame than the call that causes them: they go through the Runtime's
// main-thread queue, drained at the start of the next frame; in a player's run a load's events wait for
// a load time drawn from the settings' range first. Events of a view destroyed meanwhile are
// dropped. Every call is kept in the call log.
//
// Fill follows SetFill and the fill rate and network state the mediation simulation shares
// (AdMediation::DrawFill: the front-end's --fill RATE and --offline); a view made without an ad unit id
// never fills. A filled load raises loaded, impression recorded and paid (the scripted paid value, or in
// a player's run one drawn from its range), in that order. Failures and paid values are also written to
// the call log's sink file. Main thread only.
#include "engine/sdk/AdSimulationSettings.h"
#include "engine/sdk/SdkCallLog.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class AdSize { MediumRectangle, Banner };  // 300x250, 320x50
enum class AdPosition { Bottom, Top };

// A paid event's value: millionths of the currency unit, and the currency code ("USD").
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
};

// What the network says about the ad that filled a request.
struct ResponseInfo {
    std::string responseId;
    std::string adapterClassName;
};

struct LoadAdError {
    int code = 0;
    std::string message;
};

class AdView {
public:
    // ---- events (an empty handler is skipped) --------------------------------------------------------
    std::function<void()> onAdLoaded;
    std::function<void(const LoadAdError& error)> onAdLoadFailed;
    std::function<void(const AdValue& value)> onAdPaid;
    std::function<void()> onAdImpressionRecorded;
    std::function<void()> onAdClicked;
    std::function<void()> onAdFullScreenContentOpened;
    std::function<void()> onAdFullScreenContentClosed;

    // ---- calls ---------------------------------------------------------------------------------------
    // Loads an ad into the view (an empty request: no targeting). A view shows what it has loaded
    // unless it is hidden.
    void LoadAd();
    void Show();
    void Hide();
    // Ends the view: no further events.
    void Destroy();

    // ---- state ---------------------------------------------------------------------------------------
    const std::string& AdUnitId() const { return adUnitId_; }
    AdSize Size() const { return size_; }
    AdPosition Position() const { return position_; }
    bool IsLoaded() const { return loaded_; }
    bool IsHidden() const { return hidden_; }
    // Loaded, not hidden, not destroyed: on screen.
    bool IsVisible() const { return loaded_ && !hidden_ && !destroyed_; }
    ResponseInfo GetResponseInfo() const { return response_; }
    int LoadCount() const { return loadCount_; }

    // Made by SecondAdNetwork::CreateView only.
    struct Key {
    private:
        Key() = default;
        friend class SecondAdNetwork;
    };
    AdView(Key, std::uint64_t id, std::string adUnitId, AdSize size, AdPosition position);
    ~AdView();
    AdView(const AdView&) = delete;
    AdView& operator=(const AdView&) = delete;

private:
    friend class SecondAdNetwork;

    std::uint64_t id_;
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
    int loadCount_ = 0;
    ResponseInfo response_;
};

class SecondAdNetwork {
public:
    static SecondAdNetwork& Instance();
    // Not initialised, no views, default script, empty call log.
    void Reset();

    // ---- the game's calls ----------------------------------------------------------------------------
    // `completed` is raised in a later frame.
    void Initialize(std::function<void()> completed);
    bool IsInitialized() const { return initialized_; }
    std::unique_ptr<AdView> CreateView(const std::string& adUnitId, AdSize size, AdPosition position);

    // ---- what is on screen (front-ends) --------------------------------------------------------------
    // The living views, in creation order.
    const std::vector<AdView*>& Views() const { return views_; }
    bool AnyViewVisible() const;

    // ---- script (tests) ------------------------------------------------------------------------------
    void SetFill(bool fill) { fill_ = fill; }
    // The value of the paid event a filled load raises (none: no paid event).
    void SetPaidValue(std::optional<AdValue> value) {
        paidValue_ = std::move(value);
        paidRange_.reset();
    }
    // A player's run: each paid value is drawn from the medium rectangle's revenue range (USD).
    void Configure(const AdSimulationSettings& settings) {
        paidRange_ = settings.mediumRectangleRevenue;
        loadSeconds_ = settings.loadSeconds;
    }
    // Raises a paid event on a living view in a later frame, as the network does on each impression.
    void RaisePaid(AdView& view, AdValue value);
    void RaiseClicked(AdView& view);

    SdkCallLog& Calls() { return calls_; }

private:
    friend class AdView;
    SecondAdNetwork() = default;
    AdView* FindView(std::uint64_t id) const;
    void Forget(AdView* view);
    // Runs `event` on the view in a later frame, unless it is destroyed by then.
    void Post(std::uint64_t viewId, std::function<void(AdView&)> event);

    SdkCallLog calls_{"secondAdNetwork"};
    std::vector<AdView*> views_;
    std::uint64_t nextViewId_ = 1;
    std::uint64_t generation_ = 0;
    bool initialized_ = false;
    bool fill_ = true;
    std::optional<AdValue> paidValue_ = AdValue{2500, "USD"};
    std::optional<SecondsRange> paidRange_;
    SecondsRange loadSeconds_;  // none by default: a load completes in the next frame
};

}  // namespace engine
