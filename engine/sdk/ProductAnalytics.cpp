/*
 * Records analytics calls in memory and, when a sink file is open, as one JSON line each. The
 * event methods only build their fields; Record stamps the time, writes the line and keeps the
 * record within a limit. Remote configuration takes a separate path: SetRemoteValues stages
 * values, DeliverRemoteConfig copies them into a job for the poster, and ArriveRemoteConfig makes
 * them readable, records them and calls the listeners. Reset raises a generation number so that
 * deliveries posted before it are ignored.
 */
#include "engine/sdk/ProductAnalytics.h"

#include "engine/core/Log.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <system_error>

namespace engine {

std::string_view ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
    // Reached only by a value outside the enumerators, so the caller still gets a printable name.
    return "Start";
}

std::string_view ResourceFlowTypeName(ResourceFlowType flow) {
    return flow == ResourceFlowType::Sink ? "Sink" : "Source";
}

std::string_view AdActionName(AdAction action) {
    switch (action) {
        case AdAction::Request: return "Request";
        case AdAction::Loaded: return "Loaded";
        case AdAction::Show: return "Show";
        case AdAction::Clicked: return "Clicked";
        case AdAction::FailedShow: return "FailedShow";
        case AdAction::RewardReceived: return "RewardReceived";
    }
    return "Request";
}

std::string_view AdTypeName(AdType type) {
    switch (type) {
        case AdType::RewardedVideo: return "RewardedVideo";
        case AdType::Interstitial: return "Interstitial";
        case AdType::Banner: return "Banner";
    }
    return "RewardedVideo";
}

std::string_view AnalyticsKindName(AnalyticsKind kind) {
    switch (kind) {
        case AnalyticsKind::Initialize: return "initialize";
        case AnalyticsKind::CustomId: return "customId";
        case AnalyticsKind::CustomDimension: return "customDimension";
        case AnalyticsKind::Design: return "design";
        case AnalyticsKind::Progression: return "progression";
        case AnalyticsKind::Resource: return "resource";
        case AnalyticsKind::Ad: return "ad";
        case AnalyticsKind::ImpressionRevenue: return "impressionRevenue";
        case AnalyticsKind::RemoteConfigs: return "remoteConfigs";
    }
    return "design";
}

// A missing field and one that is not a string both give an empty text; the type test comes first
// because get<std::string> throws on a number.
std::string AnalyticsRecord::Text(std::string_view field) const {
    auto it = fields.find(field);
    return it != fields.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// ---- Life -------------------------------------------------------------------------------------------

ProductAnalytics& ProductAnalytics::Instance() {
    static ProductAnalytics analytics;
    return analytics;
}

// Reset also installs the default clock and poster. Record and DeliverRemoteConfig call these
// without checking, and an empty std::function throws when called.
ProductAnalytics::ProductAnalytics() { Reset(); }

void ProductAnalytics::Reset() {
    clock_ = [] { return std::chrono::system_clock::now(); };
    poster_ = [](std::function<void()> job) { job(); };
    CloseSink();
    initialized_ = false;
    for (auto& dimension : dimensions_) dimension.clear();
    serviceValues_.clear();
    remoteValues_.clear();
    remoteReady_ = false;
    listeners_.clear();
    // Jobs already handed to a poster cannot be recalled, so they compare their number with this
    // one and do nothing when it has moved on.
    ++generation_;
    records_.clear();
    totalRecorded_ = 0;
    recordLimit_ = kDefaultRecordLimit;
}

void ProductAnalytics::SetClock(Clock clock) {
    // An empty clock restores the system clock, which keeps clock_ callable at all times.
    clock_ = clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); });
}

void ProductAnalytics::SetMainThreadPoster(MainThreadPoster poster) {
    // The default poster runs the job at once, so without a real queue DeliverRemoteConfig returns
    // only after the listeners have run.
    poster_ = poster ? std::move(poster) : MainThreadPoster([](std::function<void()> job) { job(); });
}

bool ProductAnalytics::SetSinkFile(const std::filesystem::path& file) {
    // The previous sink is closed before the new one is tried, so after a failure no file is being
    // written.
    CloseSink();
    std::error_code ec;
    // The error code is not examined here: if the directory could not be made, the open below
    // fails and reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Append mode keeps the lines of earlier runs, and binary mode keeps '\n' a single byte on
    // Windows too.
    sink_.open(file, std::ios::out | std::ios::app | std::ios::binary);
    if (!sink_) {
        Log::Error("analytics: cannot open " + file.string() + " for appending; events are kept in memory only");
        return false;
    }
    sinkPath_ = file;
    return true;
}

void ProductAnalytics::CloseSink() {
    if (sink_.is_open()) sink_.close();
    // Drops the error bits left by a failed open, write or close, so that they are not mistaken
    // for a failure of the next file.
    sink_.clear();
    sinkPath_.clear();
    sinkFailed_ = false;
}

