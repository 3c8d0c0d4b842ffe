/*
 * Checks how links and revenue reports pass through process-wide singletons. A URL given to
 * DeepLink waits until the fixture's Runtime ticks, then arrives at the handler that Listen
 * installs, and it also shows up in the SDK's call log. Revenue calls need no tick: they are in
 * the log as soon as they return. Since the singletons outlive a test, the fixture resets them on
 * both sides of it.
 */
#include "engine/sdk/Attribution.h"

#include "engine/core/Runtime.h"
#include "engine/sdk/DeepLink.h"
#include "engine/sdk/RevenueTracker.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Attribution;
using engine::DeepLink;
using engine::LinkParams;
using Params = std::vector<std::pair<std::string, std::string>>;

class AttributionTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override { Fresh(); }
    // The reset after a test matters as much as the one before it: the handler from Listen
    // captures the fixture, which is destroyed right after TearDown.
    static void Fresh() {
        Attribution::Instance().Reset();
        DeepLink::Instance().Reset();
        engine::RevenueTracker::Instance().Reset();
    }
    void Listen() {
        sdk.SetLinkHandler([this](const LinkParams& p) { resolved.push_back(p.deeplink); });
    }

    engine::Runtime runtime;
    Attribution& sdk = Attribution::Instance();
    std::vector<std::string> resolved;
};

TEST(AttributionParseLink, SplitsTheQueryAndSurvivesOddLinks) {
    struct Case {
        std::string url;
        Params params;
    };
    // The third row shows the cutting rules: the query ends at '#', so x=9 is lost with the
    // fragment; the empty piece between the two '&' is skipped; and the first '=' does the
    // splitting, which leaves a with "1=2". The last row keeps an empty key and passes the bad
    // escape %zz through unchanged.
    const Case cases[] = {
        {"orvo://open", {}},
        {"orvo://open?drama=Velkane&ep=2", {{"drama", "Velkane"}, {"ep", "2"}}},
        {"orvo://open?a=1=2&&flag#frag&x=9", {{"a", "1=2"}, {"flag", ""}}},
        {"?", {}},
        {"", {}},
        {"x?=v&%zz", {{"", "v"}, {"%zz", ""}}},
    };
    for (const Case& c : cases) {
        const LinkParams p = Attribution::ParseLink(c.url, true);
        EXPECT_EQ(p.deeplink, c.url);
        EXPECT_TRUE(p.isDeferred);
        EXPECT_EQ(p.urlParameters, c.params) << c.url;
    }
}

// The launch link and later activated links reach the handler in a later frame, on the main thread.
TEST_F(AttributionTest, ResolvesTheLaunchLinkAndActivatedLinksInALaterFrame) {
    DeepLink::Instance().SetLaunchUrl("orvo://launch?c=1");
    Listen();
    sdk.Initialize({"key", "secret"});
    EXPECT_TRUE(resolved.empty());
    runtime.Tick(0.02f);
    EXPECT_EQ(resolved, std::vector<std::string>{"orvo://launch?c=1"});

    DeepLink::Instance().Activate("orvo://again");
    runtime.Tick(0.02f);
    EXPECT_EQ(resolved, (std::vector<std::string>{"orvo://launch?c=1", "orvo://again"}));
    EXPECT_EQ(sdk.Calls().Count("resolveLink"), 2u);
    EXPECT_EQ(sdk.Calls().Calls().back().Text("url"), "orvo://again");
}

TEST_F(AttributionTest, NothingResolvesWithoutALaunchLinkOrAfterReset) {
    Listen();
    sdk.Initialize({"key", "secret"});
    runtime.Tick(0.02f);
    EXPECT_TRUE(resolved.empty());

    // The activated link is still pending here, and Reset has to drop it. The second Listen gives
    // the check its meaning, because an empty result without a handler would prove nothing.
    DeepLink::Instance().Activate("orvo://late");
    sdk.Reset();
    Listen();
    runtime.Tick(0.02f);
    EXPECT_TRUE(resolved.empty());
}

TEST_F(AttributionTest, RevenueReportsAndTrackerRecordsKeepEveryField) {
    sdk.ReportAdRevenue({"IronSource", "USD", 0.25, "rewarded", "unity", "UnlockEp"});
    // Comparing the dumped text checks the member order as well as the values.
    EXPECT_EQ(sdk.Calls().Calls().back().fields.dump(),
              R"({"platform":"IronSource","currency":"USD","amount":0.25,"adUnit":"rewarded",)"
              R"("network":"unity","placement":"UnlockEp"})");

    auto& tracker = engine::RevenueTracker::Instance();
    tracker.Initialize("123456", "0123456789abcdef0123456789abcdef");
    tracker.Track({"Singular", "u-1", {{"revenue", 0.25}}});
    EXPECT_EQ(tracker.Calls().CallNames(), (std::vector<std::string>{"init", "track"}));
    EXPECT_EQ(tracker.Calls().Calls()[1].fields.dump(),
              R"({"attributionPlatform":"Singular","userId":"u-1","data":{"revenue":0.25}})");
}

}  // namespace
