/*
 * Simulates an analytics SDK whose dependency check finishes on a worker thread, and records user
 * ids and events. Each check owns a thread and a one-shot gate: opening it with true lets the
 * worker complete, with false makes a waiting worker end without calling back. A check stays in
 * checks_ until Reset, Cancel or WaitForChecks joins its thread. Those three must not be called
 * from a completion, since a thread cannot join itself.
 */
#include "engine/sdk/EventAnalytics.h"

#include <algorithm>

namespace engine {

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

EventAnalytics& EventAnalytics::Instance() {
    static EventAnalytics sdk;
    return sdk;
}

// Destroying a std::thread that is still joinable terminates the program, so the workers are
// joined first.
EventAnalytics::~EventAnalytics() { Reset(); }

void EventAnalytics::Reset() {
    for (auto& check : checks_) {
        // A held worker blocks until its gate is set, so the gate has to open before the join,
        // which would otherwise never return.
        check->Open(false);
        Join(*check);
    }
    checks_.clear();
    log_.Clear();
    log_.CloseSink();
    status_ = DependencyStatus::Available;
    delay_ = std::chrono::milliseconds(0);
    hold_ = false;
    userId_.clear();
}

// ---- Dependency check -----------------------------------------------------------------------------------

void EventAnalytics::Check::Open(bool complete) {
    // A promise throws on a second set_value. The first answer stands, so cancelling a check that
    // was already released does not revoke the release.
    if (gateSet) return;
    gateSet = true;
    gate.set_value(complete);
}

void EventAnalytics::Join(Check& check) {
    if (check.worker.joinable()) check.worker.join();
}

EventAnalytics::CheckId EventAnalytics::CheckAndFixDependenciesAsync(CheckDone onDone) {
    auto check = std::make_unique<Check>();
    check->id = nextCheck_++;
    check->held = hold_;
    log_.Record("checkDependencies", {{"id", check->id}});

    std::shared_future<bool> gate = check->gate.get_future().share();
    const bool held = hold_;
    const auto delay = delay_;
    const DependencyStatus status = status_;
    // The worker gets copies of the settings, so it reads no member from its thread and later
    // changes to the delay or hold do not reach it. With a delay of 50 ms and an untouched gate,
    // wait_for times out, complete stays true and onDone receives the status.
    check->worker = std::thread([gate, held, delay, status, onDone = std::move(onDone)] {
        bool complete = true;
        if (held) {
            complete = gate.get();
        } else if (delay.count() > 0 && gate.wait_for(delay) == std::future_status::ready) {
            complete = gate.get();  // released early, or cancelled
        }
        if (complete && onDone) onDone(status);
    });
    const CheckId id = check->id;
    checks_.push_back(std::move(check));
    return id;
}

void EventAnalytics::Cancel(CheckId id) {
    auto it = std::find_if(checks_.begin(), checks_.end(), [id](const auto& c) { return c->id == id; });
    if (it == checks_.end()) return;
    (*it)->Open(false);
    Join(**it);
    checks_.erase(it);
}

void EventAnalytics::ReleaseChecks() {
    for (auto& check : checks_) check->Open(true);
}

void EventAnalytics::WaitForChecks() {
    std::erase_if(checks_, [this](const std::unique_ptr<Check>& check) {
        // Joining a held check that nobody released would block forever, so it stays in the list.
        // A delayed check is waited out.
        if (check->held && !check->gateSet) return false;
        Join(*check);
        return true;
    });
}

// ---- Analytics --------------------------------------------------------------------------------------------

void EventAnalytics::SetUserId(std::string_view id) {
    userId_ = id;
    log_.Record("setUserId", {{"id", id}});
}

void EventAnalytics::LogEvent(std::string_view name, const std::vector<EventParameter>& parameters) {
    // Created as an array so that an event without parameters is recorded with [] instead of null.
    json::Json list = json::Json::array();
    for (const EventParameter& p : parameters) {
        json::Json value = std::holds_alternative<double>(p.value) ? json::Json(std::get<double>(p.value))
                                                                   : json::Json(std::get<std::string>(p.value));
        list.push_back({{"name", p.name}, {"value", std::move(value)}});
    }
    log_.Record("logEvent", {{"name", name}, {"parameters", std::move(list)}});
}

}  // namespace engine