// ---- Calls ------------------------------------------------------------------------------------------

void ProductAnalytics::Initialize() {
    initialized_ = true;
    // Initialize does not test initialized_, so each repeated call adds a record.
    Record(AnalyticsKind::Initialize, json::Json::object());
}

void ProductAnalytics::SetCustomId(std::string_view id) { Record(AnalyticsKind::CustomId, {{"id", id}}); }

void ProductAnalytics::SetCustomDimension01(std::string_view value) { SetDimension(1, value); }
void ProductAnalytics::SetCustomDimension02(std::string_view value) { SetDimension(2, value); }
void ProductAnalytics::SetCustomDimension03(std::string_view value) { SetDimension(3, value); }

void ProductAnalytics::SetDimension(int slot, std::string_view value) {
    // Slots count from 1 and the array from 0, so slot 3 lands in dimensions_[2]. The slot is not
    // range-checked; the three public setters pass 1 to 3.
    dimensions_[slot - 1] = value;
    Record(AnalyticsKind::CustomDimension, {{"slot", slot}, {"value", value}});
}

// This form leaves "value" out of the record altogether, which keeps an event without a value
// distinct from one with the value 0.
void ProductAnalytics::DesignEvent(std::string_view eventId) { Record(AnalyticsKind::Design, {{"eventId", eventId}}); }

void ProductAnalytics::DesignEvent(std::string_view eventId, double value) {
    Record(AnalyticsKind::Design, {{"eventId", eventId}, {"value", value}});
}

void ProductAnalytics::ProgressionEvent(ProgressionStatus status, std::string_view part1, std::string_view part2,
                                        std::string_view part3) {
    // Only trailing empty parts are dropped, because the position of a part carries meaning: "w1",
    // "", "" becomes ["w1"], while "w1", "", "boss" keeps its empty middle. Three empty parts give
    // [].
    std::vector<std::string_view> parts{part1, part2, part3};
    while (!parts.empty() && parts.back().empty()) parts.pop_back();
    json::Json list = json::Json::array();
    for (std::string_view part : parts) list.push_back(part);
    Record(AnalyticsKind::Progression, {{"status", ProgressionStatusName(status)}, {"parts", std::move(list)}});
}

void ProductAnalytics::ResourceEvent(ResourceFlowType flow, std::string_view currency, double amount,
                                     std::string_view itemType, std::string_view itemId) {
    Record(AnalyticsKind::Resource, {{"flow", ResourceFlowTypeName(flow)},
                                     {"currency", currency},
                                     {"amount", amount},
                                     {"itemType", itemType},
                                     {"itemId", itemId}});
}

void ProductAnalytics::AdEvent(AdAction action, AdType type, std::string_view sdkName, std::string_view placement) {
    Record(AnalyticsKind::Ad, {{"action", AdActionName(action)},
                               {"adType", AdTypeName(type)},
                               {"sdkName", sdkName},
                               {"placement", placement}});
}

void ProductAnalytics::EnableImpressionRevenue(std::string_view network, std::string_view adUnitId) {
    Record(AnalyticsKind::ImpressionRevenue, {{"network", network}, {"adUnitId", adUnitId}});
}

// ---- Remote configuration -----------------------------------------------------------------------------

std::string ProductAnalytics::RemoteValue(std::string_view key, std::string_view defaultValue) const {
    // The default stands in only for a missing key; a key delivered with an empty text returns
    // that empty text.
    auto it = remoteValues_.find(key);
    return it == remoteValues_.end() ? std::string(defaultValue) : it->second;
}

ProductAnalytics::ListenerId ProductAnalytics::AddRemoteConfigsListener(std::function<void()> listener) {
    ListenerId id = nextListenerId_++;
    // An empty listener gets an id but is not stored, so ArriveRemoteConfig can call each entry
    // without a check, and removing that id later does nothing.
    if (listener) listeners_.push_back({id, std::move(listener)});
    return id;
}

void ProductAnalytics::RemoveRemoteConfigsListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

// Replaces the whole staged set. RemoteValue does not see it until a delivery has arrived.
void ProductAnalytics::SetRemoteValues(std::map<std::string, std::string> values) {
    serviceValues_.clear();
    for (auto& [key, value] : values) serviceValues_.emplace(key, std::move(value));
}

void ProductAnalytics::DeliverRemoteConfig() {
    // The values are the service's at the moment they are sent, whenever the main thread takes them.
    std::map<std::string, std::string> values(serviceValues_.begin(), serviceValues_.end());
    std::uint64_t generation = generation_;
    poster_([this, generation, values = std::move(values)]() mutable {
        if (generation == generation_) ArriveRemoteConfig(std::move(values));
    });
}

