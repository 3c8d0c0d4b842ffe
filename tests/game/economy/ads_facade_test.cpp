// The ads facade: which requests go out, pause and sound around a full-screen ad, the bottom-ad states,
// the seams it fills and the interstitial reward.
#include "AdsFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/sdk/SecondAdNetwork.h"
#include "game/economy/UIManagerData.h"
#include "game/economy/ads/AdMobSdk.h"
#include "game/economy/ads/IronSource_SDK.h"
#include "game/economy/ads/MaxADTool.h"

#include <memory>

namespace {

using ads_test::AdsFixture;
using engine::AdFormat;
using orvo::AdsSdk;
using orvo::BannerType;
using orvo::DataManager;
using orvo::PauseCaller;

// ---- gating ------------------------------------------------------------------------------------------

enum class Format { Rewarded, Interstitial };

// Sends ad requests through the facade and judges them by the calls the simulated networks record,
// the callbacks that run and the pause, sound and banner state left behind. Switches and fill
// settings go in first, then the facade is started and ticked until ready, then the request is
// made, then 6 s of frames let a 5 s ad finish. The gate table runs that sequence once per row;
// the tests after it follow single scenarios. Flags, seams and networks are global state, which
// the fixture resets around each test.
struct GateCase {
    const char* name;
    Format format;
    void (*setUp)();           // switches and flags
    // Comes on top of the 0.3 s that starting the facade takes; 0 skips the tick.
    float secondsAfterReady;   // real time ticked after the SDK is ready, before the request
    bool preloadRewarded;      // a rewarded video is loaded before the request
    bool fills;                // the format's loads fill
    int callbacksAtOnce;       // callbacks run inside the request
    bool shows;                // the SDK is asked to show
    // A running total that includes those run at once, so a switched-off row has 1 in both
    // columns.
    int callbacksAfterShow;    // callbacks once the ad has played
    // An empty text means that the request must log no error at all.
    const char* errorLog;      // "" for none
};

void Nothing() {}
void NoRewarded() { DataManager::_adData.isNoRewardedAd = true; }
void NoInterstitial() { DataManager::_adData.isNoInterstitialAd = true; }
void RemoteInter() { DataManager::_dontSaveData.interValue = true; }
void RemoteInterAfterRV() { DataManager::_dontSaveData.interAfterRV = true; }

// A switched-off format runs its callback at once without an ad, even with a video loaded. An
// unready one logs an error and never calls back. An interstitial too early is dropped silently:
// 59.7 s plus 0.3 s of start-up is about 60 s, short of the cool-down, while 90 s is enough.
// Interstitial rows need no preload because start-up loads the first one.
const GateCase kGateCases[] = {
    {"RewardedSwitchedOff", Format::Rewarded, NoRewarded, 0, true, true, 1, false, 1, ""},
    {"RewardedReady", Format::Rewarded, Nothing, 0, true, true, 0, true, 1, ""},
    {"RewardedNotReady", Format::Rewarded, Nothing, 0, false, false, 0, false, 0, "奖励广告还没准备好"},
    {"InterstitialSwitchedOff", Format::Interstitial, NoInterstitial, 0, false, true, 1, false, 1, ""},
    {"InterstitialRemoteInter", Format::Interstitial, RemoteInter, 0, false, true, 1, false, 1, ""},
    {"InterstitialRemoteAfterRV", Format::Interstitial, RemoteInterAfterRV, 0, false, true, 1, false, 1, ""},
    {"InterstitialAt60s", Format::Interstitial, Nothing, 59.7f, false, true, 0, false, 0, ""},
    {"InterstitialAt90s", Format::Interstitial, Nothing, 90, false, true, 0, true, 1, ""},
    {"InterstitialNotReady", Format::Interstitial, Nothing, 90, false, false, 0, false, 0, "插屏广告还没准备好"},
};

// Uses WithParamInterface because AdsFixture is already a gtest Test; TestWithParam would add a
// second Test base.
class AdsGate : public AdsFixture, public ::testing::WithParamInterface<GateCase> {};

TEST_P(AdsGate, DecidesWhetherTheRequestGoesOut) {
    const GateCase& c = GetParam();
    c.setUp();
    // Has to come before the facade starts, since start-up already loads an interstitial; set
    // later, the InterstitialNotReady row would find an ad waiting.
    mediation().SetFill(c.format == Format::Rewarded ? AdFormat::RewardedVideo : AdFormat::Interstitial, c.fills);
    AdsSdk& ads = ReadyFacade();
    if (c.preloadRewarded) {
        mediation().LoadRewardedVideo();
        Frames(2);
    }
    if (c.secondsAfterReady > 0) runtime.Tick(c.secondsAfterReady);
    // Both formats are summed, so a request that shows the wrong kind of ad is counted too.
    const std::size_t showsBefore =
        mediation().Calls().Count("showRewardedVideo") + mediation().Calls().Count("showInterstitial");

    // Starts just before the request, so errors logged during start-up are not counted.
    engine::LogCapture log;
    int callbacks = 0;
    if (c.format == Format::Rewarded) {
        ads.ShowRewardedAd("DialogueRV", [&] { ++callbacks; });
    } else {
        ads.ShowInterstitial("Ad Break", [&] { ++callbacks; });
    }
    // No frame has run yet, so this sees just the callbacks made inside the request.
    EXPECT_EQ(callbacks, c.callbacksAtOnce);
    const std::size_t shows =
        mediation().Calls().Count("showRewardedVideo") + mediation().Calls().Count("showInterstitial");
    EXPECT_EQ(shows - showsBefore, c.shows ? 1u : 0u);
    EXPECT_EQ(orvo::GameSettingsTool::pauseStatus[PauseCaller::AD], c.shows);
    if (*c.errorLog != '\0') {
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.errorLog), 1u);
    } else {
        EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0u) << "no log on a dropped or switched-off request";
    }

    Frames(60);  // 6 s: the ad plays to its end
    EXPECT_EQ(callbacks, c.callbacksAfterShow);
    EXPECT_EQ(runtime.time().timeScale(), 1.0f);
}

