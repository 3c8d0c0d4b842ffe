#pragma once
// The event-analytics and crash-reporting SDK, simulated locally.
//
// From the game's side it behaves like the hosted service: before first use the SDK checks (and would
// fix) its dependencies asynchronously, and the completion arrives ON A WORKER THREAD, exactly as the real
// one does; the caller must bring it to the main thread itself (MainThreadQueue) before touching game
// state. After that the game sets a user id and logs named events with ordered parameters. Every call
// becomes a record (SdkCallLog), and a JSON line when a sink file is set.
//
// Tests script the check: its result (SetDependencyStatus), a delay of real time (SetCheckDelay), or a
// hold until the test releases it (HoldChecks / ReleaseChecks); WaitForChecks joins the workers so a test
// knows the completion has been handed over, without sleeping.
//
// Threads: every member function is called on the main thread. The only things a worker touches are its
// own gate (a future) and the completion it was given.
#include "engine/sdk/SdkCallLog.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// Result of the dependency check.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
// The member name ("UnavailableMissing"): the game logs it.
std::string_view DependencyStatusName(DependencyStatus status);

// The SDK's default app object, handed out once the dependencies are available.
struct EventAnalyticsApp {
    std::string name = "[DEFAULT]";
};

// One event parameter: a name with a text or a number, sent in the order given.
struct EventParameter {
    std::string name;
    std::variant<std::string, double> value;
};

class EventAnalytics {
public:
    using CheckId = std::uint64_t;
    // Runs on the worker thread that did the check.
    using CheckDone = std::function<void(DependencyStatus status)>;

    static EventAnalytics& Instance();
    // A fresh SDK: pending checks cancelled (they never call back) and joined, no records, no sink, no
    // user id, checks available, immediate and not held.
    void Reset();
    ~EventAnalytics();
    EventAnalytics(const EventAnalytics&) = delete;
    EventAnalytics& operator=(const EventAnalytics&) = delete;

    // ---- Dependency check --------------------------------------------------------------------------
    // Starts the check on a new worker thread; `onDone` runs on that thread when it completes.
    // Recorded as "checkDependencies" {"id"}.
    CheckId CheckAndFixDependenciesAsync(CheckDone onDone);
    EventAnalyticsApp DefaultApp() const { return EventAnalyticsApp{}; }
    // Stops waiting for this check: when it has not completed yet it never calls back. Joins its worker.
    void Cancel(CheckId id);

    // ---- Test controls ------------------------------------------------------------------------------
    // The status later checks complete with.
    void SetDependencyStatus(DependencyStatus status) { status_ = status; }
    // Real time later checks take before completing (0: at once).
    void SetCheckDelay(std::chrono::milliseconds delay) { delay_ = delay; }
    // While on, later checks wait for ReleaseChecks however long that takes.
    void HoldChecks(bool hold) { hold_ = hold; }
    // Lets every waiting check (held or delayed) complete now.
    void ReleaseChecks();
    // Joins every worker that is not held back, so their completions have run. A held check stays.
    void WaitForChecks();
    // Checks whose workers have not been joined yet.
    std::size_t UnjoinedChecks() const { return checks_.size(); }

    // ---- Analytics ------------------------------------------------------------------------------------
    void SetUserId(std::string_view id);  // "setUserId" {"id"}
    const std::string& UserId() const { return userId_; }
    // "logEvent" {"name","parameters":[{"name","value"},...]} with the parameters in order.
    void LogEvent(std::string_view name, const std::vector<EventParameter>& parameters = {});

    // ---- Record ---------------------------------------------------------------------------------------
    const SdkCallLog& Calls() const { return log_; }
    SdkCallLog& Calls() { return log_; }

private:
    EventAnalytics() = default;

    struct Check {
        CheckId id = 0;
        bool held = false;
        bool gateSet = false;
        std::promise<bool> gate;  // true: complete now; false: cancelled
        std::thread worker;

        void Open(bool complete);
    };
    void Join(Check& check);

    SdkCallLog log_{"eventAnalytics"};
    std::vector<std::unique_ptr<Check>> checks_;
    CheckId nextCheck_ = 1;
    DependencyStatus status_ = DependencyStatus::Available;
    std::chrono::milliseconds delay_{0};
    bool hold_ = false;
    std::string userId_;
};

}  // namespace engine
