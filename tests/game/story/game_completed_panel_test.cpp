// The end-of-episode screen on a ticked clock: the episode count, the chest pips and the chest, the
// multiplier, the buttons and their payments, the continue routine (level rise, achievements, loader,
// save), the interstitial and the rating prompt on the way out, and the no-loss checkpoints: a run killed
// at any moment on the screen leaves a saved state that the boot's settlement pays in full.
#include "../core/ui/PanelFixture.h"
#include "ServicesFixture.h"

#include "engine/assets/Resources.h"
#include "engine/device/Audio.h"
#include "engine/device/Haptics.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/EventAnalytics.h"
#include "engine/sdk/ProductAnalytics.h"
#include "engine/sdk/SecondAdNetwork.h"
#include "engine/storage/PrefStore.h"
#include "engine/storage/Json.h"
#include "game/core/data/DataManager.h"
#include "game/core/GameSettingsHooks.h"
#include "game/core/GameSettingsTool.h"
#include "game/core/ui/GuideMask.h"
#include "game/core/scene/LoadingCallback.h"
#include "game/core/ui/MessageBoxPanel.h"
#include "game/core/boot/StartUpServices.h"
#include "game/core/ui/UIMessage.h"
#include "game/core/templates/BuiltInTemplates.h"
#include "game/core/templates/GuideMaskTemplate.h"
#include "game/economy/ads/AdsSdk.h"
#include "game/economy/ads/AdsSdkSettings.h"
#include "game/economy/review/AppStoreReviewManager.h"
#include "game/economy/review/AppStoreReviewPanel.h"
#include "game/economy/CurrencyPanel.h"
#include "game/economy/templates/AppStoreReviewTemplate.h"
#include "game/economy/templates/EconomyTemplates.h"
#include "game/story/completed/AutomatedTestingFlag.h"
#include "game/story/EpisodeController.h"
#include "game/story/completed/GameCompletedAreaItem.h"
#include "game/story/completed/GameCompletedPanel.h"
#include "game/story/completed/GameCompletedRewardItem.h"
#include "game/story/SceneDataGraph.h"
#include "game/story/templates/GameCompletedPanelTemplate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace orvo::testing {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// Tick length in seconds for the timed tests, so 20 frames make one second. The frame counts sit
// just before or just after a deadline: 25 frames are 1.25 s, 27 are 1.35 s and 31 are 1.55 s.
// Changing this value moves those checks across their deadlines.
constexpr float kFrame = 0.05f;
// Length of the line of episodes, and also the "12" the first test expects in the "5/12" label.
constexpr int kMaxEpisode = 12;

// A graph of twelve episodes in a line.
std::shared_ptr<SceneDataGraph> LineGraph() {
    // Nodes go in before the connections, because Connect takes references and the FindNode
    // results are dereferenced without a check.
    auto graph = std::make_shared<SceneDataGraph>();
    graph->AddNode<StartSceneNode>("start");
    for (int n = 1; n <= kMaxEpisode; ++n) {
        SceneData data;
        data.episode = "Ep" + std::to_string(n);
        data.episodeNumber = n;
        graph->AddNode<SceneDataNode>(data.episode, data);
    }
    graph->Connect(*graph->FindNode("start"), "_output", *graph->FindNode("Ep1"), "_input");
    // Stops one short of the end: Ep12 has no successor, so its output stays unconnected.
    for (int n = 1; n < kMaxEpisode; ++n) {
        graph->Connect(*graph->FindNode("Ep" + std::to_string(n)), "_output",
                       *graph->FindNode("Ep" + std::to_string(n + 1)), "_input");
    }
    return graph;
}

// The drama on that line, its chest every four episodes worth three gems.
DramaObjectItem Tessaron() {
    // Leaves unlockLevel at its default. The fixture's constructor sets 18 on its own copy for the
    // story button tests, while the kill test installs this drama as it is.
    DramaObjectItem drama;
    drama.dramaName = "Tessaron";
    drama.rewardInterval = 4;
    drama.rewardGemCount = 3;
    drama.dramaNameTree = LineGraph();
    return drama;
}

// A player with some of everything, about to play episode 6.
void SeedPlayer(PlayerData& player) {
    // The totals are small and distinct (10, 100, 5), so a payment shows up as plain arithmetic:
    // one x1 collect of the default episode's cash takes 100 to 250.
    player.dramaName = "Tessaron";
    player.starCount = 10;
    player.cashCount = 100;
    player.gemCount = 5;
    SceneData next;
    next.episode = "Ep6";
    next.episodeNumber = 6;
    // Creates the progress record that Record() dereferences, so this has to run before Finish.
    // The first test expects this same Ep6 in the stored record after a show.
    player.CreateSceneData(next, "Tessaron", "");
}

// What an episode's end hands to the screen.
struct Episode {
    // Tests fill this with designated initializers, which must keep the order of declaration.
    // Moving a field breaks those calls. The "leave it" marker of rewardIndex is negative because
    // 0 is a real index there, whereas dramaLevel can use 0.
    int star = 2;
    int cash = 150;
    int epNumber = 5;
    int rewardIndex = 0;  // before the show (-1: as it is)
    int dramaLevel = 3;   // before the show (0: as it is)
    bool isJumpAD = false;
};

