/*
 * Tests a dependency check that reports from a worker thread, and an event log that is filled
 * within the call. A check runs its callback once any hold or delay is over, unless Cancel or
 * Reset gets there first, and UnjoinedChecks tells how many workers are left. The instance is
 * shared by the tests, so the fixture resets it before and after each one.
 */
#include "engine/sdk/EventAnalytics.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using engine::DependencyStatus;
using engine::EventAnalytics;

class EventAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { sdk.Reset(); }
    void TearDown() override { sdk.Reset(); }

    EventAnalytics& sdk = EventAnalytics::Instance();
};

// The completion comes from another thread, with the scripted status; joining the worker is enough to
// know it ran.
TEST_F(EventAnalyticsTest, CheckCompletesOnAWorkerThreadWithTheScriptedStatus) {
    sdk.SetDependencyStatus(DependencyStatus::UnavailableMissing);
    // completedOn and seen are plain variables, so they may be read only after WaitForChecks has
    // joined the thread that writes them.
    std::thread::id completedOn;
    std::atomic<int> calls = 0;
    DependencyStatus seen = DependencyStatus::Available;
    sdk.CheckAndFixDependenciesAsync([&](DependencyStatus status) {
        completedOn = std::this_thread::get_id();
        seen = status;
        ++calls;
    });
    sdk.WaitForChecks();

    EXPECT_EQ(calls, 1);
    EXPECT_NE(completedOn, std::this_thread::get_id());
    EXPECT_EQ(seen, DependencyStatus::UnavailableMissing);
    EXPECT_EQ(engine::DependencyStatusName(seen), "UnavailableMissing");
    EXPECT_EQ(sdk.UnjoinedChecks(), 0u);
}

// A held check waits for the release (WaitForChecks does not block on it); a cancelled one never calls
// back, also when it was only delayed.
TEST_F(EventAnalyticsTest, HeldChecksWaitForReleaseAndCancelledOnesNeverReport) {
    std::atomic<int> calls = 0;
    sdk.HoldChecks(true);
    sdk.CheckAndFixDependenciesAsync([&](DependencyStatus) { ++calls; });
    // The two callbacks add different amounts so that the total tells them apart: 1 means the
    // first ran alone, 100 the cancelled one alone, 101 both.
    const auto cancelled = sdk.CheckAndFixDependenciesAsync([&](DependencyStatus) { calls += 100; });
    sdk.WaitForChecks();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(sdk.UnjoinedChecks(), 2u);

    sdk.Cancel(cancelled);
    sdk.ReleaseChecks();
    sdk.WaitForChecks();
    EXPECT_EQ(calls, 1);

    sdk.HoldChecks(false);
    sdk.SetCheckDelay(std::chrono::hours(1));
    const auto delayed = sdk.CheckAndFixDependenciesAsync([&](DependencyStatus) { calls += 100; });
    sdk.Cancel(delayed);  // returns at once: the delay is cut short
    EXPECT_EQ(calls, 1);
}

TEST_F(EventAnalyticsTest, ResetCancelsAHeldCheck) {
    // calls is a local captured by reference, so the held worker must be finished with before the
    // test body returns. Reset does that without running the callback.
    std::atomic<int> calls = 0;
    sdk.HoldChecks(true);
    sdk.CheckAndFixDependenciesAsync([&](DependencyStatus) { ++calls; });
    sdk.Reset();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(sdk.UnjoinedChecks(), 0u);
}

TEST_F(EventAnalyticsTest, EventsKeepTheirParametersInOrderAndKind) {
    sdk.SetUserId("u-1");
    sdk.LogEvent("ad_impression", {{"ad_platform", std::string("ironSource")}, {"value", 0.25}});
    sdk.LogEvent("Episode_Complete");

    const auto& calls = sdk.Calls().Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].call, "setUserId");
    EXPECT_EQ(calls[0].Text("id"), "u-1");
    EXPECT_EQ(sdk.UserId(), "u-1");
    EXPECT_EQ(calls[1].fields.dump(),
              R"({"name":"ad_impression","parameters":[{"name":"ad_platform","value":"ironSource"},)"
              R"({"name":"value","value":0.25}]})");
    // An event without parameters still carries an empty array.
    EXPECT_EQ(calls[2].fields.dump(), R"({"name":"Episode_Complete","parameters":[]})");
}

}  // namespace
