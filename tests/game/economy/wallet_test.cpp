/*
 * Drives the wallet through the static delegates that CurrencyPanel fills on its first load, and
 * checks what a change leaves behind: the count, the analytics records, the sound, the particle
 * burst and the rolling label. The count in the player data changes at once, while the label
 * follows later: a gain waits and then rolls, a spend starts rolling right away. Writing a count
 * directly does not move its label, so tests that need both to agree call Show or open the panel
 * afterwards. Player data, delegates, preferences and analytics are process-wide, which is why the
 * fixture resets them.
 */
#include "../core/ui/PanelFixture.h"

#include "engine/sdk/ProductAnalytics.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIParticles.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIAudio.h"
#include "game/economy/CurrencyPanel.h"
#include "game/economy/CurrencyPlusAnimator.h"
#include "game/core/ui/PanelName.h"
#include "game/economy/templates/CurrencyPanelTemplate.h"
#include "game/economy/templates/RewardsPanelTemplate.h"

#include <climits>
#include <ostream>
#include <string>
#include <vector>

namespace orvo::testing {
namespace {

enum class Currency { Star, Cash, Gem };

// Besides making failure messages readable, this text is compared with the currency name in the
// analytics records, so its spelling must match the one the wallet sends.
std::ostream& operator<<(std::ostream& out, Currency currency) {
    return out << (currency == Currency::Star ? "Star" : currency == Currency::Cash ? "Cash" : "Gem");
}

// Builds a fresh player on episode 3 with no stars, a state in which the star counter is hidden.
// The panels are registered but not opened, so a test can look at the delegates before the wallet
// has loaded.
class WalletTest : public PanelTest {
protected:
    WalletTest() {
        // An in-memory store goes in first, so nothing a test saves reaches the disk or the next
        // test.
        engine::Prefs::Install(engine::PrefStore::OpenInMemory());
        DataManager::Reset();
        // The delegates are static and survive their panel; handlers of an earlier test's wallet
        // would otherwise still be set.
        CurrencyPanel::ResetDelegates();
        engine::ProductAnalytics::Instance().ClearRecords();
        // The wallet and the reward popup as the game builds them; the shop a stand-in that counts its openings.
        catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::CurrencyPanel)), BuildCurrencyPanelTemplate);
        catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::RewardsPanel)), BuildRewardsPanelTemplate);
        RegisterPanel(PanelName::ShopPanel, 2, 0);
        SetEpisode("Ep3");
        UIManager::Init();
    }
    ~WalletTest() override {
        CurrencyPanel::ResetDelegates();
        DataManager::Reset();
        engine::Prefs::Reset();
    }

    // Writes a progress record for the same drama name that is made current. The wallet finds the
    // episode through that name, so the two must agree; with a name that has no record the episode
    // counts as zero.
    static void SetEpisode(const std::string& episode) {
        SceneData at;
        at.episode = episode;
        DataManager::_playerData.dramaName = "Tessaron";
        DataManager::_playerData.CreateSceneData(at, "Tessaron", "");
    }

    // Opens the panel and runs one frame, so that it is loaded and shown before a test reads its
    // labels. The reference stays valid only while the panel is loaded.
    CurrencyPanel& OpenWallet() {
        UIManager::Open(PanelName::CurrencyPanel);
        Frames(1);
        auto* panel = dynamic_cast<CurrencyPanel*>(UIManager::GetPanel(PanelName::CurrencyPanel));
        EXPECT_NE(panel, nullptr);
        return *panel;
    }

    // Returns the live field by reference, so a test can set a starting count as well as read the
    // result.
    static int& Count(Currency currency) {
        PlayerData& player = DataManager::_playerData;
        return currency == Currency::Star ? player.starCount
               : currency == Currency::Cash ? player.cashCount
                                            : player.gemCount;
    }
    static CurrencyPlusAnimator& Counter(CurrencyPanel& panel, Currency currency) {
        return currency == Currency::Star ? *panel.starCountGroup
               : currency == Currency::Cash ? *panel.cashCountGroup
                                            : *panel.gemCountGroup;
    }
    static std::string Label(CurrencyPanel& panel, Currency currency) {
        return Counter(panel, currency).currencyText->text();
    }
    // Calls the static delegate as the rest of the game does. The assertion before the call turns
    // an empty delegate into a test failure instead of a call into nothing; it leaves only this
    // helper, not the test.
    static void Plus(Currency currency, int value, engine::Handle<engine::RectTransform> follow,
                     const std::string& type, const std::string& id) {
        const auto& plus = currency == Currency::Star ? CurrencyPanel::PlusStarCount()
                           : currency == Currency::Cash ? CurrencyPanel::PlusCashCount()
                                                        : CurrencyPanel::PlusGemCount();
        ASSERT_TRUE(plus);
        plus(value, follow, type, id);
    }
    static void Minus(Currency currency, int value, const std::string& type, const std::string& id) {
        const auto& minus = currency == Currency::Star ? CurrencyPanel::MinusStarCount()
                            : currency == Currency::Cash ? CurrencyPanel::MinusCashCount()
                                                         : CurrencyPanel::MinusGemCount();
        ASSERT_TRUE(minus);
        minus(value, type, id);
    }

    static const std::deque<engine::AnalyticsRecord>& Records() {
        return engine::ProductAnalytics::Instance().Records();
    }
    static std::vector<std::string> DesignIds() { return engine::ProductAnalytics::Instance().DesignEventIds(); }
    static int Sounds() { return UIAudio::Audio()->audioSource().OneShotCount(); }

    // Every burst copy of the panel, playing or pooled (the template excluded).
    static std::vector<engine::UIParticles*> Bursts(CurrencyPanel& panel) {
        // The search includes inactive objects, since pooled bursts may be switched off. The
        // shared root limits it to this panel's hierarchy.
        std::vector<engine::UIParticles*> bursts;
        for (auto* particles : engine::Object::FindAllOfType<engine::UIParticles>(true)) {
            if (particles != panel.particleImage.Get() && &particles->object().root() == &panel.object().root()) {
                bursts.push_back(particles);
            }
        }
        return bursts;
    }
    // Returns the first burst still playing, so a test that wants a particular one must let the
    // earlier ones land first.
    static engine::UIParticles* PlayingBurst(CurrencyPanel& panel) {
        for (auto* burst : Bursts(panel)) {
            if (burst->isPlaying()) return burst;
        }
        return nullptr;
    }

    // Frames until the counter's label reads `label` (at most `limit`); -1 when it never does.
    int FramesUntil(CurrencyPanel& panel, Currency currency, const std::string& label, int limit = 200) {
        // A frame runs before each comparison, so the result is at least 1 even if the label
        // already matched. That makes it a count of frames run, which the rolling tests compare
        // exactly.
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1);
            if (Label(panel, currency) == label) return frame;
        }
        return -1;
    }

    // The row hangs on a canvas and not under the wallet, so a burst can only match it by world
    // position, not by copying the anchored one.
    engine::RectTransform& MakeFollow(engine::Vec2 position) {
        engine::Object& row = engine::Object::Create("RewardRow", &UIManager::GetCanvas(2)->object());
        auto& rect = row.AddComponent<engine::RectTransform>();
        rect.SetAnchoredPosition(position);
        return rect;
    }
};

