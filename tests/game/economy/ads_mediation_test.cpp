// The mediation wrapper's start-up and event orders, the revenue reports, and the medium-rectangle
// wrapper.
#include "AdsFixture.h"

#include "engine/core/Log.h"
#include "game/economy/ads/AdMobSdk.h"
#include "game/economy/ads/IronSource_SDK.h"

#include <algorithm>

namespace {

using ads_test::AdsFixture;
using engine::AdFormat;
using engine::ShowOutcome;
using orvo::AdsSdk;
using orvo::IronSource_SDK;

// The cast gives null when the facade holds another SDK type, and the result is dereferenced at
// once, so call this only after the facade has set up its mediation wrapper.
IronSource_SDK& Wrapper(AdsSdk& ads) { return *dynamic_cast<IronSource_SDK*>(ads.adsSdk.Get()); }

// No frame is run between Init and the checks, so the privacy flags, the consent request, init and
// the monitor start must all happen inside the Init call itself.
TEST_F(AdsFixture, StartUpSetsPrivacyBeforeConsentAndInit) {
    AdsSdk::AD().Init([] {});
    const std::vector<std::string> calls = mediation().Calls().CallNames();
    // Stops the test here when fewer than three calls were recorded, since the iterator range and
    // the index 2 below would run past the end.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3),
              (std::vector<std::string>{"setMetaData", "setMetaData", "init"}));
    // The call list above shows only that two flags were set before init. Their keys and values
    // are compared here, in whichever order they were sent.
    EXPECT_EQ(mediation().MetaData(),
              (std::map<std::string, std::string>{{"do_not_sell", "false"}, {"is_child_directed", "false"}}));
    EXPECT_EQ(engine::ConsentPlugin::Instance().Calls(), 1);
    // Index 2 is the init call, after the two setMetaData entries checked above.
    const engine::SdkCall& init = mediation().Calls().Calls()[2];
    EXPECT_EQ(init.Text("appKey"), "0a1b2c3d4");
    EXPECT_EQ(init.fields["adUnits"], (engine::json::Json{"rewarded_video", "interstitial", "banner"}));
    // Revenue and the ad-quality monitor start right after, before the SDK is ready.
    EXPECT_EQ(mediation().Calls().Count("initAdQuality"), 1u);
    EXPECT_TRUE(mediation().impressionDataReady);
}

TEST_F(AdsFixture, ConsentGivenLaterSetsTheSdkConsent) {
    engine::ConsentPlugin::Instance().SetOutcome(engine::ConsentOutcome::Given);
    AdsSdk::AD().Init([] {});
    EXPECT_FALSE(mediation().Consent().has_value()) << "the outcome is not awaited";
    // The consent outcome arrives within these frames. Init did not wait for it, so the SDK was
    // already initialised while consent was still empty.
    Frames(2);
    // Comparing the optional with true also fails when it is still empty, so this covers both that
    // consent was set and that it was given.
    EXPECT_EQ(mediation().Consent(), true);
}

TEST_F(AdsFixture, TheStartUpCallbackRunsBeforeAnyHandlerAndTheFirstInterstitialLoad) {
    // Both start values are the opposite of what is expected, so a callback that never runs fails
    // the test instead of passing it.
    bool handlersAtCallback = true;
    std::size_t loadsAtCallback = 99;
    AdsSdk::AD().Init([&] {
        handlersAtCallback = static_cast<bool>(mediation().interstitial.ready) ||
                             static_cast<bool>(mediation().rewardedVideo.rewarded) ||
                             static_cast<bool>(mediation().bannerEvents.loaded);
        // Taken inside the callback. Zero here and one after the two frames puts the first load
        // after the callback.
        loadsAtCallback = mediation().Calls().Count("loadInterstitial");
    });
    Frames(2);
    EXPECT_FALSE(handlersAtCallback);
    EXPECT_EQ(loadsAtCallback, 0u);
    EXPECT_EQ(mediation().Calls().Count("loadInterstitial"), 1u);
    EXPECT_EQ(mediation().Calls().Count("validateIntegration"), 1u);
    EXPECT_TRUE(mediation().IsInterstitialReady());
}

