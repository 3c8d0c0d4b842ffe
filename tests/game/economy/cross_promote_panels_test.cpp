// The cross-promotion panels over a cache an earlier run left: the series list's order, selection,
// events and two modes; the end screen's banner unlock and its cycling on real time.
#include "../core/ui/PanelFixture.h"

#include "engine/device/Device.h"
#include "engine/files/DataFolder.h"
#include "engine/images/Picture.h"
#include "engine/sdk/ProductAnalytics.h"
#include "engine/storage/PrefStore.h"
#include "game/core/data/DataManager.h"
#include "game/economy/ads/AdsSdk.h"
#include "game/economy/crosspromote/DownloadGitAssets.h"
#include "game/economy/crosspromote/MoreSeriesPanel.h"
#include "game/economy/templates/EconomyTemplates.h"
#include "game/story/EpisodeController.h"
#include "game/story/completed/GameCompletedMenuPanel.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestPictures.h"

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace orvo::testing {
namespace {

using MoreSeries::MoreSeriesPanel;

// Velkane, the series the panel treats as its own, stands second on purpose, so showing it first
// proves a reordering. The getUrl of moonlit is relative and has to be joined to the base address.
constexpr const char* kStatic = R"({"datas":[
 {"epName":"moonlit","imageFile":{"fileName":"m_list.png","version":"1"},"bjFile":{"fileName":"m_bg.png","version":"1"},
  "url":"https://example.org/moonlit","getUrl":"seen/moonlit"},
 {"epName":"velkane","imageFile":{"fileName":"v_list.png","version":"1"},"bjFile":{"fileName":"v_bg.png","version":"1"},
  "url":"https://example.org/velkane","getUrl":""},
 {"epName":"missing","imageFile":{"fileName":"gone.png","version":"1"},"bjFile":{"fileName":"gone.png","version":"1"},
  "url":"","getUrl":""}]})";

// Zero gives 3 x 2 = 6 frames and One a single frame. Two uses the same picture as One, so only
// its column count of 0 makes it uncuttable.
constexpr const char* kTrends = R"({"datas":[
 {"epName":"Zero","imageFile":{"fileName":"sheet.png","version":"1"},"horizontal":3,"vertical":2,"url":"https://example.org/0","getUrl":""},
 {"epName":"One","imageFile":{"fileName":"one.png","version":"1"},"horizontal":1,"vertical":1,"url":"https://example.org/1","getUrl":""},
 {"epName":"Two","imageFile":{"fileName":"one.png","version":"1"},"horizontal":0,"vertical":1,"url":"ftp://example.org/2","getUrl":""}]})";