// ---- the delegates ---------------------------------------------------------------------------------------

TEST_F(WalletTest, DelegatesAreEmptyUntilThePanelFirstLoadsAndThenFilledOnce) {
    EXPECT_FALSE(CurrencyPanel::PlusStarCount());
    EXPECT_FALSE(CurrencyPanel::PlusCashCount());
    EXPECT_FALSE(CurrencyPanel::PlusGemCount());
    EXPECT_FALSE(CurrencyPanel::MinusStarCount());
    EXPECT_FALSE(CurrencyPanel::MinusCashCount());
    EXPECT_FALSE(CurrencyPanel::MinusGemCount());
    // The seventh delegate is the one that shows the star counter; like the others it is filled by
    // the first load.
    EXPECT_FALSE(CurrencyPanel::_showStarGroup);

    OpenWallet();
    UIManager::Close(PanelName::CurrencyPanel);
    OpenWallet();  // reopening does not add handlers again
    EXPECT_TRUE(CurrencyPanel::_showStarGroup);
    Plus(Currency::Gem, 5, nullptr, "shop", "RVGem");
    Minus(Currency::Gem, 2, "Dialogue", "Episode003");
    // 5 - 2 = 3. Had reopening added a second set of handlers, each call would have counted twice,
    // giving 10 - 4 = 6 and four design events.
    EXPECT_EQ(DataManager::_playerData.gemCount, 3);
    EXPECT_EQ(DesignIds(), (std::vector<std::string>{"CurrencySource:Gem:shop:RVGem:5",
                                                     "CurrencySink:Gem:Dialogue:Episode003:2"}));
}

