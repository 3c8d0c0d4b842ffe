/*
 * Exercises an analytics singleton that works in two directions. Outgoing calls become records in
 * memory and, while a sink file is open, also JSON lines stamped by the injected clock. Incoming
 * remote values take two steps: SetRemoteValues stages a set and DeliverRemoteConfig sends it, and
 * readers and listeners see it on arrival, either within the call or when a job handed to the
 * main-thread poster runs. Parsing and time formatting are static and tested without the fixture.
 */
#include "engine/sdk/ProductAnalytics.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::ProductAnalytics;
using engine::json::Json;
using namespace std::chrono_literals;

// 2024-05-01T09:30:00Z
constexpr std::chrono::system_clock::time_point kStart{std::chrono::seconds(1714555800)};

class ProductAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        sdk.Reset();
        // The clock reads the fixture's now through this, so a test moves time by changing that
        // field.
        sdk.SetClock([this] { return now; });
        // Naming the file after the running test keeps tests from sharing a sink when they run at
        // the same time.
        sinkFile = std::filesystem::path(ORVO_TEST_BINARY_DIR) / "product_analytics_test" /
                   (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".jsonl");
        // The sink appends, so a file left by an aborted run would add its lines to this one.
        std::filesystem::remove(sinkFile);
    }
    void TearDown() override {
        sdk.Reset();
        std::filesystem::remove(sinkFile);
    }

    // Each line is parsed on its own, so a record that spanned two lines would not read back.
    std::vector<Json> ReadLines() const {
        std::vector<Json> lines;
        std::ifstream in(sinkFile);
        for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
        return lines;
    }

    ProductAnalytics& sdk = ProductAnalytics::Instance();
    std::chrono::system_clock::time_point now = kStart;
    std::filesystem::path sinkFile;
};

TEST_F(ProductAnalyticsTest, EveryCallIsRecordedWithItsFields) {
    sdk.Initialize();
    sdk.DesignEvent("Tutorial:Deco:02:Start");
    sdk.DesignEvent("Score", 2.5);
    sdk.ProgressionEvent(engine::ProgressionStatus::Start, "Tessaron", "3", "EpiodeContent");
    sdk.ProgressionEvent(engine::ProgressionStatus::Complete, "Tessaron");
    sdk.ResourceEvent(engine::ResourceFlowType::Source, "Star", 2, "Dialogue", "Episode003");
    sdk.AdEvent(engine::AdAction::RewardReceived, engine::AdType::RewardedVideo, "IronSource", "UnlockEp");
    sdk.SetCustomDimension02("RvChoiceON");

    EXPECT_TRUE(sdk.IsInitialized());
    const auto& r = sdk.Records();
    // Initialize leaves a record too, which makes eight for the eight calls and puts the first
    // event at index 1.
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[0].kind, engine::AnalyticsKind::Initialize);
    EXPECT_EQ(r[1].Text("eventId"), "Tutorial:Deco:02:Start");
    // A design event given no value lacks the member altogether, rather than holding a zero.
    EXPECT_FALSE(r[1].fields.contains("value"));
    EXPECT_DOUBLE_EQ(r[2].fields["value"].get<double>(), 2.5);
    EXPECT_EQ(r[3].Text("status"), "Start");
    EXPECT_EQ(r[3].fields["parts"], Json::parse(R"(["Tessaron","3","EpiodeContent"])"));
    EXPECT_EQ(r[4].Text("status"), "Complete");
    EXPECT_EQ(r[4].fields["parts"], Json::parse(R"(["Tessaron"])"));  // empty trailing parts are not sent
    EXPECT_EQ(r[5].Text("flow"), "Source");
    EXPECT_EQ(r[5].Text("currency"), "Star");
    EXPECT_DOUBLE_EQ(r[5].fields["amount"].get<double>(), 2.0);
    EXPECT_EQ(r[5].Text("itemType"), "Dialogue");
    EXPECT_EQ(r[5].Text("itemId"), "Episode003");
    EXPECT_EQ(r[6].Text("action"), "RewardReceived");
    EXPECT_EQ(r[6].Text("adType"), "RewardedVideo");
    EXPECT_EQ(r[6].Text("sdkName"), "IronSource");
    EXPECT_EQ(r[6].Text("placement"), "UnlockEp");
    EXPECT_EQ(r[7].fields["slot"], 2);
    EXPECT_EQ(sdk.CustomDimension02(), "RvChoiceON");
    EXPECT_EQ(sdk.DesignEventIds(), (std::vector<std::string>{"Tutorial:Deco:02:Start", "Score"}));
}