class CrossPromotePanels : public PanelTest {
protected:
    CrossPromotePanels() {
        data = std::filesystem::temp_directory_path() /
               ("orvo-promo-panels-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(data);
        engine::DataFolder::SetPersistentDataPath(data);
        const auto cache = data / "URLAssets";
        // The cache is filled before Load, so the downloader finds what an earlier launch would
        // have left. Gone.png is named in the catalogue but never written.
        engine::WriteFileAtomic(cache / "Zorrenvale_Static.json", kStatic);
        engine::WriteFileAtomic(cache / "Zorrenvale_Trends.json", kTrends);
        for (const char* name : {"m_list.png", "m_bg.png", "v_list.png", "v_bg.png", "one.png"}) {
            engine::WriteFileAtomic(cache / name, PngBytes(4, 4));
        }
        engine::WriteFileAtomic(cache / "sheet.png", PngBytes(30, 20));
        // Preferences stay in memory, so a test neither reads nor changes what is stored on the
        // machine.
        engine::Prefs::Install(engine::PrefStore::OpenInMemory());
        DataManager::Reset();
        engine::ProductAnalytics::Instance().Reset();
        engine::Device::Instance().Reset();
        RegisterEconomyTemplates(catalogue);
        UIManager::Init();
        // The downloader of the run, made at launch, its base address a folder that is not there: the
        // catalogues come from the cache, impressions resolve under the base and fail unseen.
        DownloadGitAssets::DefaultBaseURL() = "file://" + (data / "server").string() + "/";
        DownloadGitAssets::Load();
        Frames(1);
        // Tests start only when the catalogue requests have failed and the cached copies are in
        // use.
        EXPECT_TRUE(WaitFor(runtime, [] { return engine::HttpClient::Main().InFlight() == 0; }));
    }
    ~CrossPromotePanels() override {
        // The flag is static, and the last test of the file leaves it set; without this the next
        // panel opened in the process would be close-only.
        MoreSeriesPanel::isClosePanel = false;
        DownloadGitAssets::Reset();
        engine::PictureStore::Reset();
        engine::DataFolder::Reset();
        DataManager::Reset();
        engine::Prefs::Reset();
        engine::Device::Instance().Reset();
        std::filesystem::remove_all(data);
    }

    // Gives null when the panel is not there or is of another type, which is why callers assert on
    // the result before using it.
    MoreSeriesPanel* OpenMoreSeries() {
        UIManager::Open(PanelName::MoreSeriesPanel);
        Frames(2);
        return dynamic_cast<MoreSeriesPanel*>(UIManager::GetPanel(PanelName::MoreSeriesPanel));
    }
    static std::vector<std::string> Events() { return engine::ProductAnalytics::Instance().DesignEventIds(); }
    // Matches the whole event id. The events are cleared once per test, in the constructor, so the
    // number is a total since the test began.
    static int Count(const std::string& event) {
        const auto ids = Events();
        return static_cast<int>(std::count(ids.begin(), ids.end(), event));
    }

    std::filesystem::path data;
};

TEST_F(CrossPromotePanels, TheListShowsTheOwnSeriesFirstSelectedWithPlayAndSkipsEntriesWithoutPictures) {
    MoreSeriesPanel* panel = OpenMoreSeries();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->epItems.size(), 2u);  // "missing" has no cached picture
    EXPECT_EQ(panel->epItems[0]->epName, "moonlit") << "the items keep catalogue order";
    const engine::Object& parent = panel->itemParent->object();
    // Two orders exist side by side: epItems follows the catalogue, while the child order under
    // itemParent decides what the player sees first.
    EXPECT_EQ(parent.child(0).GetComponent<MoreSeries::EpItem>()->epName, "velkane") << "shown first";
    ASSERT_TRUE(panel->selectEpItem);
    EXPECT_EQ(panel->selectEpItem->epName, "velkane");
    EXPECT_TRUE(panel->playButton->object().activeSelf());
    EXPECT_FALSE(panel->downloadButton->object().activeSelf());
    EXPECT_EQ(Count("CrossPromote:CrossPromoteShow:velkane"), 0) << "the own series is no impression";
    // The pictures shown are already in the cache, so opening the list must not request any of
    // them.
    for (const std::string& url : engine::HttpClient::Main().RequestedUrls()) {
        EXPECT_TRUE(url.ends_with(".json")) << url << ": only the catalogues were asked for";
    }
}

TEST_F(CrossPromotePanels, SelectingAnotherSeriesReportsOneImpressionAndDownloadOpensItsLink) {
    MoreSeriesPanel* panel = OpenMoreSeries();
    ASSERT_NE(panel, nullptr);
    MoreSeries::EpItem& other = *panel->epItems[0];
    other.button->Click();
    other.button->Click();  // the same selection again: nothing new
    EXPECT_EQ(Count("CrossPromote:CrossPromoteShow:moonlit"), 1);
    const auto& requested = engine::HttpClient::Main().RequestedUrls();
    // The base ends in "server/" and the entry says "seen/moonlit", which together give this
    // address. Two clicks still make one request.
    EXPECT_EQ(std::count(requested.begin(), requested.end(), "file://" + (data / "server/seen/moonlit").string()), 1);
    EXPECT_FALSE(panel->playButton->object().activeSelf());
    EXPECT_TRUE(panel->downloadButton->object().activeSelf());
    EXPECT_EQ(panel->showSelectImage->sprite, other.showImageSprite.name());
    panel->downloadButton->Click();
    // Comparing the whole list also proves that selecting the series opened nothing by itself.
    EXPECT_EQ(engine::Device::Instance().OpenedUrls(), std::vector<std::string>{"https://example.org/moonlit"});
    EXPECT_EQ(Count("CrossPromote:CrossPromoteClick:moonlit"), 1);
}