TEST_F(WalletTest, HandlersOfADestroyedPanelDoNothing) {
    OpenWallet();
    UIManager::Close(PanelName::CurrencyPanel);
    // Closing only hides the panel and keeps it loaded; unloading is what destroys it, and the
    // frame lets that take effect.
    UIManager::UnloadUI(PanelName::CurrencyPanel);
    Frames(1);
    EXPECT_EQ(UIManager::GetPanel(PanelName::CurrencyPanel), nullptr);
    ASSERT_TRUE(CurrencyPanel::PlusCashCount());  // still set: the handler finds no panel

    Plus(Currency::Cash, 10, nullptr, "shop", "GemToCash");
    EXPECT_EQ(DataManager::_playerData.cashCount, 0);
    // With no panel there is no count and no record either, so the analytics never show a gain the
    // player did not get.
    EXPECT_TRUE(Records().empty());
}

// ---- gains and spends ------------------------------------------------------------------------------------

struct GainCase {
    Currency currency;
    int held;
    int value;
    int expected;
    int particles;
    float rotation;
    std::string design;
};

TEST_F(WalletTest, GainsAddFlyABurstPlayTheSoundAndReport) {
    // The particle number follows the amount up to a limit of 20: 2 gives 2, 20 gives 20, and both
    // 21 and 150 still give 20. Only the cash burst starts rotated.
    const std::vector<GainCase> cases{
        {Currency::Star, 0, 2, 2, 2, 0.0f, "CurrencySource:Star:Dialogue:Episode003:2"},
        {Currency::Cash, 40, 150, 190, 20, 65.0f, "CurrencySource:Cash:Dialogue:Episode003:150"},
        {Currency::Gem, 7, 20, 27, 20, 0.0f, "CurrencySource:Gem:Dialogue:Episode003:20"},
        {Currency::Gem, 7, 21, 28, 20, 0.0f, "CurrencySource:Gem:Dialogue:Episode003:21"},
    };
    CurrencyPanel& panel = OpenWallet();
    for (const GainCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.currency << " +" << c.value);
        Count(c.currency) = c.held;
        engine::ProductAnalytics::Instance().ClearRecords();
        const int sounds = Sounds();
        // The frames also matter for the search below: PlayingBurst takes the first burst it
        // finds, so an older one in flight could be mistaken for this case's.
        Frames(60);  // bursts of earlier cases land and return to the pool

        Plus(c.currency, c.value, nullptr, "Dialogue", "Episode003");

        EXPECT_EQ(Count(c.currency), c.expected);
        EXPECT_EQ(Sounds(), sounds + 1);
        // A change sends two records, the resource event first and the design event second, so
        // index 0 is the resource one.
        ASSERT_EQ(Records().size(), 2u);
        const engine::AnalyticsRecord& resource = Records()[0];
        EXPECT_EQ(resource.kind, engine::AnalyticsKind::Resource);
        EXPECT_EQ(resource.Text("flow"), "Source");
        EXPECT_EQ(resource.Text("currency"), ::testing::PrintToString(c.currency));
        EXPECT_EQ(resource.fields["amount"].get<double>(), c.value);
        EXPECT_EQ(resource.Text("itemType"), "Dialogue");
        EXPECT_EQ(resource.Text("itemId"), "Episode003");
        EXPECT_EQ(DesignIds(), std::vector<std::string>{c.design});

        engine::UIParticles* burst = PlayingBurst(panel);
        ASSERT_NE(burst, nullptr);
        const CurrencyPlusAnimator& counter = Counter(panel, c.currency);
        EXPECT_EQ(burst->burstCount, c.particles);
        EXPECT_FLOAT_EQ(burst->startRotation, c.rotation);
        // The panel uses one burst template for the three currencies, so colour, texture and
        // target have to be taken from the matching counter each time, also when a pooled copy is
        // reused.
        EXPECT_EQ(burst->startColor, counter.color);
        EXPECT_EQ(burst->texture, counter.texture);
        EXPECT_EQ(burst->attractionTarget, counter.target);
        EXPECT_EQ(burst->object().parent(), &panel.object());
    }
}

struct SpendCase {
    Currency currency;
    int held;
    int value;
    int expected;
    std::string design;
};