void ProductAnalytics::ArriveRemoteConfig(std::map<std::string, std::string> values) {
    // A delivery replaces the previous one instead of merging with it, so a key that is no longer
    // sent falls back to the caller's default.
    remoteValues_.clear();
    json::Json recorded = json::Json::object();
    for (auto& [key, value] : values) {
        // The copy for the record has to come before the next line moves the text away.
        recorded[key] = value;
        remoteValues_.emplace(key, std::move(value));
    }
    // The values, the ready flag and the record are all in place before the first listener runs,
    // so a listener can read the new configuration.
    remoteReady_ = true;
    Record(AnalyticsKind::RemoteConfigs, {{"values", std::move(recorded)}});

    // A listener may add or remove listeners: each one registered now is called once, unless an earlier
    // one removed it.
    std::vector<ListenerId> ids;
    ids.reserve(listeners_.size());
    for (const auto& listener : listeners_) ids.push_back(listener.id);
    // With ids 1, 2 and 3, if listener 1 removes 2 and adds 4, then 3 is still called and 4 first
    // hears the next delivery. The entry is looked up afresh each time because such changes can
    // move the list's elements.
    for (ListenerId id : ids) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; });
        if (it == listeners_.end()) continue;
        std::function<void()> call = it->call;  // the listener may remove itself while it runs
        call();
    }
}

// Splits at the first '=': "a=b=c" gives a and "b=c", and "a=" gives a with an empty value. Text
// without '=' or with nothing before it, such as "=x", gives nullopt. Spaces are kept.
std::optional<std::pair<std::string, std::string>> ProductAnalytics::ParseRemoteAssignment(std::string_view text) {
    std::size_t equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0) return std::nullopt;
    return std::pair{std::string(text.substr(0, equals)), std::string(text.substr(equals + 1))};
}

// ---- Record -------------------------------------------------------------------------------------------

void ProductAnalytics::SetRecordLimit(std::size_t limit) {
    // At least one record is kept. With a limit of 0, Record would call pop_front on an empty
    // container, which is undefined.
    recordLimit_ = std::max<std::size_t>(limit, 1);
    while (records_.size() > recordLimit_) records_.pop_front();
}

// Covers only the records still in memory, oldest first; design events pushed out by the limit are
// missing from it.
std::vector<std::string> ProductAnalytics::DesignEventIds() const {
    std::vector<std::string> ids;
    for (const auto& record : records_) {
        if (record.kind == AnalyticsKind::Design) ids.push_back(record.Text("eventId"));
    }
    return ids;
}

void ProductAnalytics::Record(AnalyticsKind kind, json::Json fields) {
    AnalyticsRecord record{kind, clock_(), std::move(fields)};
    // The line is written before the record is moved into the list, and independently of the
    // limit, so the file also keeps events that memory later drops.
    WriteLine(record);
    // Making room first keeps the list from passing the limit: with a limit of 2 and two records
    // held, the oldest leaves, the new one enters, and totalRecorded_ still rises to 3.
    if (records_.size() >= recordLimit_) records_.pop_front();
    records_.push_back(std::move(record));
    ++totalRecorded_;
}

void ProductAnalytics::WriteLine(const AnalyticsRecord& record) {
    if (!sink_.is_open() || sinkFailed_) return;
    json::Json line = json::Json::object();
    line["time"] = FormatTime(record.time);
    line["kind"] = AnalyticsKindName(record.kind);
    // The fields share one object with "time" and "kind", so a field with either name would
    // overwrite it; new events must avoid both.
    for (const auto& [key, value] : record.fields.items()) line[key] = value;
    // Texts come from content and may hold bytes that are not UTF-8; they are written replaced, not lost
    // with the whole line.
    sink_ << line.dump(-1, ' ', false, json::Json::error_handler_t::replace) << '\n';
    // Flushing after each line hands it to the system at once, and lets a write error show in the
    // test below instead of on some later event.
    sink_.flush();
    if (!sink_) {
        // Stops further attempts, so a full disk is logged once and not for each event. CloseSink
        // clears the flag, and SetSinkFile does so through it.
        sinkFailed_ = true;
        Log::Error("analytics: writing " + sinkPath_.string() + " failed; later events are kept in memory only");
    }
}

std::string ProductAnalytics::FormatTime(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // floor rounds towards the past, which keeps the milliseconds between 0 and 999 even before
    // 1970: 1.5 s before the epoch becomes -2 s plus 500 ms, printed as 1969-12-31T23:59:58.500Z.
    // Truncation would give -1 s and -500 ms.
    auto seconds = floor<std::chrono::seconds>(time);
    auto millis = duration_cast<milliseconds>(time - seconds).count();
    std::time_t t = system_clock::to_time_t(seconds);
    // gmtime gives UTC, which the trailing Z states, and 03 pads the milliseconds, so 7 is printed
    // as 007.
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}Z", fmt::gmtime(t), millis);
}

}  // namespace engine