TEST_F(CrossPromotePanels, CloseOnlyModeLastsOneShowingAndTheAdComesBackAsItWas) {
    // The ad starts out visible, so that hiding it and bringing it back are both changes the test
    // can see.
    AdsSdk::AD().IsShowMRec = true;
    // Set before opening, since the mode belongs to the showing that follows.
    MoreSeriesPanel::isClosePanel = true;
    MoreSeriesPanel* panel = OpenMoreSeries();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(AdsSdk::AD().IsShowMRec) << "hidden while the list is up";
    panel->playButton->Click();
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::MoreSeriesPanel));
    Frames(25);  // the 0.35 s fade
    EXPECT_FALSE(panel->object().activeSelf());
    EXPECT_TRUE(AdsSdk::AD().IsShowMRec) << "the medium rectangle is back";
    EXPECT_FALSE(MoreSeriesPanel::isClosePanel);

    // The next showing is not close-only: play finishes the episode, here with none playing it closes
    // and says why.
    OpenMoreSeries();
    // The pointer from the first showing is used again: closing only deactivates the panel, and
    // opening brings the same object back.
    panel->playButton->Click();
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::MoreSeriesPanel));
    EXPECT_EQ(log.Count("MoreSeriesPanel: no episode is playing"), 1u);
}

// An episode controller of a given number, for the end screen's block.
engine::Handle<EpisodeController> Episode(int number) {
    engine::Object& object = engine::Object::Create("Episode" + std::to_string(number));
    auto& controller = object.AddComponent<EpisodeController>();
    controller.epNumber = number;
    return &controller;
}

// Plain pointers that own nothing. `rect` belongs to the banner button, the part that slides, and
// not to the menu's root.
struct Banner {
    GameCompletedMenuPanel* menu = nullptr;
    engine::RectTransform* rect = nullptr;
};

// Builds by hand just the objects the banner needs and wires them to the menu's fields. Init comes
// last, when every one of these fields is set.
Banner MakeBanner() {
    engine::Object& root = engine::Object::Create("Menu");
    root.AddComponent<engine::RectTransform>();
    auto& menu = root.AddComponent<GameCompletedMenuPanel>();
    engine::Object& banner = engine::Object::Create("CrossPromoteButton", &root);
    auto& rect = banner.AddComponent<engine::RectTransform>();
    menu.crossPromoteImage = &banner.AddComponent<engine::Image>();
    menu.crossPromoteButton = &banner.AddComponent<engine::Button>();
    engine::Object& text = engine::Object::Create("Text", &banner);
    text.AddComponent<engine::RectTransform>();
    menu.crossPromoteText = &text.AddComponent<engine::Text>();
    engine::Object& more = engine::Object::Create("MoreSeriesButton", &root);
    more.AddComponent<engine::RectTransform>();
    menu.moreSeriesButton = &more.AddComponent<engine::Button>();
    menu.Init();
    return {&menu, &rect};
}