TEST_F(WalletTest, SpendsSubtractStopAtZeroAndReportTheAmountAsked) {
    // A spend larger than the balance empties it but reports what was asked: 20 gems less 30
    // leaves 0, with 30 in the event. The last case starts at -5, where -5 - 2147483647 is below
    // the smallest int, so the subtraction cannot be done in plain int arithmetic.
    const std::vector<SpendCase> cases{
        {Currency::Star, 5, 3, 2, "CurrencySink:Star:shop:StarToCash:3"},
        {Currency::Cash, 900, 900, 0, "CurrencySink:Cash:shop:StarToCash:900"},
        {Currency::Gem, 20, 30, 0, "CurrencySink:Gem:shop:StarToCash:30"},
        {Currency::Gem, -5, INT_MAX, 0, "CurrencySink:Gem:shop:StarToCash:2147483647"},  // a damaged record
    };
    CurrencyPanel& panel = OpenWallet();
    for (const SpendCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.currency << " " << c.held << " -" << c.value);
        Count(c.currency) = c.held;
        // Show puts the label at the count just written. Without it the roll would start from the
        // value of the previous case.
        panel.Show();
        engine::ProductAnalytics::Instance().ClearRecords();
        const int sounds = Sounds();

        Minus(c.currency, c.value, "shop", "StarToCash");

        EXPECT_EQ(Count(c.currency), c.expected);
        EXPECT_EQ(Sounds(), sounds);
        EXPECT_EQ(PlayingBurst(panel), nullptr);
        ASSERT_EQ(Records().size(), 2u);
        EXPECT_EQ(Records()[0].Text("flow"), "Sink");
        EXPECT_EQ(Records()[0].fields["amount"].get<double>(), c.value);
        EXPECT_EQ(Records()[0].Text("itemId"), "StarToCash");
        EXPECT_EQ(DesignIds(), std::vector<std::string>{c.design});
        const CurrencyPlusAnimator& counter = Counter(panel, c.currency);
        EXPECT_TRUE(counter.isTween);  // at once, no wait
        int frames = 0;
        // The limit keeps a counter that never finishes from hanging the test; it then fails on
        // the frame count.
        while (counter.isTween && frames < 100) {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(frames, 25);
        EXPECT_EQ(Label(panel, c.currency), std::to_string(c.expected));
    }
}

TEST_F(WalletTest, ZeroAndNegativeAmountsChangeNothing) {
    CurrencyPanel& panel = OpenWallet();
    DataManager::_playerData.gemCount = 10;
    DataManager::_playerData.cashCount = 10;
    const int sounds = Sounds();

    Plus(Currency::Gem, 0, nullptr, "shop", "RVGem");
    Minus(Currency::Gem, 0, "shop", "RVGem");
    // Zero is ignored without a message, unlike the negative amounts below, which are refused and
    // logged.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "CurrencyPanel"));

    Plus(Currency::Gem, -5, nullptr, "shop", "RVGem");   // would be a spend in disguise
    Minus(Currency::Cash, -500, "shop", "GemToCash");    // would be a gain in disguise
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CurrencyPanel: a gain of -5 Gem (shop:RVGem) refused"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CurrencyPanel: a spend of -500 Cash (shop:GemToCash) refused"));

    EXPECT_EQ(DataManager::_playerData.gemCount, 10);
    EXPECT_EQ(DataManager::_playerData.cashCount, 10);
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(Sounds(), sounds);
    EXPECT_TRUE(Bursts(panel).empty());
    // An entry in the queue would later roll the label to a total that was never reached.
    EXPECT_TRUE(Counter(panel, Currency::Gem).countQueue.empty());
}

TEST_F(WalletTest, GainsStopAtTheLargestCountAndTheLabelShowsItExactly) {
    CurrencyPanel& panel = OpenWallet();
    // Only 5 more fit below the maximum, so adding 100 has to stop at INT_MAX instead of wrapping
    // to a negative count.
    DataManager::_playerData.cashCount = INT_MAX - 5;

    Plus(Currency::Cash, 100, nullptr, "Bubble", "ADBubble");
    EXPECT_EQ(DataManager::_playerData.cashCount, INT_MAX);
    // The record keeps the 100 that were granted, not the 5 that fitted, just as a spend reports
    // the amount asked.
    EXPECT_EQ(Records()[0].fields["amount"].get<double>(), 100.0);
    Plus(Currency::Cash, INT_MAX, nullptr, "Bubble", "ADBubble");
    EXPECT_EQ(DataManager::_playerData.cashCount, INT_MAX);

    // A float cannot hold 2147483647 and rounds it to 2147483648, so the label's last value has to
    // come from the integer count.
    EXPECT_GT(FramesUntil(panel, Currency::Cash, "2147483647"), 0);
    Frames(60);
    EXPECT_FALSE(Counter(panel, Currency::Cash).isTween);
    EXPECT_EQ(Label(panel, Currency::Cash), "2147483647");
}