TEST_F(ProductAnalyticsTest, SinkGetsOneParsableLinePerCallWithTheInjectedTime) {
    sdk.DesignEvent("before the sink");  // kept in memory only
    ASSERT_TRUE(sdk.SetSinkFile(sinkFile));
    sdk.DesignEvent("Achievement:Tessaron:01Episode");
    // Moves the injected time to 09:30:01.250, which the next written line must show.
    now += 1250ms;
    sdk.ResourceEvent(engine::ResourceFlowType::Sink, "Gem", 20, "EpUnlock", "Tessaron_Ep09");
    // The byte 0xFF cannot occur in UTF-8, which JSON text has to be. It comes back as EF BF BD,
    // the encoding of U+FFFD, so one bad byte costs a character and not the whole line.
    sdk.DesignEvent("Text with a bad byte \xff here");
    sdk.CloseSink();
    sdk.DesignEvent("after the sink");

    auto lines = ReadLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], Json::parse(R"({"time":"2024-05-01T09:30:00.000Z","kind":"design",
                                        "eventId":"Achievement:Tessaron:01Episode"})"));
    EXPECT_EQ(lines[1]["time"], "2024-05-01T09:30:01.250Z");
    EXPECT_EQ(lines[1]["kind"], "resource");
    EXPECT_EQ(lines[1]["flow"], "Sink");
    EXPECT_EQ(lines[1]["amount"], 20.0);
    EXPECT_EQ(lines[1]["itemId"], "Tessaron_Ep09");
    EXPECT_EQ(lines[2]["eventId"], "Text with a bad byte \xEF\xBF\xBD here");
    // Memory holds all five events, while the file has the three logged between SetSinkFile and
    // CloseSink.
    EXPECT_EQ(sdk.Records().size(), 5u);
}

TEST_F(ProductAnalyticsTest, SinkAppendsAcrossRuns) {
    ASSERT_TRUE(sdk.SetSinkFile(sinkFile));
    sdk.DesignEvent("first run");
    // Reset stands in for the end of a run; opening the same path again must extend the file, not
    // truncate it.
    sdk.Reset();
    sdk.SetClock([this] { return now; });
    ASSERT_TRUE(sdk.SetSinkFile(sinkFile));
    sdk.DesignEvent("second run");
    sdk.CloseSink();
    auto lines = ReadLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["eventId"], "first run");
    EXPECT_EQ(lines[1]["eventId"], "second run");
}

TEST_F(ProductAnalyticsTest, AnUnopenableSinkIsReportedAndEventsStayInMemory) {
    std::filesystem::create_directories(sinkFile);  // a folder where the file should be
    engine::LogCapture capture;
    EXPECT_FALSE(sdk.SetSinkFile(sinkFile));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "analytics: cannot open"));
    sdk.DesignEvent("kept");
    EXPECT_EQ(sdk.DesignEventIds(), std::vector<std::string>{"kept"});
    std::filesystem::remove(sinkFile);
}