TEST_F(CrossPromotePanels, TheBannerUnlocksOnceAtTheRemoteEpisodeNumber) {
    const Banner banner = MakeBanner();
    struct Case {
        int episode;
        bool unlocked;
        int unlockEvents;
    };
    // One menu and one saved state serve all rows, so their order matters. Episode 14 is too early
    // and 15 unlocks with one event. Episode 16 adds no second event, and going back to 3 does not
    // lock the banner again.
    const Case cases[] = {{14, false, 0}, {15, true, 1}, {16, true, 1}, {3, true, 1}};
    for (const Case& c : cases) {
        banner.menu->Show(Episode(c.episode));
        EXPECT_EQ(DataManager::_playerData.UnlockCrossPromote, c.unlocked) << c.episode;
        EXPECT_EQ(Count("CrossPromote:CrossPromoteUnlock"), c.unlockEvents) << c.episode;
        EXPECT_EQ(banner.menu->isCD, c.unlocked) << c.episode;
        EXPECT_EQ(banner.menu->moreSeriesButton->object().activeSelf(), c.unlocked) << c.episode;
    }
    // Out of sight until the slide: 1 s of wait, then 0.3 s.
    banner.menu->Show(Episode(20));
    EXPECT_FLOAT_EQ(banner.rect->anchoredPosition3D().x, -280.0f);
    // Still inside the wait, so the banner must not have moved. The 25 frames after the next check
    // carry it past the wait and the slide together.
    Frames(45);
    EXPECT_FLOAT_EQ(banner.rect->anchoredPosition3D().x, -280.0f);
    Frames(25);
    EXPECT_FLOAT_EQ(banner.rect->anchoredPosition3D().x, 0.0f);
}

TEST_F(CrossPromotePanels, TheBannerCyclesEntriesEveryTenSecondsAndFramesEveryFifteenthOnRealTime) {
    // Unlocked beforehand, so the test starts with the cycling and does not depend on the unlock.
    DataManager::_playerData.UnlockCrossPromote = true;
    const Banner banner = MakeBanner();
    banner.menu->Show(Episode(20));
    runtime.time().SetTimeScale(0.0f);  // the game paused: the banner goes on
    EXPECT_EQ(banner.menu->crossPromoteText->text(), "Zero");
    ASSERT_EQ(banner.menu->showImageSprite.size(), 6u);
    std::vector<std::string> frames;
    // Eight steps of 0.15 s, one picture per step. Steps 0 to 5 show the six frames and step 6
    // starts over at the first. Together they use up 1.2 s of the first entry's ten.
    for (int i = 0; i < 8; ++i) {
        Frames(1, 0.15f);
        frames.push_back(banner.menu->crossPromoteImage->sprite);
    }
    EXPECT_EQ(frames[0], banner.menu->showImageSprite[0].name());
    EXPECT_EQ(frames[5], banner.menu->showImageSprite[5].name());
    EXPECT_EQ(frames[6], banner.menu->showImageSprite[0].name()) << "the frames wrap";
    std::vector<std::string> texts;
    // With the 1.2 s already gone, the readings fall at 11.2, 21.2 and 31.2 s, clear of the
    // changes at 10, 20 and 30 s.
    for (int i = 0; i < 3; ++i) {
        Frames(50, 0.2f);  // 10 s
        texts.push_back(banner.menu->crossPromoteText->text());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"One", "Two", "Zero"}));
    // Once when the banner appeared and once when the cycle came round, so an impression counts
    // per turn of an entry and not per picture frame.
    EXPECT_EQ(Count("CrossPromote:CrossPromoteShow:Zero"), 2);
    // "Two" has a sheet that cannot be cut and a link that is not a web address.
    Frames(50, 0.2f);
    // Twenty more seconds lead from Zero past One to Two.
    Frames(50, 0.2f);
    EXPECT_EQ(banner.menu->crossPromoteText->text(), "Two");
    // An entry without frames still takes its turn and shows its name; it does not stop the cycle.
    EXPECT_TRUE(banner.menu->showImageSprite.empty());
    banner.menu->crossPromoteButton->Click();
    EXPECT_TRUE(engine::Device::Instance().OpenedUrls().empty());
}

TEST_F(CrossPromotePanels, TheListButtonOpensTheSeriesInCloseOnlyMode) {
    DataManager::_playerData.UnlockCrossPromote = true;
    const Banner banner = MakeBanner();
    banner.menu->Show(Episode(20));
    banner.menu->moreSeriesButton->Click();
    Frames(2);
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::MoreSeriesPanel));
    // The button sets the flag on the way in. It is still set here because it is cleared when the
    // panel closes, and the panel is open.
    EXPECT_TRUE(MoreSeriesPanel::isClosePanel);
}

}  // namespace
}  // namespace orvo::testing