// Fixture with its own preference store on disk, so that a test can compare the live player data
// with what was saved. The constructor builds the services, the templates, the config, the player
// and then the UI, in that order; Finish opens the screen on top of them, and Restart drops the
// live data and reads the store again.
class EndScreenTest : public PanelTest {
protected:
    EndScreenTest() {
        Fresh();
        // One folder per test name keeps the stores of different tests apart. It is emptied first,
        // as a run that was cut short could have left a saved player behind.
        folder_ = fs::path(ORVO_TEST_BINARY_DIR) / "end_screen_test" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        engine::Prefs::Install(engine::PrefStore::Open(PrefsFile()));

        RegisterEconomyTemplates(catalogue);
        catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::GameCompletedPanel)),
                                   BuildGameCompletedPanelTemplate);
        // Stand-ins for the panels the screen opens or looks at, where the build has none of its own.
        StandIn(PanelName::LoadingPanel, 3, 100);
        StandIn(PanelName::PlotPromptPanel, 1, 0);
        StandIn(PanelName::EpisodesListPanel, 2, 6);

        // The unlock level of 18 makes the default episode 5 locked for the story button, and an
        // episode number of 18 is the first that unlocks it.
        DramaObjectItem drama = Tessaron();
        drama.unlockLevel = 18;
        DataManager::_allConfig.dramaObjectArray.deamaObjectArray.push_back(drama);
        SeedPlayer(DataManager::_playerData);

        UIManager::Init();
        UIManager::Open(PanelName::CurrencyPanel);  // fills the wallet's delegates
        // One tick, so that the opening of the wallet panel can go through before a test starts.
        Frames(1);
        // The listener captures this fixture, so the destructor has to remove it; otherwise a
        // later message box would write into a destroyed toasts vector.
        toastListener_ = MessageBoxPanel::ShowMessageBox.AddListener([this](const std::string& term) {
            toasts.push_back(term);
        });
    }
    ~EndScreenTest() override {
        MessageBoxPanel::ShowMessageBox.RemoveListener(toastListener_);
        Fresh();
        // The resource root and the store both point into the test's folder, so they are let go
        // before the folder is deleted.
        engine::Resources::SetRoot(previousRoot_);
        engine::Prefs::Reset();
        fs::remove_all(folder_);
    }

    // Runs at both ends of a test, so that static state such as the tester flag passes neither
    // into a test nor out of it.
    static void Fresh() {
        ResetGameServices();
        LoadingCallback::Reset();
        AutomatedTestingFlag::isTesting = false;
    }

    fs::path PrefsFile() const { return folder_ / "prefs.db"; }

    void StandIn(PanelName name, int layer, int order) {
        if (!catalogue.Has(std::string(PanelNameText(name)))) RegisterPanel(name, layer, order);
    }

    // The ads facade started on the bundled settings, its SDK ready, interstitials allowed at once.
    AdsSdk& ReadyAds() {
        // The settings file and the index that names it have to be in the folder before the root
        // is switched and Init runs, since the settings are looked up through that index.
        fs::copy_file(fs::path(ORVO_SOURCE_DIR) / "content" / "sdk-settings.json", folder_ / "sdk-settings.json",
                      fs::copy_options::overwrite_existing);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything reads it.
        std::ofstream(folder_ / "resources.json") << R"({"Sdk Settings": "sdk-settings.json"})";
        engine::Resources::SetRoot(folder_);
        // Ads last 5 seconds here. The tests that play one tick 60 or 80 frames of 0.1 s, which is
        // 6 or 8 seconds; a longer show time would need longer waits there.
        engine::AdMediation::Instance().SetShowSeconds(5);
        AdsSdk& ads = AdsSdk::AD();
        ads.interstitialAdInterval = 0;
        ads.Init([] {});
        Frames(3, 0.1f);
        // The video is requested now and gets two ticks to load, so it is ready when a test taps
        // the button. A test that wants no fill has to say so before it calls ReadyAds.
        engine::AdMediation::Instance().LoadRewardedVideo();
        Frames(2, 0.1f);
        return ads;
    }

    // Ends an episode: the progress record as `episode` says, the controller in the scene, the screen
    // opened and shown.
    GameCompletedPanel& Finish(const Episode& episode) {
        // One episode at a time: the previous episode's controller goes first.
        const auto previous = engine::Object::FindAllOfType<EpisodeController>(true);
        // The frame that follows gives the destruction time to happen, so that the screen finds
        // one controller in the scene and not the previous episode's.
        for (EpisodeController* old : previous) engine::Object::Destroy(old->object());
        if (!previous.empty()) Frames(1, kFrame);
        DramaSchedule& record = Record();
        // The record is changed in memory before the panel opens, because the show itself advances
        // the chest index and saves. A starting index of 2 is therefore stored as 3.
        if (episode.rewardIndex >= 0) record.rewardIndex = episode.rewardIndex;
        if (episode.dramaLevel > 0) record.dramaLevel = episode.dramaLevel;
        EpisodeController& controller = engine::Object::Create("Ep5").AddComponent<EpisodeController>();
        controller.star = episode.star;
        controller.cash = episode.cash;
        controller.epNumber = episode.epNumber;
        controller.isJumpAD = episode.isJumpAD;
        // Cleared just before the opening, so the event and ad request helpers report this show
        // alone, even when a test finishes several episodes in a loop.
        engine::ProductAnalytics::Instance().ClearRecords();
        UIManager::Open(PanelName::GameCompletedPanel);
        // Opening may take several ticks. The loop stops on the first tick that reports the panel
        // open, which keeps the frame counts of the tests close to the start of the entrance.
        for (int i = 0; i < 5 && !UIManager::PanelIsOpen(PanelName::GameCompletedPanel); ++i) Frames(1, kFrame);
        EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::GameCompletedPanel));
        auto* panel = static_cast<GameCompletedPanel*>(UIManager::GetPanel(PanelName::GameCompletedPanel));
        // The function returns a reference, so gtest's fatal assertions, which need a void
        // function, cannot be used here. Throwing ends the test instead of dereferencing null.
        if (panel == nullptr) throw std::runtime_error("the end screen did not open");
        return *panel;
    }
    // Past the entrance, when the buttons take taps.
    void AfterEntrance() { Frames(30, kFrame); }

    // The live record, by reference: changes that have not been saved show here but not in
    // Stored(). It must exist already, as the pointer is not checked.
    static DramaSchedule& Record() { return *DataManager::_playerData.GetDramaSchedul("Tessaron"); }
    // Reads the player back from the store on each call and returns a separate copy. Comparing it
    // with the live data tells whether a change has been saved yet.
    static PlayerData Stored() { return DataManager::FromJson<PlayerData>(); }
    // Keeps the order in which the events were recorded, so tests can compare the whole list; an
    // extra or repeated payment fails the comparison as well.
    static Texts CurrencyEvents() {
        Texts ids;
        for (const std::string& id : engine::ProductAnalytics::Instance().DesignEventIds()) {
            if (id.starts_with("Currency")) ids.push_back(id);
        }
        return ids;
    }
    static Texts Achievements() {
        Texts ids;
        for (const std::string& id : engine::ProductAnalytics::Instance().DesignEventIds()) {
            if (id.starts_with("Achievement:")) ids.push_back(id);
        }
        return ids;
    }
    // Placements of the ad requests of one type ("Interstitial", "RewardedVideo").
    static Texts AdRequests(const std::string& adType) {
        // Counts requests, not ads that were really shown, so an empty list means that the screen
        // did not even ask.
        Texts placements;
        for (const engine::AnalyticsRecord& record : engine::ProductAnalytics::Instance().Records()) {
            if (record.kind == engine::AnalyticsKind::Ad && record.Text("action") == "Request" &&
                record.Text("adType") == adType) {
                placements.push_back(record.Text("placement"));
            }
        }
        return placements;
    }
    // Skips hidden pips, so the length of the result is the number of pips on view. The full pool
    // is in areaItems, which can be longer.
    static std::vector<bool> Pips(const GameCompletedPanel& panel) {
        std::vector<bool> filled;
        for (const auto& handle : panel.areaItems) {
            if (handle && handle->object().activeSelf()) filled.push_back(handle->IsFilled());
        }
        return filled;
    }

    // A fresh process on what the store holds now: the records read back, nothing else of this run.
    void Restart() {
        // Both the store and the data manager are dropped before the file is opened again, so the
        // player can come only from what was written to disk. Panels and scene objects are left
        // alone; a test that goes on afterwards has to close them itself.
        engine::Prefs::Reset();
        DataManager::Reset();
        engine::Prefs::Install(engine::PrefStore::Open(PrefsFile()));
        DataManager::_playerData = DataManager::FromJson<PlayerData>();
    }

    Texts toasts;

