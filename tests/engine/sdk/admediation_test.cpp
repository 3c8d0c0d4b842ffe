// The ad-mediation and second-network simulations: event orders, real-time shows, fill scripts.
#include "engine/sdk/AdMediation.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/device/Device.h"
#include "engine/sdk/AdSimulationSettings.h"
#include "engine/sdk/SecondAdNetwork.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::AdFormat;
using engine::AdMediation;
using engine::ShowOutcome;

// The mediation object, the second network and the device are reached through static instances, so
// what one test sets would reach the next. The fixture therefore resets them around each test and
// turns the callbacks into one list of strings, which lets a test compare the exact order of
// events with a single equality.
class AdMediationTest : public ::testing::Test {
protected:
    // The reset comes first, so the handlers below are installed on a fresh state. Each handler
    // captures this and appends to events. A test that needs the payload of a callback, such as an
    // error code or a revenue, puts its own handler over the one set here.
    AdMediationTest() {
        sdk.Reset();
        AdMediation::SetFillAll(true);
        engine::SecondAdNetwork::Instance().Reset();
        sdk.rewardedVideo.available = [this] { events.push_back("available"); };
        sdk.rewardedVideo.unavailable = [this] { events.push_back("unavailable"); };
        sdk.rewardedVideo.opened = [this] { events.push_back("opened"); };
        sdk.rewardedVideo.rewarded = [this](const std::string& p) { events.push_back("rewarded " + p); };
        sdk.rewardedVideo.closed = [this] { events.push_back("closed"); };
        sdk.rewardedVideo.showFailed = [this](const engine::AdError&) { events.push_back("showFailed"); };
        sdk.rewardedVideo.clicked = [this](const std::string&) { events.push_back("clicked"); };
        sdk.interstitial.ready = [this] { events.push_back("ready"); };
        sdk.interstitial.loadFailed = [this](const engine::AdError&) { events.push_back("loadFailed"); };
        sdk.interstitial.opened = [this] { events.push_back("opened"); };
        sdk.interstitial.showSucceeded = [this] { events.push_back("showSucceeded"); };
        sdk.interstitial.closed = [this] { events.push_back("closed"); };
        sdk.impressionDataReady = [this](const engine::ImpressionData*) { events.push_back("impression"); };
    }
    // The body runs before the members are destroyed, so the runtime and the events list still
    // exist while the shared instances are reset. The device is reset here because some tests
    // change its reachability.
    ~AdMediationTest() override {
        sdk.Reset();
        AdMediation::SetFillAll(true);
        engine::Device::Instance().Reset();
        engine::SecondAdNetwork::Instance().Reset();
    }
    // Simulated time moves through these ticks. At the default step, 60 frames are 6 s, enough to
    // finish a show of the usual 5 s.
    void Frames(int count, float seconds = 0.1f) {
        for (int i = 0; i < count; ++i) runtime.Tick(seconds);
    }
    // One frame is enough for the load as long as no load time has been set. Clearing the list
    // drops the "available" event, so a test's expectations start with the show itself.
    void LoadedVideo() {
        sdk.LoadRewardedVideo();
        Frames(1);
        events.clear();
    }