TEST_F(AdsFixture, InterstitialLoadFailuresAreRetriedThreeTimesInARow) {
    // More failures than one round can use up: the first load and three retries take four of the
    // ten, so the round ends by its own limit and not because a load filled.
    mediation().FailNextLoads(AdFormat::Interstitial, 10);
    AdsSdk& ads = ReadyFacade();
    Frames(10);
    EXPECT_EQ(mediation().Calls().Count("loadInterstitial"), 4u) << "the first load and three retries";
    // The counter is back at zero once the round gives up, so the next round has its full three
    // retries again.
    EXPECT_EQ(Wrapper(ads).interstitialLoadFailedCount, 0);

    // A readiness check starts the next round; a fill in between resets the count.
    mediation().FailNextLoads(AdFormat::Interstitial, 2);
    runtime.Tick(100);
    // No interstitial is ready at this point, so the request shows nothing and instead starts
    // loading again. The callback may be null.
    ads.ShowInterstitial("Ad Break", nullptr);
    Frames(10);
    EXPECT_EQ(mediation().Calls().Count("loadInterstitial"), 7u);
    EXPECT_EQ(Wrapper(ads).interstitialLoadFailedCount, 0);
    EXPECT_TRUE(mediation().IsInterstitialReady());
}

TEST_F(AdsFixture, ARewardAfterTheCloseResumesFirstThenPays) {
    AdsSdk& ads = ReadyFacade();
    // Loads a video directly and gives it two frames to fill, so the request below is sure to find
    // one.
    mediation().LoadRewardedVideo();
    Frames(2);
    mediation().ScriptShow(AdFormat::RewardedVideo, {ShowOutcome::RewardAfterClose});
    // No real time scale is negative, so reading 1 afterwards proves both that the reward callback
    // ran and that the game had already resumed by then.
    float scaleAtReward = -1;
    ads.ShowRewardedAd("UnlockEp", [&] { scaleAtReward = runtime.time().timeScale(); });
    Frames(60);
    EXPECT_EQ(scaleAtReward, 1.0f);
    // The whole list is compared, so an extra event, such as a failed show or a second reward,
    // would also fail here.
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"Request RewardedVideo ironSource UnlockEp",
                                                    "Show RewardedVideo ironSource UnlockEp",
                                                    "RewardReceived RewardedVideo ironSource UnlockEp"}));
}

TEST_F(AdsFixture, AFailedShowResumesReloadsAndDropsTheCallback) {
    AdsSdk& ads = ReadyFacade();
    mediation().LoadRewardedVideo();
    Frames(2);
    mediation().ScriptShow(AdFormat::RewardedVideo, {ShowOutcome::FailToShow});
    // Loads made so far by the wrapper and by this test are counted first, so only the reload
    // caused by the failure is measured.
    const std::size_t loadsBefore = mediation().Calls().Count("loadRewardedVideo");
    int callbacks = 0;
    ads.ShowRewardedAd("NeedGems", [&] { ++callbacks; });
    // No frame has passed since the request: the game is paused as part of asking for the ad,
    // before the network reports that it could not show it.
    EXPECT_EQ(runtime.time().timeScale(), 0.0f);
    Frames(2);
    EXPECT_EQ(callbacks, 0);
    // Two frames are far shorter than a video, so the resume must come from the failure event and
    // not from a close.
    EXPECT_EQ(runtime.time().timeScale(), 1.0f);
    EXPECT_FALSE(orvo::GameSettingsTool::pauseStatus[orvo::PauseCaller::AD]);
    EXPECT_EQ(mediation().Calls().Count("loadRewardedVideo"), loadsBefore + 1);
    EXPECT_EQ(AdEvents().back(), "FailedShow RewardedVideo ironSource NeedGems");
}