private:
    fs::path folder_;
    // Initialized before the constructor's body runs, so it holds the root from before ReadyAds
    // can replace it.
    fs::path previousRoot_ = engine::Resources::Root();
    engine::ListenerId toastListener_ = 0;
};

// ---- Show ---------------------------------------------------------------------------------------------------

TEST_F(EndScreenTest, ShowsTheEpisodeCountTheCountersAndSavesTheGraphMoveWithTheOwedReward) {
    GameCompletedPanel& panel = Finish({.star = 2, .cash = 150, .epNumber = 5, .rewardIndex = 0});
    EXPECT_EQ(panel.episodeLevelText->text(), "5/12");
    // The counters keep the base amount apart from the text: getCurrencyCount stays at 150 while
    // the label shows 150 x 2 = 300.
    EXPECT_EQ(panel.starItem->getCurrencyCount(), 2);
    EXPECT_EQ(panel.cashItem->getCurrencyCount(), 150);
    EXPECT_EQ(panel.gemItem->getCurrencyCount(), 0) << "no chest: the gem counter is hidden";
    EXPECT_FALSE(panel.gemItem->object().activeSelf());
    EXPECT_TRUE(DataManager::_playerData.isUnlockStar) << "stars offered: the wallet shows its star counter";
    EXPECT_EQ(panel.claimMultiple, 2);
    EXPECT_EQ(panel.claimCountText->text(), "X2");
    EXPECT_EQ(panel.cashItem->countText->text(), "300") << "the counters follow the multiplier";
    EXPECT_FALSE(panel.storyButton->object().activeSelf()) << "episode 5 is below the unlock level 18";

    // The show saves the move to Ep6 together with what is owed. If the run stops here, the next
    // boot finds the amounts and the level rise still to be given, and the level itself still at
    // 3.
    const PlayerData stored = Stored();
    ASSERT_TRUE(stored.pendingEpisodeReward.has_value());
    EXPECT_EQ(stored.pendingEpisodeReward->dramaName, "Tessaron");
    EXPECT_EQ(stored.pendingEpisodeReward->starCount, 2);
    EXPECT_EQ(stored.pendingEpisodeReward->cashCount, 150);
    EXPECT_EQ(stored.pendingEpisodeReward->gemCount, 0);
    EXPECT_TRUE(stored.pendingEpisodeReward->levelRise);
    EXPECT_EQ(stored.GetDramaSchedul("Tessaron")->sceneData->episode, "Ep6");
    EXPECT_EQ(stored.GetDramaSchedul("Tessaron")->dramaLevel, 3) << "the level rises only in the continue routine";
}

TEST_F(EndScreenTest, PipsFillUpToTheNewIndexAndTheFourthOpensTheChestAfter1_45Seconds) {
    struct Case {
        int rewardIndexBefore;
        std::vector<bool> pips;
        int storedIndex;
        bool chest;
    };
    // Showing the screen adds one to the index. From 2 it becomes 3, so three of four pips fill
    // and 3 is stored. From 3 it reaches the interval of 4: all four pips fill, the chest is due
    // and the stored index is already back at 0, so the pips must not be drawn from the stored
    // value.
    for (const Case& c : {Case{2, {true, true, true, false}, 3, false}, Case{3, {true, true, true, true}, 0, true}}) {
        SCOPED_TRACE("rewardIndex before " + std::to_string(c.rewardIndexBefore));
        GameCompletedPanel& panel = Finish({.rewardIndex = c.rewardIndexBefore});
        EXPECT_EQ(Pips(panel), c.pips);
        EXPECT_EQ(Stored().GetDramaSchedul("Tessaron")->rewardIndex, c.storedIndex);
        EXPECT_EQ(panel.glowRays->object().activeSelf(), c.chest);
        EXPECT_EQ(panel.chestGemCount(), c.chest ? 3 : 0);
        EXPECT_EQ(Stored().pendingEpisodeReward->gemCount, c.chest ? 3 : 0);

        Frames(27, kFrame);  // 1.35 s
        // At 1.35 s the chest is still closed in both cases and the gem counter still reads 0,
        // although the gems are already in the saved reward. The display lags behind the debt on
        // purpose of the animation's timing; four more frames pass the 1.45 s mark.
        EXPECT_TRUE(panel.chestClose->activeSelf());
        EXPECT_FALSE(panel.chestOpen->activeSelf());
        EXPECT_EQ(panel.gemItem->getCurrencyCount(), 0);
        Frames(4, kFrame);  // 1.55 s
        EXPECT_EQ(panel.chestOpen->activeSelf(), c.chest);
        EXPECT_EQ(panel.gemItem->getCurrencyCount(), c.chest ? 3 : 0);
        EXPECT_EQ(panel.gemFX->object().activeSelf(), c.chest);
        if (c.chest) {
            EXPECT_TRUE(panel.gemFX->isPlaying());
            EXPECT_EQ(panel.gemFX->burstCount, 3);
        }
        UIManager::Close(PanelName::GameCompletedPanel);
        Frames(1, kFrame);
    }
}