// ---- the rolling counter ---------------------------------------------------------------------------------

TEST_F(WalletTest, AGainRollsAfterItsWaitIn25FramesOnRealTime) {
    CurrencyPanel& panel = OpenWallet();
    runtime.time().SetTimeScale(0.0f);  // a popup holds the game: the roll still comes
    Plus(Currency::Gem, 100, nullptr, "shop", "RVGem");
    const CurrencyPlusAnimator& counter = Counter(panel, Currency::Gem);

    // The wait is approached frame by frame from just below, because its end may fall on either
    // side of a frame boundary; the tolerance of 0.021 s allows for one frame of 0.02 s.
    Frames(44);  // 0.88 s
    EXPECT_FALSE(counter.isTween);
    EXPECT_EQ(Label(panel, Currency::Gem), "0");
    int waited = 44;
    while (!counter.isTween && waited < 50) {
        Frames(1);
        ++waited;
    }
    ASSERT_TRUE(counter.isTween);
    EXPECT_NEAR(waited * 0.02, CurrencyPlusAnimator::kPlusDelaySeconds, 0.021);
    EXPECT_EQ(counter.plusToValue, 100);
    // The distance from the shown 0 to 100. A 25th of it is the step of 4 that the next frame
    // shows.
    EXPECT_FLOAT_EQ(counter.plusInterval, 100.0f);

    Frames(1);
    EXPECT_EQ(Label(panel, Currency::Gem), "4");  // a 25th of the distance per frame
    // One of the 25 frames has already run, so exactly 24 remain.
    EXPECT_EQ(FramesUntil(panel, Currency::Gem, "100"), 24);
    EXPECT_FALSE(counter.isTween);
}

TEST_F(WalletTest, RollsOfLargeCountsEndOnTheExactCount) {
    // At twenty million a float cannot hold the count + 1 nor move by a 25th of 1.
    DataManager::_playerData.cashCount = 20'000'000;
    CurrencyPanel& panel = OpenWallet();
    Plus(Currency::Cash, 1, nullptr, "Bubble", "ADBubble");
    // Up to 46 frames of waiting and 25 of rolling, with no spare frames: a roll that took longer
    // would still be running here.
    Frames(46 + 25);
    EXPECT_FALSE(Counter(panel, Currency::Cash).isTween);
    EXPECT_EQ(Label(panel, Currency::Cash), "20000001");
}

TEST_F(WalletTest, GainsInQuickSuccessionRollToEachTotalInTurn) {
    CurrencyPanel& panel = OpenWallet();
    const CurrencyPlusAnimator& counter = Counter(panel, Currency::Star);
    std::vector<int> targets;
    // Notes a target whenever it differs from the last one noted, so a total that was skipped or
    // rolled to out of order shows up in the list.
    auto watch = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (counter.isTween && (targets.empty() || targets.back() != counter.plusToValue)) {
                targets.push_back(counter.plusToValue);
            }
        }
    };
    Plus(Currency::Star, 1, nullptr, "Dialogue", "Episode001");
    watch(10);
    // The gains are 0.2 s apart, less than the 0.5 s a roll takes, so the later ones fall due
    // while an earlier roll is still running.
    Plus(Currency::Star, 2, nullptr, "Dialogue", "Episode001");
    watch(10);
    Plus(Currency::Star, 3, nullptr, "Dialogue", "Episode001");
    watch(100);

    // The targets are running totals and not single gains: 1, then 1 + 2 = 3, then 3 + 3 = 6.
    EXPECT_EQ(targets, (std::vector<int>{1, 3, 6}));
    EXPECT_EQ(Label(panel, Currency::Star), "6");
    EXPECT_TRUE(counter.countQueue.empty());
}