    engine::Runtime runtime;
    AdMediation& sdk = AdMediation::Instance();
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

// The name becomes part of the test's name, so it must consist of letters, digits and underscores.
// The expected list is compared as a whole: a missing, extra or misplaced event fails the case.
struct OrderCase {
    const char* name;
    engine::ShowScript script;
    Events expected;
};

class AdMediationOrder : public AdMediationTest, public ::testing::WithParamInterface<OrderCase> {};

// The empty list right after the call matters to callers: a handler can't run before the code that
// asked for the show has gone on. The events come from the ticks that follow.
TEST_P(AdMediationOrder, ARewardedVideoRaisesItsEventsInOrder) {
    LoadedVideo();
    sdk.ScriptShow(AdFormat::RewardedVideo, GetParam().script);
    sdk.ShowRewardedVideo("unit");
    EXPECT_TRUE(events.empty()) << "nothing is raised inside the call";
    Frames(60);
    EXPECT_EQ(events, GetParam().expected);
}

// The second script value, set in RewardAfterClose alone, goes with the "clicked" in that case's
// list. The same case puts the reward behind "closed", so a listener must not treat closing as
// proof that no reward will come. A failed show raises neither "opened" nor "closed".
INSTANTIATE_TEST_SUITE_P(
    Table, AdMediationOrder,
    ::testing::Values(
        OrderCase{"Complete", {ShowOutcome::Complete}, {"opened", "impression", "rewarded unit", "closed"}},
        OrderCase{"RewardAfterClose",
                  {ShowOutcome::RewardAfterClose, true},
                  {"opened", "impression", "clicked", "closed", "rewarded unit"}},
        OrderCase{"NoReward", {ShowOutcome::NoReward}, {"opened", "impression", "closed"}},
        OrderCase{"FailToShow", {ShowOutcome::FailToShow}, {"showFailed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdMediationTest, AShowLastsItsSecondsOfRealTimeWhateverTheTimeScale) {
    LoadedVideo();
    sdk.SetShowSeconds(3);
    // With a scale of 0 the scaled game time stands still, so the countdown below can come down
    // from 3 only through unscaled tick time.
    runtime.time().SetTimeScale(0);
    sdk.ShowRewardedVideo("unit");
    ASSERT_TRUE(sdk.CurrentShow());
    EXPECT_EQ(sdk.CurrentShow()->placement, "unit");
    EXPECT_DOUBLE_EQ(sdk.CurrentShow()->secondsLeft, 3.0);
    Frames(1, 1.0f);
    EXPECT_NEAR(sdk.CurrentShow()->secondsLeft, 2.0, 1e-6);
    Frames(1, 1.0f);
    EXPECT_EQ(events.back(), "impression");
    // The third second brings the countdown to 0. The current show is then empty, which is why
    // secondsLeft is not read again.
    Frames(1, 1.0f);
    EXPECT_FALSE(sdk.CurrentShow());
    EXPECT_EQ(events.back(), "closed");
}

TEST_F(AdMediationTest, ShowsWithoutAnAdOrOverAnotherAdFail) {
    sdk.ShowRewardedVideo("unit");
    Frames(1);
    EXPECT_EQ(events, (Events{"showFailed"}));
    LoadedVideo();
    sdk.LoadInterstitial();
    Frames(1);
    // Both shows are requested before a tick, so the second is refused although the first hasn't
    // raised "opened" yet. The fixture records no interstitial show failure, so the refusal is
    // seen in the single "opened" and in the interstitial still being ready.
    sdk.ShowRewardedVideo("unit");
    sdk.ShowInterstitial("other");
    Frames(1);
    EXPECT_EQ(events, (Events{"ready", "opened", "impression"}));
    EXPECT_TRUE(sdk.IsInterstitialReady()) << "the refused interstitial stays loaded";
}

TEST_F(AdMediationTest, FillScriptsDecideLoads) {
    // The scripted failure is used up by one load: the first request fails and the second,
    // otherwise the same, is filled.
    sdk.FailNextLoads(AdFormat::Interstitial, 1);
    sdk.LoadInterstitial();
    Frames(1);
    sdk.LoadInterstitial();
    Frames(1);
    EXPECT_EQ(events, (Events{"loadFailed", "ready"}));

    events.clear();
    AdMediation::SetFillAll(false);
    sdk.LoadRewardedVideo();
    Frames(1);
    EXPECT_EQ(events, (Events{"unavailable"}));
    EXPECT_FALSE(sdk.IsRewardedVideoAvailable());
}

TEST_F(AdMediationTest, ABannerHiddenBeforeItLoadsStaysHidden) {
    sdk.LoadBanner(engine::BannerSize::Smart, "banner-unit");
    // The hide arrives while the load is still pending. It has to be remembered, since the load
    // completing one frame later would otherwise bring the banner up. Displaying and destroying
    // take effect without a tick.
    sdk.HideBanner();
    Frames(1);
    EXPECT_TRUE(sdk.Banner().loaded);
    EXPECT_FALSE(sdk.Banner().visible);
    sdk.DisplayBanner();
    EXPECT_TRUE(sdk.Banner().visible);
    sdk.DestroyBanner();
    EXPECT_FALSE(sdk.Banner().exists);
}

TEST_F(AdMediationTest, ResetDropsWaitingEvents) {
    sdk.LoadInterstitial();
    // The reset falls between the request and the frame that would have delivered "ready". Two
    // frames are run so that a late event would still be caught.
    sdk.Reset();
    Frames(2);
    EXPECT_TRUE(events.empty());
}

// ---- a service that behaves like one in a player's run ------------------------------------------------

TEST_F(AdMediationTest, StartedWithTheRewardedUnitItLoadsAheadAndLoadsTheNextWhileOneShows) {
    sdk.SetInitSeconds(1.0);
    sdk.SetLoadSeconds(2.0);
    sdk.Init("0a1b2c3d4", {AdFormat::RewardedVideo, AdFormat::Interstitial});
    Frames(25);  // 2.5 s: started at 1 s, the first video still loading
    EXPECT_TRUE(sdk.IsStarted());
    EXPECT_FALSE(sdk.IsRewardedVideoAvailable());
    // 25 and 6 frames make 3.1 s, just past the 3 s at which the first video is due: 1 s to start
    // plus 2 s to load.
    Frames(6);
    EXPECT_TRUE(sdk.IsRewardedVideoAvailable()) << "one video loaded 2 s after the start, unasked";
    EXPECT_EQ(sdk.Calls().Count("loadRewardedVideo"), 0u) << "loading ahead is the SDK's own doing";
    EXPECT_FALSE(sdk.IsInterstitialReady()) << "interstitials load only when asked";

    events.clear();
    sdk.ShowRewardedVideo("unit");
    Frames(21);  // 2.1 s into the 5 s show
    EXPECT_TRUE(sdk.IsRewardedVideoAvailable()) << "the next one loaded while this one plays";
    // 21 and 30 frames make 5.1 s, so the 5 s show has ended. The "available" in the middle of the
    // list is the next video, loaded during the show, and it is what lets the second show play
    // without a load request.
    Frames(30);
    EXPECT_EQ(events, (Events{"opened", "impression", "available", "rewarded unit", "closed"}));
    events.clear();
    sdk.ShowRewardedVideo("unit");
    Frames(1);
    EXPECT_EQ(events, (Events{"opened", "impression"})) << "a show right after a show plays";
}

TEST_F(AdMediationTest, FillIsARateDrawnFromASeededSource) {
    struct Case {
        double rate;
        int minFilled, maxFilled;  // of 200 loads
    };
    // The middle rates allow 20 loads either way: 0.25 of 200 is 50, so 30 to 70 pass. The
    // standard deviation there is about 6, so the band is more than three times as wide on each
    // side. Rates 0 and 1 leave no room for chance and must match exactly.
    for (const Case& c : {Case{0.0, 0, 0}, Case{0.25, 30, 70}, Case{0.75, 130, 170}, Case{1.0, 200, 200}}) {
        SCOPED_TRACE(c.rate);
        std::vector<bool> runs[2];
        for (std::vector<bool>& run : runs) {
            AdMediation::SetFillRate(c.rate);
            // Seeding again before each run makes both start from the same draw. Without it the
            // second run would go on in the sequence and the comparison of the two would mean
            // nothing.
            AdMediation::SetRandomSeed(42);
            for (int i = 0; i < 200; ++i) {
                events.clear();
                sdk.LoadInterstitial();
                Frames(1);
                run.push_back(events == Events{"ready"});
                // A filled ad is shown to its end so that the next round begins with nothing
                // loaded. The events of that show are cleared at the top of the loop, before the
                // next result is read.
                if (sdk.IsInterstitialReady()) {
                    sdk.ShowInterstitial("unit");
                    Frames(60);
                }
            }
        }
        const int filled = static_cast<int>(std::count(runs[0].begin(), runs[0].end(), true));
        EXPECT_GE(filled, c.minFilled);
        EXPECT_LE(filled, c.maxFilled);
        EXPECT_EQ(runs[0], runs[1]) << "the same seed fills the same loads";
    }
    // Rates outside 0 to 1 are clamped to the nearer end: 7 reads back as 1 and -1 as 0.
    AdMediation::SetFillRate(7);
    EXPECT_EQ(AdMediation::FillRate(), 1.0);
    AdMediation::SetFillRate(-1);
    EXPECT_EQ(AdMediation::FillRate(), 0.0);
}

TEST_F(AdMediationTest, LoadTimesAreDrawnFromTheirRange) {
    sdk.SetLoadSeconds(engine::SecondsRange{1.0, 3.0});
    AdMediation::SetRandomSeed(7);
    std::set<int> frames;
    for (int i = 0; i < 20; ++i) {
        events.clear();
        sdk.LoadInterstitial();
        int waited = 0;
        // The wait is counted in frames of 0.1 s, so 1 to 3 s is 10 to 30 frames, with one more
        // allowed for the frame that delivers the event. The cap of 100 ends the loop if no event
        // comes, and the upper bound below then fails.
        while (events.empty() && waited < 100) {
            Frames(1);
            ++waited;
        }
        EXPECT_GE(waited, 10);
        EXPECT_LE(waited, 31);
        frames.insert(waited);
        sdk.ShowInterstitial("unit");
        Frames(60);
    }
    // A fixed load time would put one or two values in the set; more than three distinct waits
    // show that the time is drawn anew.
    EXPECT_GT(frames.size(), 3u) << "the times vary";
}

TEST_F(AdMediationTest, OfflineOrWithoutKeysNothingIsServedAndTheErrorSaysWhy) {
    std::vector<int> codes;
    sdk.interstitial.loadFailed = [&](const engine::AdError& e) { codes.push_back(e.code); };
    sdk.rewardedVideo.showFailed = [&](const engine::AdError& e) { codes.push_back(e.code); };
    sdk.bannerEvents.loadFailed = [&](const engine::AdError& e) { codes.push_back(e.code); };

    engine::Device::Instance().SetReachability(engine::NetworkReachability::NotReachable);
    sdk.LoadInterstitial();
    Frames(1);
    // The connection is restored before the video is loaded, so the two requests with an empty key
    // fail for the key and not for the network.
    engine::Device::Instance().SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    LoadedVideo();
    sdk.ShowRewardedVideo("");  // no ad unit key
    sdk.LoadBanner(engine::BannerSize::Smart, "");
    Frames(1);
    // The order is that of the requests: 606 from the interstitial loaded offline, then 524 from
    // the rewarded show and 524 from the banner, both with an empty unit key.
    EXPECT_EQ(codes, (std::vector<int>{606, 524, 524}));
    EXPECT_TRUE(sdk.IsRewardedVideoAvailable()) << "a refused show keeps the loaded video";

    codes.clear();
    // The capture has to exist before Init so that it sees the error logged there.
    engine::LogCapture log;
    sdk.Init("", {AdFormat::RewardedVideo});
    Frames(2);
    EXPECT_TRUE(sdk.IsStarted()) << "the game still starts";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "without an app key"), 1u);
    sdk.LoadInterstitial();
    Frames(1);
    EXPECT_EQ(codes, (std::vector<int>{508}));

    engine::SecondAdNetwork& network = engine::SecondAdNetwork::Instance();
    std::vector<int> viewCodes;
    // Each round has one cause of failure: the empty unit is loaded while connected and gives 1,
    // the named unit is loaded while offline and gives 2.
    for (const char* unit : {"", "sim-pub-0000000000000000/0000000001"}) {
        auto view = network.CreateView(unit, engine::AdSize::MediumRectangle, engine::AdPosition::Bottom);
        view->onAdLoadFailed = [&](const engine::LoadAdError& e) { viewCodes.push_back(e.code); };
        engine::Device::Instance().SetReachability(*unit ? engine::NetworkReachability::NotReachable
                                                         : engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        view->LoadAd();
        Frames(1);
    }
    EXPECT_EQ(viewCodes, (std::vector<int>{1, 2}));
}

TEST_F(AdMediationTest, TheSecondNetworkConfiguredTakesItsLoadTimeAndDrawsItsPaidValue) {
    engine::AdSimulationSettings settings;
    // Equal ends make the drawn time exactly 2 s. 19 frames are 1.9 s, too early, and 22 frames
    // are 2.2 s, past it.
    settings.loadSeconds = {2.0, 2.0};
    engine::SecondAdNetwork& network = engine::SecondAdNetwork::Instance();
    network.Configure(settings);
    auto view = network.CreateView("sim-pub-0000000000000000/0000000001", engine::AdSize::MediumRectangle,
                                   engine::AdPosition::Bottom);
    std::vector<std::int64_t> paid;
    view->onAdPaid = [&](const engine::AdValue& value) { paid.push_back(value.valueMicros); };
    view->LoadAd();
    Frames(19);
    EXPECT_FALSE(view->IsLoaded()) << "loaded before its load time";
    Frames(3);
    EXPECT_TRUE(view->IsLoaded());
    // The paid value arrives once by the time the view has loaded, with no separate show call. It
    // is in millionths of the revenue unit, so a revenue of 0.01 would be 10000.
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_GE(paid[0], static_cast<std::int64_t>(settings.mediumRectangleRevenue.min * 1e6));
    EXPECT_LE(paid[0], static_cast<std::int64_t>(settings.mediumRectangleRevenue.max * 1e6));
}

TEST_F(AdMediationTest, ImpressionRevenueVariesByFormat) {
    engine::AdSimulationSettings settings;
    // With no start or load delay, a single frame after each request is enough for it to complete.
    settings.initSeconds = 0;
    settings.loadSeconds = {0, 0};
    sdk.Configure(settings);
    std::map<std::string, std::vector<double>> revenue;
    // Replaces the fixture's handler and sorts the revenues by the ad unit named in the data, so
    // the three formats can share one loop. The banner needs no show call: its impression comes
    // with the load.
    sdk.impressionDataReady = [&](const engine::ImpressionData* data) { revenue[data->adUnit].push_back(*data->revenue); };
    for (int i = 0; i < 5; ++i) {
        LoadedVideo();
        sdk.ShowRewardedVideo("unit");
        Frames(60);
        sdk.LoadInterstitial();
        Frames(1);
        sdk.ShowInterstitial("unit");
        Frames(60);
        sdk.LoadBanner(engine::BannerSize::Smart, "unit");
        Frames(1);
    }
    const auto within = [](const std::vector<double>& values, engine::SecondsRange range) {
        return std::all_of(values.begin(), values.end(), [&](double v) { return v >= range.min && v <= range.max; });
    };
    ASSERT_EQ(revenue["rewarded_video"].size(), 5u);
    EXPECT_TRUE(within(revenue["rewarded_video"], settings.rewardedRevenue));
    EXPECT_TRUE(within(revenue["interstitial"], settings.interstitialRevenue));
    EXPECT_TRUE(within(revenue["banner"], settings.bannerRevenue));
    // Two draws that differ show that the revenue is not one constant that merely lies inside the
    // range.
    EXPECT_NE(revenue["rewarded_video"][0], revenue["rewarded_video"][1]);
}

TEST_F(AdMediationTest, TheCallLogIsBoundedAndTheSinkKeepsCallsAndEvents) {
    const auto file = std::filesystem::path(ORVO_TEST_BINARY_DIR) / "admediation_sink" / "ads.jsonl";
    // Lines left by an earlier run must not be counted. Removing a file that doesn't exist just
    // returns false.
    std::filesystem::remove(file);
    ASSERT_TRUE(sdk.Calls().SetSinkFile(file));
    sdk.Calls().SetLimit(10);
    for (int i = 0; i < 25; ++i) sdk.ValidateIntegration();
    LoadedVideo();
    sdk.ShowRewardedVideo("unit");
    Frames(60);
    EXPECT_EQ(sdk.Calls().Calls().size(), 10u);
    // 25 validations, one load and one show make 27 calls. The total goes on counting after the
    // limit of 10 has pushed older entries out of memory.
    EXPECT_EQ(sdk.Calls().TotalRecorded(), 27u);
    EXPECT_EQ(sdk.Calls().Calls().back().call, "showRewardedVideo");
    // The sink is closed before the file is read back, so that its lines have been written out.
    // The limit is put back because the log belongs to the shared instance.
    sdk.Calls().CloseSink();
    sdk.Calls().SetLimit(engine::SdkCallLog::kDefaultLimit);

    std::ifstream in(file);
    std::vector<std::string> kinds;
    for (std::string line; std::getline(in, line);) {
        const auto json = engine::json::Json::parse(line);
        kinds.push_back(json.contains("call") ? "call " + json["call"].get<std::string>()
                                              : "event " + json["event"].get<std::string>());
        if (json.value("event", "") == "impression") EXPECT_DOUBLE_EQ(json["revenue"].get<double>(), 0.01);
    }
    // The file holds all 27 calls, beyond the limit in memory, plus five events: available,
    // opened, impression, rewarded and closed. Clearing the fixture's list in LoadedVideo doesn't
    // affect the file, so "available" is there too.
    ASSERT_EQ(kinds.size(), 25u + 2u + 5u);
    EXPECT_EQ(std::vector<std::string>(kinds.end() - 6, kinds.end()),
              (std::vector<std::string>{"event rewardedVideo.available", "call showRewardedVideo",
                                        "event rewardedVideo.opened", "event impression",
                                        "event rewardedVideo.rewarded", "event rewardedVideo.closed"}));
}

TEST(AdSimulationSettingsTest, ReadsItsFileAndNamesWhatIsWrong) {
    const engine::ResourceFile file(".", "sdk-simulation.json");
    // The JSON comes from the given text; the resource file supplies the name that the error
    // message must carry.
    const auto parse = [&](const char* text) {
        return engine::AdSimulationSettings::FromResource(engine::json::Json::parse(text), file);
    };
    const engine::AdSimulationSettings read =
        parse(R"({"initSeconds": 2, "loadSeconds": {"min": 0.5, "max": 1}, "revenue": {"banner": {"min": 0, "max": 0.1}}})");
    EXPECT_EQ(read.initSeconds, 2.0);
    EXPECT_EQ(read.loadSeconds.max, 1.0);
    EXPECT_EQ(read.bannerRevenue.max, 0.1);
    EXPECT_EQ(read.showSeconds, engine::AdSimulationSettings{}.showSeconds) << "a missing member keeps its default";
    // The bad inputs are, in order: a top level that isn't an object, text in place of a number, a
    // negative time, a range whose min is above its max, and a number in place of a range.
    for (const char* bad : {R"([])", R"({"initSeconds": "soon"})", R"({"initSeconds": -1})",
                            R"({"loadSeconds": {"min": 3, "max": 1}})", R"({"revenue": {"interstitial": 5}})"}) {
        EXPECT_THROW(parse(bad), engine::ContentError) << bad;
    }
    // The loop above has already shown that this text throws, so here just the message is
    // examined: it must name both the file and the member.
    try {
        parse(R"({"loadSeconds": {"min": 3, "max": 1}})");
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("sdk-simulation.json"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("loadSeconds"), std::string::npos);
    }
}

TEST_F(AdMediationTest, ADestroyedViewRaisesNothing) {
    engine::SecondAdNetwork& network = engine::SecondAdNetwork::Instance();
    auto view = network.CreateView("unit", engine::AdSize::MediumRectangle, engine::AdPosition::Bottom);
    int loaded = 0;
    view->onAdLoaded = [&] { ++loaded; };
    view->LoadAd();
    // The view is destroyed while its load is still pending, so the next frame would be the one to
    // raise the event. The network's list is checked once the test has let go of its own pointer.
    view->Destroy();
    Frames(1);
    EXPECT_EQ(loaded, 0);
    view.reset();
    EXPECT_TRUE(network.Views().empty());
}

}  // namespace