TEST_F(AdsFixture, AClosedVideoWithoutRewardOnlyResumes) {
    AdsSdk& ads = ReadyFacade();
    mediation().LoadRewardedVideo();
    Frames(2);
    mediation().ScriptShow(AdFormat::RewardedVideo, {ShowOutcome::NoReward});
    int callbacks = 0;
    ads.ShowRewardedAd("Cat_Gem", [&] { ++callbacks; });
    // Long enough for the 5 s video to play to its end and close.
    Frames(60);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(runtime.time().timeScale(), 1.0f);
}

// Mended: a request made while an ad shows used to replace the stored record, so the showing ad's reward
// paid the new caller and its noted sounds were lost.
TEST_F(AdsFixture, ARequestWhileAnAdShowsKeepsTheShowingRecord) {
    AdsSdk& ads = ReadyFacade();
    // A sound that is playing when the ad starts. It must be playing again after the ad, which
    // needs the first request's note of it to survive the second request.
    auto music = std::make_unique<engine::AudioSource>();
    music->Play();
    mediation().LoadRewardedVideo();
    Frames(2);
    int first = 0;
    int second = 0;
    ads.ShowRewardedAd("DialogueRV", [&] { ++first; });
    // Ten frames into a video that takes about fifty, so the first ad is still on screen when the
    // second request comes.
    Frames(10);

    engine::LogCapture log;
    ads.ShowRewardedAd("Bubble Button", [&] { ++second; });
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "奖励广告还没准备好"), 1u);
    // The refused request must leave the stored record alone, because the reward, the events and
    // the resume of the showing ad are all taken from it.
    EXPECT_EQ(Wrapper(ads).adRequestInfo.adPlacement, "DialogueRV");
    EXPECT_EQ(mediation().Calls().Count("showRewardedVideo"), 1u);

    // Runs past the end of the first video. Its own caller is paid once, and the refused request
    // is dropped, not queued for later.
    Frames(60);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(runtime.time().timeScale(), 1.0f);
    EXPECT_FALSE(Wrapper(ads).IsFullScreenShowing());
}

// Videos are loaded ahead: the first request of a run finds one, and so does a request right after a
// video, while the network fills; a load that did not fill is asked for again.
TEST_F(AdsFixture, TheWrapperKeepsAVideoLoadedSoTheFirstRequestAndOneRightAfterAVideoPlay) {
    // With slow loads, a video can only be ready at a request if its load was started well before
    // it.
    mediation().SetLoadSeconds(2.0);
    mediation().FailNextLoads(AdFormat::RewardedVideo, 1);  // the first load does not fill
    AdsSdk& ads = ReadyFacade();
    Frames(45);  // the failed load, then the next one, each 2 s
    ASSERT_TRUE(mediation().IsRewardedVideoAvailable()) << "the failed load was not asked for again";
    int paid = 0;
    for (int video = 0; video < 3; ++video) {
        // A new capture for each round, so a refusal is reported against the video that caused it.
        engine::LogCapture log;
        ads.ShowRewardedAd("DialogueRV", [&] { ++paid; });
        EXPECT_FALSE(log.Contains("奖励广告还没准备好")) << "video " << video;
        // The 2 s load fits inside the 5 s video, so the next round's request finds a filled video
        // without any extra wait.
        Frames(51);  // the 5 s video; the next loads meanwhile
    }
    EXPECT_EQ(paid, 3);
    EXPECT_EQ(mediation().Calls().Count("showRewardedVideo"), 3u);
}

