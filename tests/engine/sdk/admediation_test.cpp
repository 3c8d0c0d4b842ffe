// The ad-mediation and second-network simulations: event orders, real-time shows, fill scripts.
#include "engine/sdk/AdMediation.h"

#include "engine/core/Runtime.h"
#include "engine/sdk/SecondAdNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AdFormat;
using engine::AdMediation;
using engine::ShowOutcome;

class AdMediationTest : public ::testing::Test {
protected:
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
    ~AdMediationTest() override {
        sdk.Reset();
        AdMediation::SetFillAll(true);
        engine::SecondAdNetwork::Instance().Reset();
    }
    void Frames(int count, float seconds = 0.1f) {
        for (int i = 0; i < count; ++i) runtime.Tick(seconds);
    }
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

struct OrderCase {
    const char* name;
    engine::ShowScript script;
    Events expected;
};

class AdMediationOrder : public AdMediationTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(AdMediationOrder, ARewardedVideoRaisesItsEventsInOrder) {
    LoadedVideo();
    sdk.ScriptShow(AdFormat::RewardedVideo, GetParam().script);
    sdk.ShowRewardedVideo("unit");
    EXPECT_TRUE(events.empty()) << "nothing is raised inside the call";
    Frames(60);
    EXPECT_EQ(events, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AdMediationOrder,
    ::testing::Values(
        OrderCase{"Complete", {ShowOutcome::Complete}, {"opened", "impression", "rewarded unit", "closed", "unavailable"}},
        OrderCase{"RewardAfterClose",
                  {ShowOutcome::RewardAfterClose, true},
                  {"opened", "impression", "clicked", "closed", "rewarded unit", "unavailable"}},
        OrderCase{"NoReward", {ShowOutcome::NoReward}, {"opened", "impression", "closed", "unavailable"}},
        OrderCase{"FailToShow", {ShowOutcome::FailToShow}, {"showFailed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdMediationTest, AShowLastsItsSecondsOfRealTimeWhateverTheTimeScale) {
    LoadedVideo();
    sdk.SetShowSeconds(3);
    runtime.time().SetTimeScale(0);
    sdk.ShowRewardedVideo("unit");
    ASSERT_TRUE(sdk.CurrentShow());
    EXPECT_EQ(sdk.CurrentShow()->placement, "unit");
    EXPECT_DOUBLE_EQ(sdk.CurrentShow()->secondsLeft, 3.0);
    Frames(1, 1.0f);
    EXPECT_NEAR(sdk.CurrentShow()->secondsLeft, 2.0, 1e-6);
    Frames(1, 1.0f);
    EXPECT_EQ(events.back(), "impression");
    Frames(1, 1.0f);
    EXPECT_FALSE(sdk.CurrentShow());
    EXPECT_EQ(events.back(), "unavailable");
}

TEST_F(AdMediationTest, ShowsWithoutAnAdOrOverAnotherAdFail) {
    sdk.ShowRewardedVideo("unit");
    Frames(1);
    EXPECT_EQ(events, (Events{"showFailed"}));
    LoadedVideo();
    sdk.LoadInterstitial();
    Frames(1);
    sdk.ShowRewardedVideo("unit");
    sdk.ShowInterstitial("other");
    Frames(1);
    EXPECT_EQ(events, (Events{"ready", "opened", "impression"}));
    EXPECT_TRUE(sdk.IsInterstitialReady()) << "the refused interstitial stays loaded";
}

TEST_F(AdMediationTest, FillScriptsDecideLoads) {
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
    sdk.Reset();
    Frames(2);
    EXPECT_TRUE(events.empty());
}

TEST_F(AdMediationTest, ADestroyedViewRaisesNothing) {
    engine::SecondAdNetwork& network = engine::SecondAdNetwork::Instance();
    auto view = network.CreateView("unit", engine::AdSize::MediumRectangle, engine::AdPosition::Bottom);
    int loaded = 0;
    view->onAdLoaded = [&] { ++loaded; };
    view->LoadAd();
    view->Destroy();
    Frames(1);
    EXPECT_EQ(loaded, 0);
    view.reset();
    EXPECT_TRUE(network.Views().empty());
}

}  // namespace