TEST_F(WalletTest, ASpendDuringAWaitingGainRollsToTheGainFirst) {
    CurrencyPanel& panel = OpenWallet();
    DataManager::_playerData.gemCount = 20;
    // Brings the label to 20 without a roll, so the counter is idle when the gain arrives.
    panel.Show();
    CurrencyPlusAnimator& counter = Counter(panel, Currency::Gem);

    Plus(Currency::Gem, 10, nullptr, "gemPack", "GiftGem");  // 30, waits
    Minus(Currency::Gem, 25, "Dialogue", "Episode004");      // 5
    EXPECT_EQ(DataManager::_playerData.gemCount, 5);
    // The spend starts a roll at once, but the roll takes the oldest waiting total, 30. The 5
    // stays queued until the gain's own wait is over, so the player sees the gain before the loss.
    EXPECT_TRUE(counter.isTween);
    EXPECT_EQ(counter.plusToValue, 30);  // not overtaking the gain
    EXPECT_EQ(counter.countQueue, std::deque<int>{5});

    EXPECT_GT(FramesUntil(panel, Currency::Gem, "30", 40), 0);
    EXPECT_GT(FramesUntil(panel, Currency::Gem, "5", 60), 0);  // when the gain's turn comes
    // Extra frames show that nothing left over moves the label again after it has reached the
    // final count.
    Frames(60);
    EXPECT_EQ(Label(panel, Currency::Gem), "5");
    EXPECT_TRUE(counter.countQueue.empty());
}

TEST_F(WalletTest, ChangesWhileHiddenReachTheLabelsAtTheNextShow) {
    CurrencyPanel& panel = OpenWallet();
    UIManager::Close(PanelName::CurrencyPanel);
    Plus(Currency::Cash, 450, nullptr, "Bubble", "ADBubble");
    Minus(Currency::Gem, 3, "Dialogue", "Episode002");
    // Written straight into the player data, without the delegates, so the only way the label can
    // learn of it is by Show reading the count.
    DataManager::_playerData.gemCount = 12;  // as a loaded record would hold
    Frames(100);
    EXPECT_EQ(DataManager::_playerData.cashCount, 450);
    EXPECT_EQ(Label(panel, Currency::Cash), "0");  // the hidden counter does not roll

    UIManager::Open(PanelName::CurrencyPanel);
    // No frame has run since opening, so Show sets the labels directly instead of rolling them.
    EXPECT_EQ(Label(panel, Currency::Cash), "450");
    EXPECT_EQ(Label(panel, Currency::Gem), "12");
    // Enough time for a roll queued while hidden to start and finish; the label must not replay
    // the gain.
    Frames(60);
    EXPECT_EQ(Label(panel, Currency::Cash), "450");
}

// ---- bursts ----------------------------------------------------------------------------------------------

TEST_F(WalletTest, BurstsStartAtFollowOrThePanelOriginAndAreReused) {
    CurrencyPanel& panel = OpenWallet();
    engine::RectTransform& row = MakeFollow({120.0f, -340.0f});

    Plus(Currency::Gem, 3, &row, "Spin", "Item2");
    engine::UIParticles* first = PlayingBurst(panel);
    ASSERT_NE(first, nullptr);
    // Points at the first copy's transform and stays usable below, because that copy is pooled and
    // not destroyed.
    const auto* rect = first->object().GetComponent<engine::RectTransform>();
    EXPECT_NEAR(rect->position().x, row.position().x, 1e-3);
    EXPECT_NEAR(rect->position().y, row.position().y, 1e-3);

    Frames(60);  // it lands and waits in the pool without listeners
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(first->object().parent(), panel.poolsGroup.Get());
    // A listener left on a pooled burst would fire again at the end of its next flight, together
    // with the new one.
    EXPECT_EQ(first->onStopped.listenerCount(), 0u);

    // The handle is taken while the row is alive and the row is destroyed afterwards, as when a
    // popup closes before its reward is paid. The wallet must then treat the target as absent.
    const engine::Handle<engine::RectTransform> gone(&row);
    engine::Object::Destroy(row.object());
    Frames(1);
    Plus(Currency::Cash, 30, gone, "Spin", "Item5");
    EXPECT_EQ(PlayingBurst(panel), first);  // reused from the pool
    EXPECT_EQ(first->object().parent(), &panel.object());
    // The reused copy last sat at the row, so its position has to be reset, not just left alone.
    EXPECT_EQ(rect->anchoredPosition3D(), (engine::Vec3{0.0f, 0.0f, 0.0f}));

    Plus(Currency::Star, 1, nullptr, "Spin", "Item0");  // the first still flies: a second copy
    EXPECT_EQ(Bursts(panel).size(), 2u);
    Frames(60);
    // Both copies return to the pool, so the pool grows only to the number of bursts that were in
    // flight together.
    EXPECT_EQ(panel.poolsGroup->childCount(), 2u);
}