// Mended: a reward arriving after its close paid whatever request was stored by then.
TEST_F(AdsFixture, ALateRewardPaysItsOwnRequestNeverANewerOne) {
    AdsSdk& ads = ReadyFacade();
    Frames(2);
    // Only one outcome is scripted, so the second video below falls back to the default, which
    // pays its reward normally.
    mediation().ScriptShow(AdFormat::RewardedVideo, {ShowOutcome::RewardAfterClose});
    int first = 0;
    int second = 0;
    // The player asks for the next video the moment the first closes, before its late reward.
    const auto close = mediation().rewardedVideo.closed;
    bool asked = false;
    mediation().rewardedVideo.closed = [&, close] {
        close();
        // The second video closes through this same handler. Without the flag it would ask for a
        // third video, and the show count and second payment below would be off.
        if (asked) return;
        asked = true;
        ads.ShowRewardedAd("Bubble Button", [&] { ++second; });
    };
    ads.ShowRewardedAd("DialogueRV", [&] { ++first; });
    // Just past the end of the first 5 s video, so its late reward has come while the second
    // video, started at that close, is still playing.
    Frames(52);
    EXPECT_EQ(first, 1) << "the late reward did not pay its own request";
    EXPECT_EQ(second, 0) << "the late reward paid the newer request";
    // Proves that the newer request really was showing when the late reward came. Otherwise the
    // checks above would pass without testing anything.
    ASSERT_EQ(mediation().Calls().Count("showRewardedVideo"), 2u);
    Frames(60);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1) << "the second video pays its own request";
    const std::vector<std::string> events = AdEvents();
    // Counted one by one and not compared as a list, because the events of the two requests
    // overlap: the second request comes before the first one's reward.
    EXPECT_EQ(std::count(events.begin(), events.end(), "RewardReceived RewardedVideo ironSource DialogueRV"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "RewardReceived RewardedVideo ironSource Bubble Button"), 1);
}

TEST_F(AdsFixture, WithoutItsAdUnitKeyAFormatServesNothingAndSaysSo) {
    AdsSdk& ads = ReadyFacade();
    Frames(2);
    // Cleared only after start-up has finished, so the missing key is the only thing that can stop
    // the request.
    Wrapper(ads).RewardedKey.clear();
    engine::LogCapture log;
    int paid = 0;
    ads.ShowRewardedAd("DialogueRV", [&] { ++paid; });
    Frames(60);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(mediation().Calls().Count("showRewardedVideo"), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no RewardedKey"));
}

TEST_F(AdsFixture, AnInterstitialPaysAtItsShowBeforeItsClose) {
    AdsSdk& ads = ReadyFacade();
    runtime.Tick(90);
    // Starts at a value no time scale has. Reading 0 later shows that the callback ran while the
    // game was still paused for the ad, unlike a late video reward, which is paid after the
    // resume.
    float scaleAtCallback = -1;
    ads.ShowInterstitial("GameCompleted", [&] { scaleAtCallback = runtime.time().timeScale(); });
    Frames(2);
    EXPECT_EQ(scaleAtCallback, 0.0f);
    EXPECT_LT(ads.CountDownTime(), 1.0);
    // Taken while the interstitial is still up, so the one extra load below belongs to its close.
    const std::size_t loadsBeforeClose = mediation().Calls().Count("loadInterstitial");
    Frames(60);
    EXPECT_EQ(runtime.time().timeScale(), 1.0f);
    EXPECT_EQ(mediation().Calls().Count("loadInterstitial"), loadsBeforeClose + 1) << "reloaded on close";
}

TEST_F(AdsFixture, BannerEventsCarryTheBannerRequest) {
    AdsSdk& ads = ReadyFacade();
    // Without a fill the show request is followed by a failure, and both events must carry the
    // placement given to ShowBanner.
    mediation().SetFill(AdFormat::Banner, false);
    ads.ShowBanner("Banner");
    Frames(2);
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"Show Banner ironSource Banner", "FailedShow Banner ironSource Banner"}));
}

// ---- revenue -----------------------------------------------------------------------------------------

