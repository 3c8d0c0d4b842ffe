/*
 * Runs the SDK wrappers against the engine's in-process SDK doubles and checks when each one
 * reports, what it logs and what it sends to its SDK. A wrapper either reports while Start runs,
 * in a later frame, or after a worker thread has finished, so the tests advance time with
 * runtime.Tick and hold or release the worker's check explicitly. The SDK doubles are singletons
 * shared by the tests, and loops that start several wrappers destroy the previous host before
 * building the next.
 */
#include "SdkWrapperFixture.h"

#include "game/economy/sdk/GuidTool.h"
#include "game/economy/sdk/Sdk_Facebook.h"
#include "game/economy/sdk/Sdk_Firebase.h"
#include "game/economy/sdk/Sdk_Mintegral.h"

namespace orvo::testing {
namespace {

using engine::DependencyStatus;
using engine::EventAnalytics;
using engine::LogLevel;
using List = std::vector<std::string>;

// The synchronous wrappers report during Init in list order; the social report follows in a later frame
// and the event-analytics report only once its worker's completion has been brought to the main thread.
TEST_F(SdkWrapperTest, ReportsArriveInListOrderWithTheWorkerReportOnTheMainThread) {
    // Holding the check keeps the worker from finishing early; otherwise the Firebase report could
    // arrive in any of the ticks below and the order would depend on thread timing.
    EventAnalytics::Instance().HoldChecks(true);
    Start(Build({Facebook, Firebase, GameAnalytics, Mintegral, Singular}));
    // Facebook and Firebase come first in the list yet are missing here, because neither reports
    // from inside Start.
    EXPECT_EQ(Names(), (List{"GameAnalytics", "Mintegral", "Singular"}));

    runtime.Tick(0.02f);
    EXPECT_EQ(Names(), (List{"GameAnalytics", "Mintegral", "Singular", "Facebook"}));

    EventAnalytics::Instance().ReleaseChecks();
    EventAnalytics::Instance().WaitForChecks();  // the worker has posted; nothing reported yet
    EXPECT_EQ(reports.size(), 4u);
    runtime.Tick(0.02f);

    ASSERT_EQ(Names(), (List{"GameAnalytics", "Mintegral", "Singular", "Facebook", "Firebase"}));
    for (const Report& r : reports) EXPECT_EQ(r.thread, mainThread) << r.name;
}

TEST_F(SdkWrapperTest, AnalyticsSocialAttributionListReportsTheSocialSdkLast) {
    // Facebook stands between the other two in the list but still comes last, since Singular
    // reports within Start and Facebook needs a frame.
    Start(Build({GameAnalytics, Facebook, Singular}));
    runtime.Tick(0.02f);
    EXPECT_EQ(Names(), (List{"GameAnalytics", "Singular", "Facebook"}));
}

// Whatever the check's outcome, the user id is set and "Firebase" reported; only an available check
// keeps the default app, and any other status is logged by name.
TEST_F(SdkWrapperTest, EventAnalyticsReportsWhateverTheDependencyStatus) {
    for (DependencyStatus status : {DependencyStatus::Available, DependencyStatus::UnavailableUpdating}) {
        SCOPED_TRACE(std::string(engine::DependencyStatusName(status)));
        reports.clear();
        // Reset comes before the status is set, so that nothing left from the previous pass
        // decides the outcome of this one.
        EventAnalytics::Instance().Reset();
        EventAnalytics::Instance().SetDependencyStatus(status);
        engine::LogCapture log;
        // The list holds a single wrapper, so element 0 is the Firebase one and the static cast is
        // valid.
        auto* wrapper = static_cast<Sdk_Firebase*>(Build({Firebase})[0]);
        Start({wrapper});
        // Waiting for the worker and then ticking once makes the report certain to be there; a
        // tick alone could run before the worker had posted.
        EventAnalytics::Instance().WaitForChecks();
        runtime.Tick(0.02f);

        EXPECT_EQ(Names(), List{"Firebase"});
        EXPECT_EQ(EventAnalytics::Instance().UserId(), GuidTool::GetGuid());
        const bool available = status == DependencyStatus::Available;
        EXPECT_EQ(wrapper->app.has_value(), available);
        EXPECT_EQ(log.Contains(LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableUpdating"),
                  !available);
        // The next pass builds its own host, so this one is destroyed and the pointer to it
        // cleared first.
        engine::Object::Destroy(*sdks);
        sdks = nullptr;
    }
}

// A wrapper destroyed while its check runs never reports, and its check cannot post into a dead loop.
TEST_F(SdkWrapperTest, DestroyedEventAnalyticsWrapperCancelsItsCheck) {
    EventAnalytics::Instance().HoldChecks(true);
    Start(Build({Firebase}));
    engine::Object::Destroy(*sdks);
    sdks = nullptr;
    runtime.Tick(0.02f);
    // The count is already zero while the check is still held, so destroying the wrapper ends its
    // check without waiting for ReleaseChecks.
    EXPECT_EQ(EventAnalytics::Instance().UnjoinedChecks(), 0u);
    EventAnalytics::Instance().ReleaseChecks();
    // This tick would deliver a completion posted after the release; the empty report list shows
    // that there was none.
    runtime.Tick(0.02f);
    EXPECT_TRUE(reports.empty());
}

TEST_F(SdkWrapperTest, EachWrapperLogsItsStart) {
    struct Case {
        Wrapper wrapper;
        const char* info;  // nullptr: the wrapper logs nothing
    };
    const Case cases[] = {
        {Facebook, "Facebook初始化..."},
        {Firebase, "Firebase初始化..."},
        {GameAnalytics, "GameAnalytics初始化..."},
        {Mintegral, nullptr},
        {Singular, "Singular初始化..."},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        Start(Build({c.wrapper}));
        // The lines are taken before any tick, so messages logged by later callbacks do not count
        // as part of the start.
        const auto lines = log.Lines();
        if (c.info == nullptr) {
            EXPECT_TRUE(lines.empty()) << c.wrapper;
        } else {
            ASSERT_EQ(lines.size(), 1u) << c.info;
            EXPECT_EQ(lines[0].level, LogLevel::Info);
            EXPECT_EQ(lines[0].text, c.info);
        }
        engine::Object::Destroy(*sdks);
        sdks = nullptr;
        runtime.Tick(0.02f);
    }
}

TEST_F(SdkWrapperTest, ProductAnalyticsAndAdNetworkStartWithTheirIds) {
    Start(Build({GameAnalytics, Mintegral}));
    auto& analytics = engine::ProductAnalytics::Instance();
    EXPECT_TRUE(analytics.IsInitialized());
    ASSERT_EQ(analytics.Records().size(), 2u);
    // The second record carries the same GUID that the Firebase wrapper sets as its user id, which
    // ties the two services to one player.
    EXPECT_EQ(analytics.Records()[1].Text("id"), GuidTool::GetGuid());

    const auto& tracker = engine::RevenueTracker::Instance();
    ASSERT_EQ(tracker.Calls().CallNames(), List{"init"});
    EXPECT_EQ(tracker.Calls().Calls()[0].Text("appId"), "123456");
    EXPECT_EQ(tracker.Calls().Calls()[0].Text("appKey"), "0123456789abcdef0123456789abcdef");
}

// ---- the social wrapper -------------------------------------------------------------------------------

TEST_F(SdkWrapperTest, SocialStartActivatesTheAppOrLogsTheFailureAndReportsEitherWay) {
    for (bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds ? "succeeds" : "fails");
        engine::SocialSdk::Instance().Reset();
        engine::SocialSdk::Instance().SetInitSucceeds(succeeds);
        reports.clear();
        engine::LogCapture log;
        auto* wrapper = Build({Facebook})[0];
        Start({wrapper});
        // isInst is still false here because the SDK's answer arrives with the next frame, not
        // within Start.
        EXPECT_FALSE(wrapper->isInst);
        runtime.Tick(0.02f);

        EXPECT_EQ(Names(), List{"Facebook"});
        EXPECT_TRUE(wrapper->isInst);
        // A failed start must not activate the app, yet the wrapper still reports and sets isInst,
        // so whoever counts the reports is not left waiting for it.
        EXPECT_EQ(engine::SocialSdk::Instance().Calls().Count("activateApp"), succeeds ? 1u : 0u);
        EXPECT_EQ(log.Contains(LogLevel::Error, "Couldn't Initialized Facebook!"), !succeeds);
        engine::Object::Destroy(*sdks);
        sdks = nullptr;
    }
}

TEST_F(SdkWrapperTest, AlreadyStartedSocialSdkIsOnlyActivatedAndStillCounted) {
    engine::SocialSdk::Instance().SetAlreadyInitialized();
    engine::LogCapture log;
    Start(Build({Facebook}));

    // No tick is needed: with the SDK already running there is no answer to wait for, and the
    // report comes within Start.
    EXPECT_EQ(Names(), List{"Facebook"});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Facebook Activate App"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Facebook初始化..."));
    // The exact list also proves that no second init call was made.
    EXPECT_EQ(engine::SocialSdk::Instance().Calls().CallNames(), List{"activateApp"});
}

// The SDK's own screen freezes game time whether or not anything else paused the game.
TEST_F(SdkWrapperTest, SocialScreenFreezesAndResumesGameTime) {
    Start(Build({Facebook}));
    runtime.Tick(0.02f);
    auto& social = engine::SocialSdk::Instance();
    auto& time = runtime.time();

    social.SetGameShown(false);
    EXPECT_EQ(time.timeScale(), 0.0f);
    // The clock is read after the freeze, so the half-second tick below must add exactly nothing
    // and an exact comparison is right.
    const double before = time.time();
    runtime.Tick(0.5f);
    EXPECT_EQ(time.time(), before);

    social.SetGameShown(true);
    EXPECT_EQ(time.timeScale(), 1.0f);
    runtime.Tick(0.5f);
    EXPECT_GT(time.time(), before);
}

}  // namespace
}  // namespace orvo::testing