// The row name becomes part of the test name, from which the fixture makes its content folder, so
// names must be unique for rows to run in parallel.
INSTANTIATE_TEST_SUITE_P(Table, AdsGate, ::testing::ValuesIn(kGateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsFixture, APaidRewardedVideoRestartsTheInterstitialCoolDown) {
    AdsSdk& ads = ReadyFacade();
    // Puts the cool-down well behind, so that only the payout can hold back the interstitial
    // below.
    runtime.Tick(100);
    mediation().LoadRewardedVideo();
    Frames(2);
    ads.ShowRewardedAd("LuckSpin", nullptr);
    Frames(60);  // paid and closed: the cool-down starts again
    // The payout comes during these 6 s, so the clock reads less than 7; without the restart it
    // would be above 100.
    ASSERT_LT(ads.CountDownTime(), 7.0);

    int shown = 0;
    runtime.Tick(55);  // about 60 s after the payout
    ads.ShowInterstitial("GameCompleted", [&] { ++shown; });
    Frames(60);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(mediation().Calls().Count("showInterstitial"), 0u);

    runtime.Tick(30);  // well past 90 s
    ads.ShowInterstitial("GameCompleted", [&] { ++shown; });
    Frames(60);
    // Both requests add to the same counter, so 1 also shows that the dropped request was not kept
    // and run later.
    EXPECT_EQ(shown, 1);
}

TEST_F(AdsFixture, CompletionRunsTheResetThenTheCallbackThenTheMulticast) {
    AdsSdk& ads = ReadyFacade();
    runtime.Tick(100);
    std::vector<std::string> order;
    // The comparison turns into 1 or 0 in the text. After the 100 s tick a 1 can only mean that
    // the cool-down was reset before this listener ran.
    ads.ShowRewardedAdCallback.AddListener([&] { order.push_back("multicast " + std::to_string(ads.CountDownTime() < 1)); });
    mediation().LoadRewardedVideo();
    Frames(2);
    ads.ShowRewardedAd("Bubble Button", [&] { order.push_back("callback " + std::to_string(ads.CountDownTime() < 1)); });
    Frames(60);
    EXPECT_EQ(order, (std::vector<std::string>{"callback 1", "multicast 1"}));
}

// ---- pause and sound around a full-screen ad ---------------------------------------------------------

TEST_F(AdsFixture, AFullScreenAdPausesSilencesAndRestartsOnlyTheSourcesThatPlayed) {
    AdsSdk& ads = ReadyFacade();
    // Three cases: one source playing, one never played, and one playing that is destroyed during
    // the ad. The pointers let the last be destroyed mid-test.
    auto music = std::make_unique<engine::AudioSource>();
    auto silent = std::make_unique<engine::AudioSource>();
    auto gone = std::make_unique<engine::AudioSource>();
    music->Play();
    gone->Play();
    mediation().LoadRewardedVideo();
    Frames(2);

    // Starts at -1 so that a callback that never ran is not mistaken for a time scale of 0.
    float scaleInCallback = -1;
    ads.ShowRewardedAd("AdToGem", [&] { scaleInCallback = runtime.time().timeScale(); });
    EXPECT_EQ(runtime.time().timeScale(), 0.0f);
    EXPECT_TRUE(engine::Audio::Instance().Paused());
    gone.reset();  // destroyed while the ad plays

    Frames(60);
    EXPECT_EQ(scaleInCallback, 0.0f) << "the reward comes before the close, while the game is held";
    EXPECT_EQ(runtime.time().timeScale(), 1.0f);
    EXPECT_FALSE(engine::Audio::Instance().Paused());
    EXPECT_EQ(engine::Audio::Instance().OutputResets(), 1);
    EXPECT_TRUE(music->IsPlaying());
    // The first Play plus the restart after the ad.
    EXPECT_EQ(music->PlayCount(), 2);
    EXPECT_FALSE(silent->IsPlaying());
    EXPECT_EQ(silent->PlayCount(), 0);
}

// ---- bottom ads --------------------------------------------------------------------------------------

class AdsBottom : public AdsFixture {
protected:
    // Builds the facade through CreateAdsSdkObject, which also gives it the rectangle wrapper; the
    // one AD() makes on first use has none.
    AdsSdk& Facade() {
        AdsSdk& ads = orvo::CreateAdsSdkObject();
        ads.Init([] {});
        Frames(3);
        return ads;
    }
    // Dereferences without a null check, so pass a facade that Facade() has started.
    static orvo::AdsSdkBase& Wrapper(AdsSdk& ads) { return *ads.adsSdk.Get(); }
    static bool MRecVisible() { return engine::SecondAdNetwork::Instance().AnyViewVisible(); }
    static bool BannerVisible() { return engine::AdMediation::Instance().Banner().visible; }
};

TEST_F(AdsBottom, BannerAndRectangleReplaceEachOther) {
    AdsSdk& ads = Facade();
    ASSERT_NE(ads.adMob.Get(), nullptr);

    ads.ShowBanner("Banner");
    // Asks again before any frame has run, so the repeat is refused even while the first load may
    // be pending.
    ads.ShowBanner("Banner");
    Frames(2);
    EXPECT_EQ(Wrapper(ads).bannerType, BannerType::Banner);
    EXPECT_EQ(mediation().Calls().Count("loadBanner"), 1u) << "a shown banner is not loaded again";
    EXPECT_TRUE(BannerVisible());

    ads.HideBanner();
    EXPECT_EQ(Wrapper(ads).bannerType, BannerType::Not);
    EXPECT_FALSE(BannerVisible());
    ads.ShowBanner("Banner");
    Frames(2);
    // Hiding puts the state back to Not, so the next request loads afresh instead of revealing the
    // old banner.
    EXPECT_EQ(mediation().Calls().Count("loadBanner"), 2u);
    EXPECT_TRUE(BannerVisible());

    ads.ShowMRec("MRec");
    Frames(2);
    EXPECT_TRUE(ads.IsShowMRec);
    // The rectangle takes the banner's place, so the banner state falls back to Not as well.
    EXPECT_EQ(Wrapper(ads).bannerType, BannerType::Not);
    EXPECT_FALSE(BannerVisible());
    EXPECT_TRUE(MRecVisible());

    ads.ShowBanner("Banner");
    Frames(2);
    EXPECT_FALSE(ads.IsShowMRec);
    EXPECT_FALSE(MRecVisible());
    EXPECT_TRUE(BannerVisible());

    // A panel over the rectangle notes it, shows the banner, and brings the rectangle back on close.
    ads.ShowMRec("MRec");
    // Must be read before ShowBanner, which clears the flag; read afterwards, the rectangle would
    // never come back.
    const bool noted = ads.IsShowMRec;
    ads.ShowBanner("Banner");
    if (noted) ads.ShowMRec("MRec");
    Frames(2);
    EXPECT_TRUE(MRecVisible());
    EXPECT_FALSE(BannerVisible());
    // Three rectangle requests share one view: it is hidden and shown again, not created anew.
    EXPECT_EQ(engine::SecondAdNetwork::Instance().Calls().Count("createView"), 1u);
}

TEST_F(AdsBottom, SwitchedOffBottomAdsStillHide) {
    AdsSdk& ads = Facade();
    ads.ShowBanner("Banner");
    Frames(2);
    // Set while the banner is on screen: the switch blocks new requests but must not block hiding,
    // or the banner would stay.
    DataManager::_adData.isNoBannerAd = true;
    ads.ShowMRec("MRec");
    EXPECT_FALSE(ads.IsShowMRec);
    EXPECT_EQ(engine::SecondAdNetwork::Instance().Calls().Count("createView"), 0u);
    ads.HideBanner();
    EXPECT_FALSE(BannerVisible());
    ads.ShowBanner("Banner");
    EXPECT_EQ(Wrapper(ads).bannerType, BannerType::Not);
}

TEST_F(AdsFixture, WithoutARectangleWrapperTheFlagStillFollows) {
    AdsSdk& ads = ReadyFacade();  // made on first use: no rectangle wrapper
    ads.ShowMRec("MRec");
    // The flag records the request, not a visible view, so panels that note and restore it work
    // without the wrapper.
    EXPECT_TRUE(ads.IsShowMRec);
    ads.HideMRec();
    EXPECT_FALSE(ads.IsShowMRec);
    EXPECT_EQ(engine::SecondAdNetwork::Instance().Calls().Count("createView"), 0u);
}

TEST_F(AdsFixture, RequestsBeforeInitDoNothing) {
    // Init is left out on purpose. The requests are dropped, with no callback and no call to the
    // network, even after two frames.
    AdsSdk& ads = AdsSdk::AD();
    int callbacks = 0;
    ads.ShowRewardedAd("DialogueRV", [&] { ++callbacks; });
    ads.ShowBanner("Banner");
    Frames(2);
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(mediation().Calls().Calls().empty());
}

// ---- the facade object and its seams -----------------------------------------------------------------

TEST_F(AdsFixture, OneKeptFacadeFillsTheSeams) {
    AdsSdk& first = AdsSdk::AD();
    EXPECT_EQ(&AdsSdk::AD(), &first);
    EXPECT_EQ(first.object().name(), "Ads Sdk");
    EXPECT_TRUE(first.object().isKept());

    // A second scene facade stays unregistered.
    engine::Object& other = engine::Object::Create("Ads Sdk");
    // The first facade registered stays in place, so a scene that brings its own does not take
    // over.
    other.AddComponent<AdsSdk>();
    EXPECT_EQ(&AdsSdk::AD(), &first);

    // The seams are checked before use, so an unfilled one ends the test here instead of being
    // called empty.
    ASSERT_TRUE(orvo::StartUpServices::initAds);
    ASSERT_TRUE(orvo::StartUpServices::showBanner);
    ASSERT_TRUE(orvo::GameSettingsHooks::showBanner);
    ASSERT_TRUE(orvo::GameSettingsHooks::hideBanner);
    ASSERT_TRUE(orvo::GameSettingsHooks::showMRec);

    bool ready = false;
    orvo::StartUpServices::initAds(true, [&] { ready = true; });
    EXPECT_TRUE(first.isDebug);
    EXPECT_EQ(first.adsSdk->object().name(), "Iron Source SDK");
    EXPECT_EQ(mediation().MetaData().at("is_test_suite"), "enable");
    // Readiness arrives with the frames, not inside the call, so callers have to wait for the
    // callback.
    EXPECT_FALSE(ready);
    Frames(2);
    EXPECT_TRUE(ready);

    orvo::GameSettingsHooks::showBanner("Banner");
    EXPECT_EQ(first.adsSdk->bannerType, BannerType::Banner);
    orvo::GameSettingsHooks::hideBanner();
    EXPECT_EQ(first.adsSdk->bannerType, BannerType::Not);
    orvo::GameSettingsHooks::showMRec("MRec");
    EXPECT_TRUE(first.IsShowMRec);
    // The rectangle is showing at this point, so the start-up seam also has to switch back to the
    // banner.
    orvo::StartUpServices::showBanner("Banner");
    EXPECT_EQ(first.adsSdk->bannerType, BannerType::Banner);
}

TEST_F(AdsFixture, InstallAdsSeamsWorksBeforeAnyFacadeExists) {
    orvo::InstallAdsSeams();
    // Registered() only looks, whereas AD() would create the facade and spoil the check.
    EXPECT_EQ(AdsSdk::Registered(), nullptr);
    bool ready = false;
    // The seam makes the facade when it is first called. With debug off the test-suite entry is
    // absent altogether, not set to another value.
    orvo::StartUpServices::initAds(false, [&] { ready = true; });
    ASSERT_NE(AdsSdk::Registered(), nullptr);
    Frames(2);
    EXPECT_TRUE(ready);
    EXPECT_EQ(mediation().MetaData().count("is_test_suite"), 0u);
}

// ---- interstitial reward -----------------------------------------------------------------------------

TEST_F(AdsFixture, InterstitialRewardSendsOneRewardOnlyWhenSwitchedOn) {
    std::vector<orvo::UIManagerData::RewardItemData> received;
    int key = 0;
    // The address of the local key identifies the handler. The handler refers to locals of this
    // test, so it must not be called once the test body ends; the fixture resets the message bus
    // afterwards.
    orvo::UIMessage::Add(orvo::UIMessageName::RewardItems,
                         orvo::UIMessage::Handler::Keyed(&key, [&](const orvo::IUiMessageData* data) {
                             // A payload of another type gives null and leaves the list as it was.
                             const auto* items = dynamic_cast<const orvo::UIManagerData::RewardItemsData*>(data);
                             if (items != nullptr) received = items->rewardItems;
                         }));
    orvo::MaxADTool& tool = orvo::MaxADTool::Tools();
    EXPECT_EQ(tool.object().name(), "MaxADTool");
    // The switch is off by default, so this call must send nothing. Its different item id would
    // also show up below if it had.
    tool.InterstitialReward(orvo::UIManagerData::RewardItemType::Gem, 2, "Interstitial", "AdCountDown");
    EXPECT_TRUE(received.empty());

    tool.isInterstitialReward = true;
    tool.InterstitialReward(orvo::UIManagerData::RewardItemType::Gem, 2, "Interstitial", "GameCompleted");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].rewardItemType, orvo::UIManagerData::RewardItemType::Gem);
    EXPECT_EQ(received[0].count, 2);
    EXPECT_EQ(received[0].itemType, "Interstitial");
    EXPECT_EQ(received[0].itemID, "GameCompleted");
}

TEST_F(AdsFixture, RemotelySwitchedOffInterstitialGrantsItsRewardAtOnce) {
    DataManager::_dontSaveData.interValue = true;
    orvo::MaxADTool::Tools().isInterstitialReward = true;
    int rewards = 0;
    int key = 0;
    orvo::UIMessage::Add(orvo::UIMessageName::RewardItems,
                         orvo::UIMessage::Handler::Keyed(&key, [&](const orvo::IUiMessageData*) { ++rewards; }));
    // The facade is never started here, yet the callback runs: the remote switch is honoured
    // before readiness matters. The reward is counted with no frame ticked.
    AdsSdk::AD().ShowInterstitial("GameCompleted", [] {
        orvo::MaxADTool::Tools().InterstitialReward(orvo::UIManagerData::RewardItemType::Gem, 2, "Interstitial",
                                                    "GameCompleted");
    });
    EXPECT_EQ(rewards, 1);
}

}  // namespace