TEST_F(EndScreenTest, ThePipsFollowTheDramasIntervalAcrossShows) {
    GameCompletedPanel& panel = Finish({.rewardIndex = 0});
    EXPECT_EQ(Pips(panel), (std::vector<bool>{true, false, false, false}));
    UIManager::Close(PanelName::GameCompletedPanel);
    // The interval changes in the config between two shows, so the second one has to lay out its
    // pips again: with an index of 0 and an interval of 2, one pip is filled and one is empty.
    DataManager::_allConfig.dramaObjectArray.deamaObjectArray[0].rewardInterval = 2;
    Finish({.rewardIndex = 0});
    // Read through the reference from the first show, which relies on the panel object surviving a
    // close and being opened again.
    EXPECT_EQ(Pips(panel), (std::vector<bool>{true, false})) << "pips beyond the interval are hidden";
    EXPECT_EQ(panel.areaItems.size(), 4u) << "pips are kept across shows";
}

TEST_F(EndScreenTest, TheSliderSwingsAtFivePerSecondBetweenItsEndsOnGameTime) {
    GameCompletedPanel& panel = Finish({});
    engine::Slider& slider = *panel.clainmSlider;
    EXPECT_FLOAT_EQ(slider.minValue(), kGameCompletedSliderMin);
    EXPECT_FLOAT_EQ(slider.maxValue(), kGameCompletedSliderMax);
    const float start = slider.value();
    Frames(2, 0.1f);
    // Two ticks of 0.1 s at 5 per second move the handle by 1.0, unless the upper end stops it
    // first.
    EXPECT_NEAR(slider.value(), std::min(start + 1.0f, slider.maxValue()), 0.11f);
    Frames(10, 0.1f);  // reaches the top and turns
    EXPECT_FALSE(panel.isMoveUp);
    EXPECT_LT(slider.value(), slider.maxValue());
    // The multiplier is the slider value cut down to a whole number, not rounded: 3.7 gives 3.
    EXPECT_EQ(panel.claimMultiple, static_cast<int>(slider.value()));
    // With the time scale at 0 the ticks go on but game time does not, and the handle has to stand
    // still. The scale is put back at the end.
    runtime.time().SetTimeScale(0);
    const float frozen = slider.value();
    Frames(5, 0.1f);
    EXPECT_FLOAT_EQ(slider.value(), frozen);
    runtime.time().SetTimeScale(1);
}

// ---- buttons and payments ----------------------------------------------------------------------------------

TEST_F(EndScreenTest, TapsDuringTheEntranceAreIgnored) {
    // The ads are made ready so that the empty request list below proves the tap was ignored, and
    // not that there was no video to ask for.
    ReadyAds();
    GameCompletedPanel& panel = Finish({});
    Frames(20, kFrame);  // 1.0 s: still entering
    panel.noButton->Click();
    panel.getADButton->Click();
    // The handler is invoked directly because the continue button is not on offer before a video
    // has paid. The unchanged level then shows that no continue routine started.
    panel.nextButton->onClick.Invoke();
    EXPECT_EQ(DataManager::_playerData.cashCount, 100);
    EXPECT_TRUE(AdRequests("RewardedVideo").empty());
    EXPECT_EQ(Record().dramaLevel, 3);
    Frames(5, kFrame);  // 1.25 s: the entrance has ended
    panel.noButton->Click();
    EXPECT_EQ(DataManager::_playerData.cashCount, 250);
}

TEST_F(EndScreenTest, CollectPaysOnceAtMultiplierOneAsNormal) {
    GameCompletedPanel& panel = Finish({.star = 0, .cash = 150});
    AfterEntrance();
    panel.noButton->Click();
    // The second tap and the story tap after it must find the screen already used up: 100 + 150
    // stays 250, with a single event. The zero stars leave no event either.
    panel.noButton->Click();
    panel.storyButton->onClick.Invoke();
    EXPECT_EQ(DataManager::_playerData.cashCount, 250);
    EXPECT_EQ(DataManager::_playerData.starCount, 10);
    EXPECT_EQ(CurrencyEvents(), (Texts{"CurrencySource:Cash:FinishEpisode:normal:150"}));
    EXPECT_FALSE(panel.isPointMove) << "the slider stops at the payment";
    const PlayerData stored = Stored();
    EXPECT_EQ(stored.cashCount, 250) << "the payment is saved at once";
    // The payment and the zeroed amounts are saved together, so a later settlement cannot pay the
    // cash twice. The record itself remains, since the level rise is still owed until the continue
    // routine ends.
    ASSERT_TRUE(stored.pendingEpisodeReward.has_value());
    EXPECT_EQ(stored.pendingEpisodeReward->cashCount, 0);
    EXPECT_TRUE(stored.pendingEpisodeReward->levelRise);
}