TEST_F(ProductAnalyticsTest, RemoteValuesReadDefaultsUntilDelivered) {
    sdk.SetRemoteValues({{"inter", "interOFF"}, {"CrossPromoteLevel", "-3"}});
    EXPECT_FALSE(sdk.RemoteConfigsReady());
    EXPECT_EQ(sdk.RemoteValue("inter", "interON"), "interON");  // set on the service, not arrived yet

    // With no poster installed, the delivery is complete when this call returns.
    sdk.DeliverRemoteConfig();
    EXPECT_TRUE(sdk.RemoteConfigsReady());
    EXPECT_EQ(sdk.RemoteValue("inter", "interON"), "interOFF");
    EXPECT_EQ(sdk.RemoteValue("CrossPromoteLevel", "15"), "-3");
    EXPECT_EQ(sdk.RemoteValue("RvChoice", "RvChoiceON"), "RvChoiceON");  // absent key
    EXPECT_EQ(sdk.RemoteValue("Inter", "x"), "x");                        // keys are case-sensitive

    // A later delivery replaces the whole set: a key it lacks reads its default again.
    sdk.SetRemoteValues({{"RvChoice", "RvChoiceOFF"}});
    sdk.DeliverRemoteConfig();
    EXPECT_EQ(sdk.RemoteValue("inter", "interON"), "interON");
    EXPECT_EQ(sdk.RemoteValue("RvChoice", "RvChoiceON"), "RvChoiceOFF");
    EXPECT_EQ(sdk.Records().back().fields["values"], Json::parse(R"({"RvChoice":"RvChoiceOFF"})"));
}

TEST_F(ProductAnalyticsTest, ListenersFireOncePerDeliveryWithTheNewValuesVisible) {
    std::vector<std::string> seen;
    // Reading the value inside the callback shows that the new set is in place before listeners
    // run. The second delivery is empty, so the same read then falls back to "EpUnlockOFF".
    auto id = sdk.AddRemoteConfigsListener([&] { seen.push_back(sdk.RemoteValue("EpUnlock", "EpUnlockOFF")); });
    int other = 0;
    sdk.AddRemoteConfigsListener([&] { ++other; });

    sdk.SetRemoteValues({{"EpUnlock", "EpUnlockOn"}});
    sdk.DeliverRemoteConfig();
    sdk.SetRemoteValues({});
    sdk.DeliverRemoteConfig();
    EXPECT_EQ(seen, (std::vector<std::string>{"EpUnlockOn", "EpUnlockOFF"}));
    EXPECT_EQ(other, 2);

    sdk.RemoveRemoteConfigsListener(id);
    sdk.DeliverRemoteConfig();
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(other, 3);
}

TEST_F(ProductAnalyticsTest, ListenersMayChangeTheListWhileTheEventRuns) {
    int selfRemoving = 0;
    int removedByOther = 0;
    int added = 0;
    ProductAnalytics::ListenerId self = 0;
    ProductAnalytics::ListenerId victim = 0;
    // Both ids are captured by reference because they are assigned after the lambda is built; the
    // victim's listener does not even exist yet. The callback goes on using its captures after
    // removing itself, so a running listener has to stay alive until it returns.
    self = sdk.AddRemoteConfigsListener([&] {
        ++selfRemoving;
        sdk.RemoveRemoteConfigsListener(self);
        sdk.RemoveRemoteConfigsListener(victim);
        sdk.AddRemoteConfigsListener([&] { ++added; });
    });
    victim = sdk.AddRemoteConfigsListener([&] { ++removedByOther; });

    sdk.DeliverRemoteConfig();
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(removedByOther, 0);  // removed before its turn
    EXPECT_EQ(added, 0);           // joined after this delivery started
    // The listener that does the adding is gone by now, so this pass reaches the one it added
    // before, once.
    sdk.DeliverRemoteConfig();
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(added, 1);
}