// ---- the star counter ------------------------------------------------------------------------------------

TEST_F(WalletTest, StarCounterIsHiddenUntilStarsOrEpisodeElevenAndUnlocksForGood) {
    CurrencyPanel& panel = OpenWallet();
    engine::Object& stars = panel.starCountGroup->object();
    EXPECT_FALSE(stars.activeSelf());  // episode 3, no stars
    EXPECT_FALSE(DataManager::_playerData.isUnlockStar);

    Plus(Currency::Star, 1, nullptr, "Dialogue", "Episode003");
    EXPECT_TRUE(stars.activeSelf());
    // Having stars shows the counter, but the permanent flag is left alone, so spending the last
    // star hides it again below.
    EXPECT_FALSE(DataManager::_playerData.isUnlockStar);  // shown, not yet unlocked

    Minus(Currency::Star, 1, "shop", "StarToCash");
    panel.Show();
    EXPECT_FALSE(stars.activeSelf());  // no stars, episode 3

    // Episodes 10 and 11 are the two sides of the limit. The number must be compared as a number,
    // as in text "Ep2" sorts after "Ep11".
    SetEpisode("Ep10");
    panel.Show();
    EXPECT_FALSE(stars.activeSelf());
    SetEpisode("Ep11");
    panel.Show();
    EXPECT_TRUE(stars.activeSelf());
    EXPECT_TRUE(DataManager::_playerData.isUnlockStar);
    SetEpisode("Ep2");
    panel.Show();
    // Neither stars nor the episode would show it now, so only the stored flag keeps it visible.
    EXPECT_TRUE(stars.activeSelf());  // never cleared
}

TEST_F(WalletTest, TheEndScreenUnlocksTheStarCounter) {
    CurrencyPanel& panel = OpenWallet();
    // Goes through the static delegate, which needs the wallet to have loaded first; before that
    // it is empty.
    CurrencyPanel::_showStarGroup();
    EXPECT_TRUE(DataManager::_playerData.isUnlockStar);
    EXPECT_TRUE(panel.starCountGroup->object().activeSelf());
}

TEST_F(WalletTest, ShowWithoutAProgressRecordCountsAsEpisodeZero) {
    // No progress record exists under this name. Show has to cope with that, and a star balance
    // must still bring up the counter.
    DataManager::_playerData.dramaName = "Unknown";
    CurrencyPanel& panel = OpenWallet();
    EXPECT_FALSE(panel.starCountGroup->object().activeSelf());
    DataManager::_playerData.starCount = 4;
    panel.Show();
    EXPECT_TRUE(panel.starCountGroup->object().activeSelf());
    EXPECT_EQ(Label(panel, Currency::Star), "4");
}

// ---- the "+" button and storage --------------------------------------------------------------------------

TEST_F(WalletTest, PlusButtonOpensTheShopAtItsTop) {
    CurrencyPanel& panel = OpenWallet();
    // Starts from another section, so finding Top afterwards proves that the click wrote it.
    DataManager::_dontSaveData.shopPosition = ShopPosition::Gems;
    panel.plusCurrencyButton->Click();
    Frames(1);
    EXPECT_EQ(DataManager::_dontSaveData.shopPosition, ShopPosition::Top);
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::ShopPanel));
}

TEST_F(WalletTest, TheWalletNeverSaves) {
    // Saves once first, so there is a stored record to compare with at the end.
    DataManager::SaveData();
    const auto stored = engine::Prefs::Store().GetString("PlayerData");
    ASSERT_TRUE(stored.has_value());
    OpenWallet();

    Plus(Currency::Gem, 10, nullptr, "gemPack", "GiftGem");
    Minus(Currency::Cash, 5, "shop", "GemToCash");
    CurrencyPanel::_showStarGroup();
    Frames(100);
    UIManager::Close(PanelName::CurrencyPanel);
    // The gain did reach the player data in memory, so an unchanged stored record means that
    // nothing was saved, not that nothing happened. Saving is left to the callers, as the shop
    // does after an exchange.
    EXPECT_EQ(DataManager::_playerData.gemCount, 10);

    EXPECT_EQ(engine::Prefs::Store().GetString("PlayerData"), stored);
}

}  // namespace
}  // namespace orvo::testing