// After the payment the counters and the multiplier label show what was paid, not the slider's offer;
// a chest that opens later shows its gems at the paid multiple too.
TEST_F(EndScreenTest, AfterThePaymentTheCountersShowWhatWasPaid) {
    struct Case {
        const char* name;
        bool video;
        const char* multiplier;
        const char* stars;
        const char* cash;
        const char* gems;  // the chest opens after the payment
    };
    const Case cases[] = {
        {"collect with the slider at X4", false, "X1", "2", "150", "3"},
        {"video at X3", true, "X3", "6", "450", "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.video) ReadyAds();
        GameCompletedPanel& panel = Finish({.star = 2, .cash = 150, .rewardIndex = 3});
        // At 1.25 s the buttons already work while the chest is closed, so the payment comes first
        // and the chest opens on an already paid screen.
        Frames(25, kFrame);  // buttons live, chest still closed
        // No frame passes before the check, so the label has to follow the slider's change at
        // once. 3.2 counts as 3 and offers 450; 4.5 counts as 4 and offers 600, yet the collect
        // button still pays 150.
        panel.clainmSlider->SetValue(c.video ? 3.2f : 4.5f);
        ASSERT_EQ(panel.cashItem->countText->text(), c.video ? "450" : "600") << "the offer follows the slider";
        if (c.video) {
            panel.getADButton->Click();
            Frames(60, 0.1f);
        } else {
            panel.noButton->Click();
            Frames(4, kFrame);
        }
        ASSERT_TRUE(panel.chestOpen->activeSelf());
        EXPECT_EQ(panel.claimCountText->text(), c.multiplier);
        EXPECT_EQ(panel.starItem->countText->text(), c.stars);
        EXPECT_EQ(panel.cashItem->countText->text(), c.cash);
        EXPECT_EQ(panel.gemItem->countText->text(), c.gems);
        Frames(60, 0.1f);
        EXPECT_EQ(panel.cashItem->countText->text(), c.cash) << "the stopped slider changes nothing any more";
        // Collecting starts the continue routine by itself, but after a video it waits for this
        // tap. The 40 frames, 2 seconds, then let the screen close before the next case opens it.
        if (c.video) panel.nextButton->Click();
        Frames(40, kFrame);
    }
}

TEST_F(EndScreenTest, AVideoAtSlider3_7PaysThreeTimesAsDoubleThenOffersContinue) {
    ReadyAds();
    GameCompletedPanel& panel = Finish({.star = 2, .cash = 150, .rewardIndex = 3});
    Frames(31, kFrame);  // the chest is open
    // 3.7 pays three times: stars 10 + 2 x 3 = 16, cash 100 + 150 x 3 = 550, gems 5 + 3 x 3 = 14.
    // The events carry the label "double" whatever the multiple was.
    panel.clainmSlider->SetValue(3.7f);
    panel.getADButton->Click();
    EXPECT_EQ(AdRequests("RewardedVideo"), (Texts{"Game Completed RV"}));
    Frames(60, 0.1f);  // the video plays with the game paused, then rewards
    EXPECT_EQ(DataManager::_playerData.starCount, 16);
    EXPECT_EQ(DataManager::_playerData.cashCount, 550);
    EXPECT_EQ(DataManager::_playerData.gemCount, 14);
    EXPECT_EQ(CurrencyEvents(), (Texts{"CurrencySource:Star:FinishEpisode:double:6",
                                       "CurrencySource:Cash:FinishEpisode:double:450",
                                       "CurrencySource:Gem:FinishEpisode:double:9"}));
    EXPECT_FALSE(panel.noButtonGroupnon->object().activeSelf());
    EXPECT_FALSE(panel.getADButtonGroup->object().activeSelf());
    EXPECT_TRUE(panel.nextButtonGroup->object().activeSelf());
    EXPECT_FLOAT_EQ(panel.nextButtonGroup->alpha(), 1.0f);
    // The lock taken for the video has to be released again, or the continue button that has just
    // appeared would refuse its tap.
    EXPECT_FALSE(panel.isClackButton);
    EXPECT_EQ(Record().dramaLevel, 3) << "continue is still to be tapped";

    panel.nextButton->Click();
    Frames(30, kFrame);
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::GameCompletedPanel));
    EXPECT_EQ(Stored().starCount, 16);
    EXPECT_EQ(Stored().GetDramaSchedul("Tessaron")->dramaLevel, 4);
}

TEST_F(EndScreenTest, AVideoWithoutFillChangesNothingAndCollectStillWorks) {
    // Has to come before ReadyAds, which already loads the rewarded video.
    engine::AdMediation::Instance().SetFill(engine::AdFormat::RewardedVideo, false);
    ReadyAds();
    GameCompletedPanel& panel = Finish({});
    AfterEntrance();
    panel.getADButton->Click();
    Frames(60, 0.1f);
    EXPECT_EQ(DataManager::_playerData.cashCount, 100);
    EXPECT_TRUE(panel.noButtonGroupnon->object().activeSelf());
    EXPECT_FALSE(panel.nextButtonGroup->object().activeSelf());
    // A video that could not be shown must not keep the buttons locked, or the player would have
    // no way off the screen.
    panel.noButton->Click();
    EXPECT_EQ(DataManager::_playerData.cashCount, 250);
}

TEST_F(EndScreenTest, ARewardArrivingAfterACollectBringsNoContinueButtonBack) {
    ReadyAds();
    GameCompletedPanel& panel = Finish({});
    AfterEntrance();
    panel.getADButton->Click();
    panel.noButton->Click();  // while the video plays
    // 8 seconds cover the 5 second video and the 1.3 second wait one after the other, so both the
    // late reward and the continue routine have run by the time of the checks.
    Frames(80, 0.1f);
    EXPECT_EQ(DataManager::_playerData.cashCount, 250) << "paid once, at x1";
    EXPECT_FALSE(panel.nextButtonGroup->object().activeSelf());
    // The level went from 3 to 4; a second continue routine would have made it 5.
    EXPECT_EQ(Stored().GetDramaSchedul("Tessaron")->dramaLevel, 4) << "one continue routine only";
}

TEST_F(EndScreenTest, ACollectBeforeTheChestOpensStillPaysTheChestGems) {
    GameCompletedPanel& panel = Finish({.rewardIndex = 3});
    Frames(25, kFrame);  // 1.25 s: buttons live, chest still closed
    ASSERT_TRUE(panel.chestClose->activeSelf());
    panel.noButton->Click();
    // The payment takes the gems from the owed reward, not from the counter on screen, which still
    // reads 0 at this point: 5 + 3 = 8. The opening afterwards is display alone; if it paid too,
    // the total would be 11.
    EXPECT_EQ(DataManager::_playerData.gemCount, 8);
    EXPECT_EQ(Stored().gemCount, 8);
    Frames(4, kFrame);
    EXPECT_TRUE(panel.chestOpen->activeSelf()) << "the chest still opens on screen";
    EXPECT_EQ(DataManager::_playerData.gemCount, 8) << "and pays nothing more";
}