TEST_F(ProductAnalyticsTest, DeliveryWaitsForTheMainThread) {
    // The queue plays the main thread: a posted delivery takes effect when the test calls it.
    std::vector<std::function<void()>> queue;
    sdk.SetMainThreadPoster([&](std::function<void()> job) { queue.push_back(std::move(job)); });
    int fired = 0;
    sdk.AddRemoteConfigsListener([&] { ++fired; });

    sdk.SetRemoteValues({{"PayChoice", "PayChoiceOFF"}});
    sdk.DeliverRemoteConfig();
    sdk.SetRemoteValues({{"PayChoice", "changed later"}});  // the sent values are the ones that arrive
    EXPECT_FALSE(sdk.RemoteConfigsReady());
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(sdk.RemoteValue("PayChoice", "PayChoiceON"), "PayChoiceON");

    ASSERT_EQ(queue.size(), 1u);
    queue[0]();
    EXPECT_TRUE(sdk.RemoteConfigsReady());
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(sdk.RemoteValue("PayChoice", "PayChoiceON"), "PayChoiceOFF");
}

TEST_F(ProductAnalyticsTest, ResetDropsADeliveryStillOnItsWay) {
    std::vector<std::function<void()>> queue;
    sdk.SetMainThreadPoster([&](std::function<void()> job) { queue.push_back(std::move(job)); });
    sdk.SetRemoteValues({{"inter", "interOFF"}});
    sdk.DeliverRemoteConfig();
    // The job sits in the test's own queue, where Reset cannot remove it. It has to notice when it
    // runs that its delivery is out of date, and then change no values and leave no record.
    sdk.Reset();
    ASSERT_EQ(queue.size(), 1u);
    queue[0]();
    EXPECT_FALSE(sdk.RemoteConfigsReady());
    EXPECT_EQ(sdk.RemoteValue("inter", "interON"), "interON");
    EXPECT_TRUE(sdk.Records().empty());
}

TEST(ProductAnalyticsParse, RemoteAssignments) {
    using Pair = std::pair<std::string, std::string>;
    // The split is at the first '=', so "a=b=c" gives "b=c" as the value. An empty value is
    // accepted; an empty key or a missing '=' is not.
    EXPECT_EQ(ProductAnalytics::ParseRemoteAssignment("inter=interOFF"), Pair("inter", "interOFF"));
    EXPECT_EQ(ProductAnalytics::ParseRemoteAssignment("Key="), Pair("Key", ""));
    EXPECT_EQ(ProductAnalytics::ParseRemoteAssignment("a=b=c"), Pair("a", "b=c"));
    EXPECT_EQ(ProductAnalytics::ParseRemoteAssignment("=value"), std::nullopt);
    EXPECT_EQ(ProductAnalytics::ParseRemoteAssignment("novalue"), std::nullopt);
    EXPECT_EQ(ProductAnalytics::ParseRemoteAssignment(""), std::nullopt);
}

TEST_F(ProductAnalyticsTest, MemoryKeepsTheMostRecentRecords) {
    // Five events against a limit of three push out e0 and e1, the oldest, while TotalRecorded
    // still counts them.
    sdk.SetRecordLimit(3);
    for (int i = 0; i < 5; ++i) sdk.DesignEvent("e" + std::to_string(i));
    EXPECT_EQ(sdk.DesignEventIds(), (std::vector<std::string>{"e2", "e3", "e4"}));
    EXPECT_EQ(sdk.TotalRecorded(), 5u);
}

TEST(ProductAnalyticsTime, FormatsUtcToTheMillisecond) {
    EXPECT_EQ(ProductAnalytics::FormatTime(kStart), "2024-05-01T09:30:00.000Z");
    // 59999 ms is 59.999 s: the fraction is kept and nothing rounds up into the next minute.
    EXPECT_EQ(ProductAnalytics::FormatTime(kStart + 59999ms), "2024-05-01T09:30:59.999Z");
    EXPECT_EQ(ProductAnalytics::FormatTime(std::chrono::system_clock::time_point{}), "1970-01-01T00:00:00.000Z");
}

}  // namespace
