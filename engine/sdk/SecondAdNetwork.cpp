/*
 * Simulates banner views whose events reach the game through the main-thread queue. CreateView
 * hands ownership to the caller and keeps a raw pointer in the network's list, which Destroy or
 * the destructor removes. LoadAd decides the outcome at once, waits out any load time, then passes
 * the event to Post, which finds the view again by id when the queue runs it. A generation number,
 * raised by Reset, cancels whatever was queued before it.
 */
#include "engine/sdk/SecondAdNetwork.h"

#include "engine/core/Runtime.h"
#include "engine/sdk/AdMediation.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

std::string_view SizeName(AdSize size) { return size == AdSize::MediumRectangle ? "mediumRectangle" : "banner"; }

// Calls a copy of the handler, so a handler that replaces or clears its own member does not
// destroy the function while it runs.
template <class F, class... Args>
void Raise(const F& handler, Args&&... args) {
    if (!handler) return;
    F call = handler;
    call(std::forward<Args>(args)...);
}

}  // namespace

// ---- the view ----------------------------------------------------------------------------------------

AdView::AdView(Key, std::uint64_t id, std::string adUnitId, AdSize size, AdPosition position)
    : id_(id), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

// After Destroy the pointer is already gone from the list, and this second removal does nothing.
AdView::~AdView() { SecondAdNetwork::Instance().Forget(this); }

// The result and paid value are fixed here and captured by copy, so changing the script afterwards
// does not alter a load in progress.
void AdView::LoadAd() {
    SecondAdNetwork& network = SecondAdNetwork::Instance();
    network.calls_.Record("loadAd", {{"view", id_}});
    ++loadCount_;
    std::optional<LoadAdError> error;
    if (adUnitId_.empty()) {
        error = LoadAdError{1, "Invalid request: missing ad unit id"};
    } else if (AdMediation::Offline()) {
        // A non-null result means no fill. The draw is skipped for an empty ad unit id or when
        // offline.
        error = LoadAdError{2, "Network error"};
    } else if (AdMediation::DrawFill() != nullptr) {
        error = LoadAdError{3, "No fill"};
    } else if (!network.fill_) {
        error = LoadAdError{3, "No fill"};
    }
    std::optional<AdValue> paid = network.paidValue_;
    // A configured range overrides the scripted value. The drawn amount becomes millionths,
    // fraction cut off: 0.0125 gives 12500.
    if (network.paidRange_) {
        paid = AdValue{static_cast<std::int64_t>(AdMediation::Draw(*network.paidRange_) * 1e6), "USD"};
    }
    const auto loaded = [error, paid](AdView& view) {
        SdkCallLog& log = SecondAdNetwork::Instance().calls_;
        // A failed load leaves loaded_ and the response as they were, so an ad from an earlier
        // load still counts as visible.
        if (error) {
            log.Note("view.loadFailed", {{"view", view.id_}, {"code", error->code}, {"message", error->message}});
            Raise(view.onAdLoadFailed, *error);
            return;
        }
        log.Note("view.loaded", {{"view", view.id_}});
        if (paid) log.Note("view.paid", {{"view", view.id_}, {"valueMicros", paid->valueMicros}, {"currency", paid->currencyCode}});
        // State is set before the handlers run, so onAdLoaded can already read IsLoaded and
        // GetResponseInfo.
        view.loaded_ = true;
        view.response_ = ResponseInfo{"sim-response-" + std::to_string(view.id_), "SimulatedAdapter"};
        Raise(view.onAdLoaded);
        Raise(view.onAdImpressionRecorded);
        if (paid) Raise(view.onAdPaid, *paid);
    };
    const double seconds = AdMediation::Draw(network.loadSeconds_);
    if (seconds <= 0) {
        network.Post(id_, loaded);
        return;
    }
    // Only the id is captured, because the view may be deleted during the wait; Post then finds no
    // view and drops the event.
    const std::uint64_t viewId = id_;
    AdMediation::Instance().After(seconds, [viewId, loaded] { SecondAdNetwork::Instance().Post(viewId, loaded); });
}

void AdView::Show() {
    SecondAdNetwork::Instance().calls_.Record("show", {{"view", id_}});
    hidden_ = false;
}

void AdView::Hide() {
    SecondAdNetwork::Instance().calls_.Record("hide", {{"view", id_}});
    hidden_ = true;
}

void AdView::Destroy() {
    SecondAdNetwork::Instance().calls_.Record("destroy", {{"view", id_}});
    destroyed_ = true;
    SecondAdNetwork::Instance().Forget(this);
}

// ---- the network -------------------------------------------------------------------------------------

SecondAdNetwork& SecondAdNetwork::Instance() {
    static SecondAdNetwork instance;
    return instance;
}

void SecondAdNetwork::Reset() {
    calls_.Clear();
    // nextViewId_ is not restarted, so a delayed load from before the reset cannot match a newer
    // view's id.
    views_.clear();  // views still held by the game stay usable but raise no more events
    ++generation_;
    initialized_ = false;
    fill_ = true;
    paidValue_ = AdValue{2500, "USD"};
    paidRange_.reset();
    loadSeconds_ = {};
}

void SecondAdNetwork::Initialize(std::function<void()> completed) {
    calls_.Record("initialize");
    const std::uint64_t generation = generation_;
    // Without a Runtime the call is logged, but the network stays uninitialised and the callback
    // is not raised.
    if (!Runtime::Exists()) return;
    Runtime::Current().mainThread().Post([this, generation, completed = std::move(completed)] {
        if (generation != generation_) return;
        initialized_ = true;
        Raise(completed);
    });
}

std::unique_ptr<AdView> SecondAdNetwork::CreateView(const std::string& adUnitId, AdSize size, AdPosition position) {
    const std::uint64_t id = nextViewId_++;
    calls_.Record("createView", {{"view", id},
                                 {"adUnitId", adUnitId},
                                 {"size", SizeName(size)},
                                 {"position", position == AdPosition::Bottom ? "bottom" : "top"}});
    auto view = std::make_unique<AdView>(AdView::Key{}, id, adUnitId, size, position);
    views_.push_back(view.get());
    return view;
}

bool SecondAdNetwork::AnyViewVisible() const {
    return std::any_of(views_.begin(), views_.end(), [](const AdView* view) { return view->IsVisible(); });
}

void SecondAdNetwork::RaisePaid(AdView& view, AdValue value) {
    Post(view.id_, [value = std::move(value)](AdView& target) { Raise(target.onAdPaid, value); });
}

void SecondAdNetwork::RaiseClicked(AdView& view) {
    Post(view.id_, [](AdView& target) { Raise(target.onAdClicked); });
}

AdView* SecondAdNetwork::FindView(std::uint64_t id) const {
    auto it = std::find_if(views_.begin(), views_.end(), [id](const AdView* view) { return view->id_ == id; });
    return it == views_.end() ? nullptr : *it;
}

void SecondAdNetwork::Forget(AdView* view) { std::erase(views_, view); }

// The generation is taken when the event is queued and compared when it runs; the view is looked
// up at that point too, so removal in between drops the event.
void SecondAdNetwork::Post(std::uint64_t viewId, std::function<void(AdView&)> event) {
    if (!Runtime::Exists()) return;
    const std::uint64_t generation = generation_;
    Runtime::Current().mainThread().Post([this, viewId, generation, event = std::move(event)] {
        if (generation != generation_) return;
        if (AdView* view = FindView(viewId)) event(*view);
    });
}

}  // namespace engine