TEST_F(AdsFixture, APaidImpressionIsReportedToThreeServices) {
    ReadyFacade();
    // Start-up may log events of its own, so the list is emptied to leave only the impression's
    // event at index 0.
    engine::EventAnalytics::Instance().Calls().Clear();
    // The network, instance name, ad format, placement and revenue. All differ, so a value sent
    // under the wrong key shows up below.
    mediation().EmitImpression(engine::ImpressionData{"NetA", "NetA Bidding", "rewarded_video", "DialogueRV", 0.0125});
    Frames(1);
    const auto& events = engine::EventAnalytics::Instance().Calls().Calls();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Text("name"), "ad_impression");
    // Arrays compare in order, so this fixes the order of the parameters as well as their names
    // and values. The placement is not among them; it goes to the attribution report.
    EXPECT_EQ(events[0].fields["parameters"], engine::json::Json::parse(R"([
        {"name":"ad_platform","value":"ironSource"},{"name":"ad_source","value":"NetA"},
        {"name":"ad_unit_name","value":"NetA Bidding"},{"name":"ad_format","value":"rewarded_video"},
        {"name":"currency","value":"USD"},{"name":"value","value":0.0125}])"));
    const auto& revenue = engine::Attribution::Instance().Calls().Calls();
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0].Text("platform"), "IronSource");
    EXPECT_EQ(revenue[0].fields["amount"], 0.0125);
    // The attribution report's ad unit is the ad format, while the analytics event's ad_unit_name
    // is the instance name "NetA Bidding".
    EXPECT_EQ(revenue[0].Text("adUnit"), "rewarded_video");
    EXPECT_EQ(revenue[0].Text("network"), "NetA");
    EXPECT_EQ(revenue[0].Text("placement"), "DialogueRV");
    const auto& tracked = engine::RevenueTracker::Instance().Calls().Calls();
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0].Text("attributionPlatform"), "Singular");
    // The tracker must send the stored player id. If none is stored, both sides are the empty
    // string.
    EXPECT_EQ(tracked[0].Text("userId"), engine::Prefs::Store().GetString("User ID", ""));
}

TEST_F(AdsFixture, AnImpressionWithoutRevenueIsNotReported) {
    ReadyFacade();
    engine::EventAnalytics::Instance().Calls().Clear();
    // Three ways to have no revenue: an amount of zero, an amount that is absent, and an
    // impression with no data at all. Each must be dropped for all three services.
    mediation().EmitImpression(engine::ImpressionData{"NetA", "i", "interstitial", "p", 0.0});
    mediation().EmitImpression(engine::ImpressionData{"NetA", "i", "interstitial", "p", std::nullopt});
    mediation().EmitImpression(std::nullopt);
    Frames(1);
    EXPECT_EQ(engine::EventAnalytics::Instance().Calls().Count("logEvent"), 0u);
    EXPECT_TRUE(engine::Attribution::Instance().Calls().Calls().empty());
    EXPECT_TRUE(engine::RevenueTracker::Instance().Calls().Calls().empty());
}

// ---- the medium-rectangle wrapper --------------------------------------------------------------------

class AdsRectangle : public AdsFixture {
protected:
    // Adds the component to an object of its own. It is used directly here, without starting the
    // mediation facade.
    AdsRectangle() {
        engine::Object& object = engine::Object::Create("Rectangle");
        rectangle = &object.AddComponent<orvo::AdMobSdk>();
    }
    void Show() { rectangle->ShowBannerStatre(orvo::BannerType::MRec, orvo::AdRequestInfo("AdMob", "MRec")); }
    // Not owned: the component belongs to the object made in the constructor.
    orvo::AdMobSdk* rectangle = nullptr;
};

TEST_F(AdsRectangle, OneViewIsLoadedOnceAndThenOnlyShown) {
    Frames(1);
    EXPECT_EQ(engine::SecondAdNetwork::Instance().Calls().Count("initialize"), 1u);
    rectangle->HideBannerStatre();  // before any show: nothing
    EXPECT_EQ(engine::SecondAdNetwork::Instance().Calls().Count("hide"), 0u);

    engine::LogCapture log;
    Show();
    Frames(1);
    rectangle->HideBannerStatre();
    Show();
    Frames(1);
    engine::SecondAdNetwork& network = engine::SecondAdNetwork::Instance();
    EXPECT_EQ(network.Calls().Count("createView"), 1u);
    EXPECT_EQ(network.Calls().Count("loadAd"), 1u);
    // Two shows lead to a single show call. As the view is visible again after the hide, that call
    // comes from the second one; the first only creates the view and loads its ad.
    EXPECT_EQ(network.Calls().Count("show"), 1u);
    EXPECT_TRUE(network.AnyViewVisible());
    EXPECT_EQ(log.Count("Creating banner view"), 1u);
    EXPECT_EQ(log.Count("Loading banner ad."), 1u);
    // Entry 0 is the initialize call, so the view is the first thing asked of the network after
    // it.
    EXPECT_EQ(network.Calls().Calls()[1].call, "createView");
    EXPECT_EQ(network.Calls().Calls()[1].Text("adUnitId"), "sim-pub-0000000000000000/0000000001");
    EXPECT_EQ(network.Calls().Calls()[1].Text("size"), "mediumRectangle");
    EXPECT_EQ(AdEvents().front(), "Loaded Banner AdMob MRec");
}