TEST_F(EndScreenTest, TheStoryButtonShowsAToastWhileLockedAndGoesToTheMainSceneWhenUnlocked) {
    GameCompletedPanel& locked = Finish({.epNumber = 5});
    AfterEntrance();
    locked.storyButton->onClick.Invoke();  // hidden, but a tap must still be refused
    EXPECT_EQ(toasts, (Texts{"WaitToUnlock"}));
    EXPECT_EQ(DataManager::_playerData.cashCount, 100);
    // A refused tap leaves the screen unlocked, so the collect just below still goes through.
    EXPECT_FALSE(locked.isClackButton);
    locked.noButton->Click();
    Frames(30, kFrame);

    // Episode 18 equals the unlock level, so the limit itself counts as unlocked.
    GameCompletedPanel& panel = Finish({.cash = 150, .epNumber = 18});
    EXPECT_TRUE(DataManager::_playerData.isUnlockStory);
    EXPECT_TRUE(panel.storyButton->object().activeSelf());
    AfterEntrance();
    panel.storyButton->Click();
    // 100 + 150 from the first screen + 150 from this one. The story button pays like collect and
    // differs in where it leads: it sets the scene to load to the main menu.
    EXPECT_EQ(DataManager::_playerData.cashCount, 400);
    EXPECT_EQ(DataManager::_dontSaveData.loadingScene, LoadingScene::MainMenu);
    const Texts tutorials = [] {
        Texts ids;
        for (const std::string& id : engine::ProductAnalytics::Instance().DesignEventIds()) {
            if (id.starts_with("Tutorial:")) ids.push_back(id);
        }
        return ids;
    }();
    EXPECT_EQ(tutorials, (Texts{"Tutorial:Pretty:00:Complete"}));
    EXPECT_EQ(DataManager::_playerData.bePrettyGuide, 1);
}

TEST_F(EndScreenTest, TheFirstEndScreenOfADramaGuidesToCollect) {
    // The guide canvas has to exist before the screen is shown, as the guide draws its circle
    // through the GuideMask instance.
    BuiltInTemplates::Register(kGuideCanvasPath, BuildGuideCanvasTemplate);
    ASSERT_NE(CreateGuideCanvas(), nullptr);
    Frames(1);
    GameCompletedPanel& panel = Finish({.dramaLevel = 1});
    AfterEntrance();
    ASSERT_NE(GuideMask::Instance(), nullptr);
    EXPECT_TRUE(GuideMask::Instance()->guide) << "a circle around the collect button";
    panel.noButton->Click();
    EXPECT_FALSE(GuideMask::Instance()->guide);
    EXPECT_TRUE(DataManager::_playerData.isGameCompletedGuide);
    // The order is part of the check: the guide starts on its own, and the tap first pays and then
    // completes the guide.
    EXPECT_EQ(engine::ProductAnalytics::Instance().DesignEventIds(),
              (Texts{"Tutorial:GameCompleted:00:Start", "CurrencySource:Star:FinishEpisode:normal:2",
                     "CurrencySource:Cash:FinishEpisode:normal:150", "Tutorial:GameCompleted:00:Complete"}));
}

TEST_F(EndScreenTest, TheAutomatedTesterCollectsAtTheEndOfTheEntranceWithoutTheGuide) {
    AutomatedTestingFlag::isTesting = true;
    // Nothing is tapped in this test. The level rising from 1 to 2 shows that the screen collected
    // and continued by itself, and level 1 would otherwise have brought up the guide.
    Finish({.dramaLevel = 1});
    AfterEntrance();
    EXPECT_EQ(DataManager::_playerData.cashCount, 250);
    EXPECT_FALSE(DataManager::_playerData.isGameCompletedGuide);
    EXPECT_EQ(Record().dramaLevel, 2);
}

// ---- the continue routine and the way out ------------------------------------------------------------------

TEST_F(EndScreenTest, ContinueRaisesTheLevelWaits1_3SecondsThenLoadsAndSaves) {
    struct Case {
        int levelBefore;
        Texts achievements;
    };
    // The achievement follows the level after the rise, at multiples of five up to 25: 5 gives 01,
    // 10 gives 02 and 25 gives 05. Level 30 is past the last one, and 7 is no multiple of five.
    for (const Case& c : {Case{4, {"Achievement:Tessaron:01Episode"}}, Case{9, {"Achievement:Tessaron:02Episode"}},
                          Case{24, {"Achievement:Tessaron:05Episode"}}, Case{29, {}}, Case{6, {}}}) {
        SCOPED_TRACE("level before " + std::to_string(c.levelBefore));
        // Set again for each case, so that the false at the end proves the routine cleared it.
        DataManager::_dontSaveData.isEndSceneNode = true;
        GameCompletedPanel& panel = Finish({.dramaLevel = c.levelBefore, .isJumpAD = true});
        AfterEntrance();
        panel.noButton->Click();
        EXPECT_EQ(Record().dramaLevel, c.levelBefore + 1);
        EXPECT_EQ(Achievements(), c.achievements);
        // The new level exists in memory alone during the wait. A run that ends here still has the
        // level rise in its owed reward, so nothing is lost and nothing is counted twice.
        EXPECT_EQ(Stored().GetDramaSchedul("Tessaron")->dramaLevel, c.levelBefore) << "not saved before the wait";
        Frames(25, kFrame);  // 1.25 s
        EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::GameCompletedPanel));
        // Opening can take several ticks, so a loader that is still loading counts as opened too,
        // both here and in the check after the wait.
        EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::LoadingPanel) || UIManager::IsLoading(PanelName::LoadingPanel));
        Frames(2, kFrame);  // 1.35 s
        EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::GameCompletedPanel));
        EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::LoadingPanel) || UIManager::IsLoading(PanelName::LoadingPanel));
        EXPECT_FALSE(DataManager::_dontSaveData.isEndSceneNode);
        const PlayerData stored = Stored();
        EXPECT_EQ(stored.GetDramaSchedul("Tessaron")->dramaLevel, c.levelBefore + 1);
        EXPECT_FALSE(stored.pendingEpisodeReward.has_value()) << "everything owed is paid and saved";
        UIManager::Close(PanelName::LoadingPanel);
    }
}

TEST_F(EndScreenTest, TheWayOutAsksForAnInterstitialFromLevelFiveUnlessTheEpisodeSkipsIt) {
    ReadyAds();
    struct Case {
        int levelAfter;
        bool isJumpAD;
        bool episodesList;
        bool interstitial;
    };
    // The level after the rise decides: 5 asks and 4 does not. The last two cases would qualify by
    // level, but the episode's own flag or the open episode list holds the interstitial back.
    for (const Case& c : {Case{5, false, false, true}, Case{4, false, false, false}, Case{5, true, false, false},
                          Case{8, false, true, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.levelAfter) + (c.isJumpAD ? ", jump" : "") +
                     (c.episodesList ? ", list open" : ""));
        if (c.episodesList) UIManager::Open(PanelName::EpisodesListPanel);
        Frames(1, kFrame);
        // The routine raises the level by one before it decides about the ad, so the record starts
        // one below the level under test.
        GameCompletedPanel& panel = Finish({.dramaLevel = c.levelAfter - 1, .isJumpAD = c.isJumpAD});
        AfterEntrance();
        panel.noButton->Click();
        Frames(30, kFrame);
        EXPECT_EQ(AdRequests("Interstitial"), c.interstitial ? Texts{"GameCompleted"} : Texts{});
        Frames(80, 0.1f);  // any interstitial plays out
        UIManager::Close(PanelName::LoadingPanel);
        UIManager::Close(PanelName::EpisodesListPanel);
    }
}

TEST_F(EndScreenTest, LevelElevenOpensTheRatingPromptEvenWithTheInterstitialSkipped) {
    // Removes the prompt's stored mark before the object is created, so that an earlier answer
    // cannot keep it from opening.
    engine::Prefs::Store().DeleteKey(AppStoreReview::AppStoreReviewPanel::kPrefKey);
    ASSERT_NE(CreateAppStoreReviewObject(), nullptr);
    Frames(1);
    // Level 12 goes first because level 11 leaves the game paused with the time scale at 0, and a
    // case after it could not get through the entrance. The pair also shows that the prompt
    // belongs to exactly 11, not to 11 and above.
    for (int levelAfter : {12, 11}) {
        SCOPED_TRACE("level " + std::to_string(levelAfter));
        GameCompletedPanel& panel = Finish({.dramaLevel = levelAfter - 1, .isJumpAD = true});
        AfterEntrance();
        panel.noButton->Click();
        Frames(30, kFrame);
        EXPECT_TRUE(AdRequests("Interstitial").empty());
        const bool asked = levelAfter == 11;
        EXPECT_EQ(GameSettingsTool::pauseStatus.contains(PauseCaller::AppStoreReview), asked);
        EXPECT_EQ(runtime.time().timeScale(), asked ? 0.0f : 1.0f);
        UIManager::Close(PanelName::LoadingPanel);
    }
}

// ---- no loss at any checkpoint ------------------------------------------------------------------------------

// Kills the run at each checkpoint of the screen, then boots a fresh process on what was stored and
// settles: the player ends with every reward (at the multiplier already paid, else 1), the chest gems,
// the level rise and the reset chest progress, exactly once.
TEST_F(EndScreenTest, AKillAtAnyCheckpointLosesNothingOnceTheBootSettles) {
    // The checkpoints follow the life of the owed reward: saved in full at the show, reduced to
    // the level rise by a payment, and gone after the continue routine's save.
    enum class Kill { AfterShow, BeforeTheChestOpens, AfterCollect, AfterVideoCollect, DuringTheWait, AfterContinue };
    struct Case {
        const char* name;
        Kill kill;
        int stars, cash, gems;  // the totals after the settlement
    };
    ReadyAds();
    // Before: 10 stars, 100 cash, 5 gems; the episode: 2 stars, 150 cash, a chest of 3 gems.
    for (const Case& c : {Case{"after show", Kill::AfterShow, 12, 250, 8},
                          Case{"before the chest opens", Kill::BeforeTheChestOpens, 12, 250, 8},
                          Case{"after collect", Kill::AfterCollect, 12, 250, 8},
                          Case{"after a x3 video", Kill::AfterVideoCollect, 16, 550, 14},
                          Case{"during the wait", Kill::DuringTheWait, 12, 250, 8},
                          Case{"after continue", Kill::AfterContinue, 12, 250, 8}}) {
        SCOPED_TRACE(c.name);
        Restart();  // the same starting point for every case
        PlayerData& start = DataManager::_playerData;
        // Restart brings back what the previous case stored, so the player is wiped, seeded and
        // saved again. Without this the totals would pile up from case to case.
        start = PlayerData{};
        SeedPlayer(start);
        DataManager::SaveData();
        DataManager::_allConfig.dramaObjectArray.deamaObjectArray = {Tessaron()};

        // An index of 3 makes this the fourth episode, so each case has a chest to lose as well.
        // It also makes the expected index after settlement 0, and the expected level 3 + 1 = 4.
        GameCompletedPanel& panel = Finish({.star = 2, .cash = 150, .rewardIndex = 3, .dramaLevel = 3});
        switch (c.kill) {
            case Kill::AfterShow:
                break;
            case Kill::BeforeTheChestOpens:
                Frames(25, kFrame);
                // The collect comes before the chest has opened, so the gems could be lost here if
                // they were tied to the animation.
                panel.noButton->Click();
                break;
            case Kill::AfterCollect:
                AfterEntrance();
                panel.noButton->Click();
                break;
            case Kill::AfterVideoCollect:
                Frames(31, kFrame);
                panel.clainmSlider->SetValue(3.7f);
                panel.getADButton->Click();
                Frames(60, 0.1f);
                // Makes sure that the video has really paid before the run is cut off; otherwise
                // this would repeat the "after show" case with the wrong totals.
                ASSERT_TRUE(panel.nextButtonGroup->object().activeSelf());
                break;
            case Kill::DuringTheWait:
                AfterEntrance();
                panel.noButton->Click();
                // Half a second into the 1.3 second wait: paid and saved, but with the level rise
                // not yet stored.
                Frames(10, kFrame);
                break;
            case Kill::AfterContinue:
                AfterEntrance();
                panel.noButton->Click();
                Frames(30, kFrame);
                break;
        }

        Restart();
        // Read before the settlement clears it, as the return value has to say whether anything
        // was owed. Of the six checkpoints, the one after the continue routine is the one with
        // nothing left.
        const bool owed = DataManager::_playerData.pendingEpisodeReward.has_value();
        EXPECT_EQ(GameCompletedPanel::SettlePendingReward(), owed);
        EXPECT_EQ(c.kill == Kill::AfterContinue, !owed);
        // Checks the live player and the stored one alike, so the settlement has to save its own
        // work and not leave that to a later save.
        for (const PlayerData& p : {DataManager::_playerData, Stored()}) {
            EXPECT_EQ(p.starCount, c.stars);
            EXPECT_EQ(p.cashCount, c.cash);
            EXPECT_EQ(p.gemCount, c.gems);
            EXPECT_EQ(p.GetDramaSchedul("Tessaron")->dramaLevel, 4);
            EXPECT_EQ(p.GetDramaSchedul("Tessaron")->rewardIndex, 0);
            EXPECT_EQ(p.GetDramaSchedul("Tessaron")->sceneData->episode, "Ep6");
            EXPECT_FALSE(p.pendingEpisodeReward.has_value());
        }
        EXPECT_FALSE(GameCompletedPanel::SettlePendingReward()) << "a second boot pays nothing again";

        // Restart does not touch the UI, so the killed run's panels are closed by hand before the
        // next case opens its own.
        UIManager::Close(PanelName::GameCompletedPanel);
        UIManager::Close(PanelName::LoadingPanel);
        Frames(1, kFrame);
    }
}