TEST_F(AdsRectangle, AFailedLoadIsReportedAndNotRetried) {
    // Set before the first show, because that is when the only load is made.
    engine::SecondAdNetwork::Instance().SetFill(false);
    Show();
    Frames(1);
    // Showing again after the failure must add neither a second load nor a second event.
    Show();
    Frames(1);
    EXPECT_EQ(engine::SecondAdNetwork::Instance().Calls().Count("loadAd"), 1u);
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"FailedShow Banner AdMob MRec"}));
}

// One paid event and what must come of it. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct PaidCase {
    const char* name;
    // Millionths of the currency unit: 250000 is 0.25.
    std::int64_t micros;
    const char* currency;
    bool reported;
    // The exact line expected once in the log, at info level when the revenue is reported and at
    // error level when it is refused.
    const char* log;
};

class AdsRectanglePaid : public AdsRectangle, public ::testing::WithParamInterface<PaidCase> {};

TEST_P(AdsRectanglePaid, ReportsValidRevenueAndAlwaysTracks) {
    const PaidCase& c = GetParam();
    // Keeps the network from raising a paid event of its own for the shown ad, so the single event
    // raised below accounts for every count.
    engine::SecondAdNetwork::Instance().SetPaidValue(std::nullopt);
    Show();
    Frames(1);
    engine::LogCapture log;
    // The view exists only once Show has created it, so the show above must come first.
    engine::SecondAdNetwork::Instance().RaisePaid(*rectangle->_bannerView, {c.micros, c.currency});
    Frames(1);
    const auto& reports = engine::Attribution::Instance().Calls().Calls();
    ASSERT_EQ(reports.size(), c.reported ? 1u : 0u);
    if (c.reported) {
        EXPECT_EQ(reports[0].Text("platform"), "Admob");
        EXPECT_EQ(reports[0].Text("currency"), c.currency);
        // The division is done in float and then widened, as the reported amount is. A quarter is
        // exact either way, but for an amount such as 0.1 a division in double would not compare
        // equal.
        EXPECT_EQ(reports[0].fields["amount"].get<double>(), static_cast<float>(c.micros) / 1000000.0f);
    }
    EXPECT_EQ(log.Count(c.reported ? engine::LogLevel::Info : engine::LogLevel::Error, c.log), 1u);
    // The tracker is told of refused values too, so the count is one in every case.
    EXPECT_EQ(engine::RevenueTracker::Instance().Calls().Count("track"), 1u);
}

// One valid value, then one refused for its zero amount and one refused only for its empty
// currency, as its 1000 micros are a positive 0.001.
INSTANTIATE_TEST_SUITE_P(Table, AdsRectanglePaid,
                         ::testing::Values(PaidCase{"QuarterDollar", 250000, "USD", true,
                                                    "Ad Revenue reported to Singular: {platform: Admob, currency: USD, amount: 0.25}"},
                                           PaidCase{"Zero", 0, "USD", false,
                                                    "Invalid ad revenue data: revenue = 0, currency = USD"},
                                           PaidCase{"NoCurrency", 1000, "", false,
                                                    "Invalid ad revenue data: revenue = 0.001, currency = "}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