TEST_F(EndScreenTest, SettlingSaturatesAndKeepsDefaultsForOldSaves) {
    // An old save has no owed reward at all.
    engine::Prefs::Store().SetString("PlayerData", R"({"starCount":3,"dramaName":"Tessaron"})");
    Restart();
    EXPECT_FALSE(DataManager::_playerData.pendingEpisodeReward.has_value());
    EXPECT_FALSE(GameCompletedPanel::SettlePendingReward());

    PlayerData& player = DataManager::_playerData;
    // The old save has no progress record for the drama, and the level rise needs one. The new
    // record starts at level 1, which is why 2 is expected below.
    player.CreateSceneData(std::nullopt, "Tessaron", "");
    player.cashCount = INT_MAX - 10;
    // The fields are the drama, stars, cash, gems and the level rise. Adding 150 to a total 10
    // below INT_MAX would overflow an int, so the sum has to stop at INT_MAX.
    player.pendingEpisodeReward = PendingEpisodeReward{"Tessaron", -4, 150, 3, true};
    EXPECT_TRUE(GameCompletedPanel::SettlePendingReward());
    EXPECT_EQ(player.starCount, 3) << "a negative amount adds nothing";
    EXPECT_EQ(player.cashCount, INT_MAX);
    EXPECT_EQ(player.gemCount, 3);
    EXPECT_EQ(player.GetDramaSchedul("Tessaron")->dramaLevel, 2);
    EXPECT_EQ(Stored().cashCount, INT_MAX);

    // The level saturates like the currencies (it used to overflow).
    player.GetDramaSchedul("Tessaron")->dramaLevel = INT_MAX;
    // All amounts are zero, but the level rise still makes this a reward that is owed, so settling
    // returns true.
    player.pendingEpisodeReward = PendingEpisodeReward{"Tessaron", 0, 0, 0, true};
    EXPECT_TRUE(GameCompletedPanel::SettlePendingReward());
    EXPECT_EQ(player.GetDramaSchedul("Tessaron")->dramaLevel, INT_MAX);
}

TEST_F(EndScreenTest, ContinueAtTheHighestLevelKeepsIt) {
    // The continue routine adds its level on a path of its own, tested here apart from the boot's
    // settlement: INT_MAX + 1 must not wrap round to a negative level.
    GameCompletedPanel& panel = Finish({.dramaLevel = INT_MAX, .isJumpAD = true});
    AfterEntrance();
    panel.noButton->Click();
    EXPECT_EQ(Record().dramaLevel, INT_MAX);
    Frames(30, kFrame);
    EXPECT_EQ(Stored().GetDramaSchedul("Tessaron")->dramaLevel, INT_MAX);
    UIManager::Close(PanelName::LoadingPanel);
}

TEST_F(EndScreenTest, AnEndScreenLeftWithoutItsContinueRoutinePaysBeforeTheNextOneOpens) {
    Finish({.star = 2, .cash = 150, .dramaLevel = 3});
    AfterEntrance();
    UIManager::Close(PanelName::GameCompletedPanel);  // left some other way: nothing paid, no level rise
    Frames(1, kFrame);
    EXPECT_EQ(DataManager::_playerData.cashCount, 100);
    // The markers -1 and 0 keep the record as the first screen left it, at index 1 and level 3.
    // Opening first settles the old debt, giving 100 + 150 cash, 10 + 2 stars and level 4, and
    // then counts this episode, which moves the index to 2.
    Finish({.star = 0, .cash = 150, .rewardIndex = -1, .dramaLevel = 0});
    EXPECT_EQ(DataManager::_playerData.cashCount, 250);
    EXPECT_EQ(DataManager::_playerData.starCount, 12);
    EXPECT_EQ(Record().dramaLevel, 4) << "the earlier screen's level rise";
    EXPECT_EQ(Record().rewardIndex, 2) << "both episodes counted towards the chest";
    const PlayerData stored = Stored();
    EXPECT_EQ(stored.cashCount, 250);
    // The old reward is settled before the new one is written into the same field; the other way
    // round, the first episode's pay would be overwritten.
    EXPECT_EQ(stored.pendingEpisodeReward->cashCount, 150) << "the new screen owes its own reward";
}

}  // namespace
}  // namespace orvo::testing
