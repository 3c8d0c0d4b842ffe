// The story selection: the current drama's cover centred at once, the scales, the release rules and the
// snap speed, the wrap of an endless drag, the progress bars, the two taps of a cover, the link covers;
// and the two pieces nothing opens: the legacy story list and the vertical prototype.
#include "../core/ui/PanelFixture.h"
#include "StoryFixture.h"

#include "engine/device/Device.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/Slider.h"
#include "game/core/GameSettingsHooks.h"
#include "game/core/data/DataManager.h"
#include "game/story/SceneLoading.h"
#include "game/story/selection/CustomHorizontalScrollView.h"
#include "game/story/selection/CustomVerticleScrollView.h"
#include "game/story/selection/EpisodeItem.h"
#include "game/story/selection/EpisodesListPanel.h"
#include "game/story/selection/EpisodesPanel.h"
#include "game/story/templates/EpisodesPanelTemplate.h"
#include "game/story/templates/StoryTemplates.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace orvo::testing {
namespace {

// The figures in the tests below take a cover as 600 wide with 60 between covers, so neighbouring
// centres stand kStep = 660 apart. A drag of -200, for example, leaves the right-hand neighbour at
// 660 - 200 = 460. Snap speed and release thresholds go by kWidth, positions in the row by kStep.
constexpr float kWidth = kEpisodeCoverWidth;
constexpr float kStep = kEpisodeCoverWidth + kEpisodeCoverSpacing;

// Builds one chain, start -> Ep1 -> Ep2 and so on, each episode on branch A and numbered by its
// place. The test of the second tap relies on the first link: a drama without a record starts at
// Ep1.
std::shared_ptr<SceneDataGraph> Episodes(int count) {
    GraphBuilder graph;
    graph.Start();
    for (int n = 1; n <= count; ++n) {
        const std::string name = "Ep" + std::to_string(n);
        graph.Episode(name, PlotBranch::A, n);
        graph.Link(n == 1 ? "start" : "Ep" + std::to_string(n - 1), name);
    }
    return graph.Build();
}

// Gives each test a row of four covers, three dramas and one link, with Tessaron as the current
// drama. The tests reach into the open panel through `panel` and `view`, which stay null until
// Open has run.
class EpisodesPanelTest : public PanelTest {
protected:
    EpisodesPanelTest() {
        // Saves go to a store in memory, so a test can read back what the panel wrote and nothing
        // carries over from an earlier run.
        engine::Prefs::Install(engine::PrefStore::OpenInMemory());
        DataManager::Reset();
        // The device object is shared by the whole process. Taking the list here drops links
        // opened by earlier tests, so a later comparison sees this test's links alone.
        engine::Device::Instance().TakeOpenedUrls();
        RegisterStoryTemplates(catalogue);
        RegisterPanel(PanelName::LoadingPanel, 3, 100);
        auto& dramas = DataManager::_allConfig.dramaObjectArray;
        // The lengths differ on purpose: 12, 2 and 3 episodes give each drama its own maximum on
        // the progress bar.
        dramas.deamaObjectArray = {Drama("Tessaron", Episodes(12)), Drama("Velkane", Episodes(2)),
                                   Drama("Orchid", Episodes(3))};
        dramas.episodeDownloadDatas = {{"Harbor Cover", "https://example.org/harbor"}};
        DataManager::_playerData.dramaName = "Tessaron";
        SceneLoading::Init();
        UIManager::Init();
    }
    ~EpisodesPanelTest() override {
        DataManager::Reset();
        SceneLoading::Reset();
        engine::Prefs::Reset();
    }

    // Opens the panel and runs one frame, since panels load asynchronously and GetPanel has to
    // find a finished one. It can be called again after a Close, and then refreshes both pointers.
    // A test that wants another starting cover must set dramaName before calling it.
    void Open() {
        UIManager::Open(PanelName::EpisodesPanel);
        Frames(1);
        panel = dynamic_cast<EpisodesPanel*>(UIManager::GetPanel(PanelName::EpisodesPanel));
        ASSERT_NE(panel, nullptr);
        view = panel->view.Get();
    }
    // The cover of `name`, wherever it stands in the list.
    ScrollViewItem& Cover(const std::string& name) {
        // The search goes by name because wrapping reorders itemList, so an index would not keep
        // pointing at the same cover. A link cover is found under its link text. An unknown name
        // throws, which ends the test as a failure.
        for (auto& handle : view->itemList) {
            if (handle->epName == name) return *handle.Get();
        }
        throw std::runtime_error("no cover " + name);
    }
    std::string Centred() const {
        const ScrollViewItem* item = view->CentredItem();
        return item != nullptr ? item->epName : "(none)";
    }
    // Plays a whole gesture: press, a run of equal moves, release. Only the pointer's position
    // changes, as the view works out the travel from it. The number of moves is cut to a whole
    // number, so `total` should be a multiple of `step`: -820 makes 41 moves of -20.
    void Drag(float total, float step = 20.0f) {
        engine::PointerEventData event;
        event.position = {540.0f, 900.0f};
        view->OnBeginDrag(event);
        const int steps = static_cast<int>(std::abs(total) / step);
        for (int i = 0; i < steps; ++i) {
            event.position.x += total > 0 ? step : -step;
            view->OnDrag(event);
        }
        view->OnEndDrag(event);
    }
    static float Scale(const ScrollViewItem& item) { return item.rectTransform->localScale().x; }

    EpisodesPanel* panel = nullptr;
    CustomHorizontalScrollView* view = nullptr;
};

TEST_F(EpisodesPanelTest, OpeningCentresTheCurrentDramaAtOnceAndSaves) {
    DataManager::_playerData.dramaName = "Orchid";
    Open();
    ASSERT_EQ(view->itemList.size(), 4u) << "three dramas, then the link";
    EXPECT_EQ(Centred(), "Orchid");
    EXPECT_FLOAT_EQ(Scale(Cover("Orchid")), 1.14f);
    // With Orchid at 0, Velkane stands one step to the left at -660. Tessaron would follow at
    // -1320, but one full row of 4 * 660 = 2640 is added, which puts it at 1320, right of the link
    // cover at 660.
    EXPECT_FLOAT_EQ(Cover("Velkane").X(), -kStep);
    EXPECT_FLOAT_EQ(Cover("Tessaron").X(), 2 * kStep) << "wrapped from the left end to the right";
    EXPECT_EQ(view->itemList.back()->epName, "Tessaron");
    EXPECT_TRUE(DataManager::_playerData.isEpisodesPanel);
    // The flag is looked for in the stored text as well as in memory, which proves that opening
    // the panel saved the data. The same check after Close shows that closing saves too.
    EXPECT_NE(engine::Prefs::Store().GetString("PlayerData", "").find("\"isEpisodesPanel\":true"), std::string::npos);
    UIManager::Close(PanelName::EpisodesPanel);
    EXPECT_NE(engine::Prefs::Store().GetString("PlayerData", "").find("\"isEpisodesPanel\":false"), std::string::npos);
}

TEST_F(EpisodesPanelTest, ScalesFollowTheDistanceAndTheDotsToo) {
    Open();
    ScrollViewItem& centre = Cover("Tessaron");
    ScrollViewItem& next = Cover("Velkane");
    // The scale runs from 1.14 to 0.8 over two cover widths along a smoothstep. At half a width t
    // = 0.25, and 3t² - 2t³ = 0.15625 of the 0.34 range is gone. The dots change linearly and over
    // one width only: half a width gives 55, midway between 70 and 40. Beyond those distances both
    // hold their end values, on either side.
    const struct {
        float x;
        float scale;
        float dotWidth;
        float dotAlpha;
    } cases[] = {{0, 1.14f, 70, 0.65f}, {kWidth, 0.97f, 40, 0.4f}, {kWidth / 2, 1.14f - 0.34f * 0.15625f, 55, 0.525f},
                 {2 * kWidth, 0.8f, 40, 0.4f}, {-3 * kWidth, 0.8f, 40, 0.4f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        next.rectTransform->SetLocalPosition({c.x, 0, 0});
        // ItemScale is called by hand with no frame in between, so the position just set is the
        // one measured.
        view->ItemScale();
        EXPECT_NEAR(Scale(next), c.scale, 1e-4);
        EXPECT_NEAR(next.layoutElement->preferredWidth(), c.dotWidth, 1e-3);
        EXPECT_NEAR(next.group->alpha(), c.dotAlpha, 1e-4);
    }
    EXPECT_FLOAT_EQ(Scale(centre), 1.14f);
}

TEST_F(EpisodesPanelTest, AReleaseSnapsTheNearestOrTheNextCoverInTheDragsDirection) {
    // The threshold is a quarter of a cover width, 150, measured from the last cover passed. Drags
    // of 100 and -140 stay below it and 200 goes over. For -820 the neighbour at 660 is passed by
    // 160, so the next cover wins; for -800 it is passed by 140, so the neighbour stays. A quarter
    // of kStep would be 165 and would fail the -820 case.
    const struct {
        const char* name;
        float drag;
        const char* centred;
    } cases[] = {
        {"a short drag right snaps back", 100, "Tessaron"},
        {"a short drag left snaps back", -140, "Tessaron"},
        {"a longer drag right brings the cover left of the centre", 200, "https://example.org/harbor"},
        {"a longer drag left brings the cover right of the centre", -200, "Velkane"},
        {"past the neighbour on the left by more than a quarter, the next one", -820, "Orchid"},
        {"past the neighbour by less than a quarter, that neighbour", -800, "Velkane"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reopening centres the current drama at once, so each case starts from the same row
        // whatever the previous drag left behind.
        DataManager::_playerData.dramaName = "Tessaron";
        UIManager::Close(PanelName::EpisodesPanel);
        Open();
        Drag(c.drag);
        // The release starts a move even when the cover only has to go back to where it was. The
        // 30 frames that follow last 0.6 s, far longer than a snap across one step.
        EXPECT_TRUE(view->isMoveTo);
        Frames(30);
        EXPECT_FALSE(view->isMoveTo);
        EXPECT_EQ(Centred(), c.centred);
    }
}

TEST_F(EpisodesPanelTest, TheSnapMovesOneCoverWidthPerFifteenHundredthsOfASecond) {
    Open();
    Drag(-200);  // Velkane now at 460
    ASSERT_FLOAT_EQ(Cover("Velkane").X(), kStep - 200);
    // The speed is 600 units in 0.15 s, so 0.015 s moves the row by 60 and Velkane goes from 460
    // to 400.
    Frames(1, 0.015f);  // a tenth of a width
    EXPECT_NEAR(Cover("Velkane").X(), kStep - 200 - kWidth / 10, 1e-3);
    // Eight frames would carry the cover 480 units, 20 more than it has to go. The exact 0 shows
    // that the last move is cut short at the centre instead of overshooting.
    Frames(7, 0.015f);  // 0.12 s in all: 480 of 460, arrived and stopped
    EXPECT_FLOAT_EQ(Cover("Velkane").X(), 0.0f);
    EXPECT_FALSE(view->isMoveTo);
}

TEST_F(EpisodesPanelTest, AnEndlessDragWrapsOneCoverAtATimeWithoutGaps) {
    Open();
    // The second direction starts from the row as the first one left it, so wrapping is also tried
    // on a list that has already been reordered.
    for (const float direction : {-1.0f, 1.0f}) {
        SCOPED_TRACE(direction);
        engine::PointerEventData event;
        event.position = {540.0f, 900.0f};
        view->OnBeginDrag(event);
        for (int i = 0; i < 400; ++i) {  // 8000 units: three turns of the row
            event.position.x += direction * 20.0f;
            view->OnDrag(event);
            // Checked after every move, because a wrap that came late or went to the wrong end
            // could be put right by a later one. The positions must rise in list order and lie one
            // step apart, with a little slack for rounding that adds up over many moves.
            std::vector<float> xs;
            for (auto& handle : view->itemList) xs.push_back(handle->X());
            ASSERT_TRUE(std::is_sorted(xs.begin(), xs.end())) << "the list stays left to right at event " << i;
            for (std::size_t k = 1; k < xs.size(); ++k) ASSERT_NEAR(xs[k] - xs[k - 1], kStep, 1e-2);
            // Both edges of the 1080-wide band are covered.
            ASSERT_LE(xs.front() - kWidth / 2, -540.0f + kEpisodeCoverSpacing + 1.0f) << "a gap on the left at event " << i;
            ASSERT_GE(xs.back() + kWidth / 2, 540.0f - kEpisodeCoverSpacing - 1.0f) << "a gap on the right at event " << i;
        }
        view->OnEndDrag(event);
        Frames(30);
        EXPECT_NE(Centred(), "(none)");
    }
}

TEST_F(EpisodesPanelTest, TheProgressBarReadsTheHighestEpisodeMovedOnFrom) {
    DramaSchedule tessaron;
    tessaron.dramaName = "Tessaron";
    // The bar takes the highest episode number, not the last entry or the count: Ep7 wins although
    // Ep3 comes after it, and five entries still give 7. "Gone" is not in the graph and adds
    // nothing.
    tessaron.playDramas = {"Ep1", "Ep2", "Ep7", "Ep3", "Gone"};
    DataManager::_playerData.dramaSchedule = {tessaron};
    Open();
    // Returns the slider's value and maximum together. The cast to a reference throws if the named
    // cover is not an EpisodeItem, so it is meant for the drama covers.
    const auto bar = [&](const std::string& name) {
        const engine::Slider& slider = *dynamic_cast<EpisodeItem&>(Cover(name)).epSlider.Get();
        return std::pair<float, float>{slider.value(), slider.maxValue()};
    };
    EXPECT_EQ(bar("Tessaron"), (std::pair<float, float>{7, 12}));
    EXPECT_EQ(bar("Velkane"), (std::pair<float, float>{0, 2})) << "never played: empty";
}

TEST_F(EpisodesPanelTest, TheFirstTapCentresACoverAndTheSecondMakesItsDramaCurrent) {
    Open();
    // The reference is kept across the snap. Wrapping reorders the handles in the list, while the
    // cover itself stays the same object.
    ScrollViewItem& velkane = Cover("Velkane");
    velkane.selectButton->Click();
    EXPECT_EQ(DataManager::_playerData.dramaName, "Tessaron") << "the first tap only moves it";
    Frames(30);
    EXPECT_EQ(Centred(), "Velkane");
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::EpisodesPanel));

    // Set to another scene first, so that the check for Story further down can only pass if the
    // second tap changed it.
    DataManager::_dontSaveData.loadingScene = LoadingScene::MainMenu;
    velkane.selectButton->Click();
    EXPECT_EQ(DataManager::_playerData.dramaName, "Velkane");
    ASSERT_NE(SceneLoading::GetCurrentlyScene(), nullptr);
    EXPECT_EQ(SceneLoading::GetEpisodeDepend()->sceneData.episode, "Ep1");
    EXPECT_NE(DataManager::_playerData.GetDramaSchedul("Velkane"), nullptr) << "its progress record starts";
    EXPECT_EQ(DataManager::_dontSaveData.loadingScene, LoadingScene::Story);
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::EpisodesPanel));
    EXPECT_FALSE(DataManager::_playerData.isEpisodesPanel);
}

TEST_F(EpisodesPanelTest, TheCentredLinkCoverOpensItsLinkAndALockedCoverIgnoresTaps) {
    Open();
    ScrollViewItem& link = Cover("https://example.org/harbor");
    // The link stands at the far end of the row, so the first tap only brings it to the centre.
    // The second one opens it, and the exact comparison shows that it was opened once. Unlike a
    // drama cover, it leaves the panel open.
    link.selectButton->Click();
    Frames(30);
    link.selectButton->Click();
    EXPECT_EQ(engine::Device::Instance().TakeOpenedUrls(), std::vector<std::string>{"https://example.org/harbor"});
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::EpisodesPanel));

    ScrollViewItem& orchid = Cover("Orchid");
    // Orchid is off centre here, so an unlocked tap would start a move. The row has come to rest
    // before this, which makes isMoveTo a fair sign that the tap was ignored.
    orchid.isLock = true;
    orchid.selectButton->Click();
    EXPECT_FALSE(view->isMoveTo);
}

TEST_F(EpisodesPanelTest, ACurrentDramaWithoutACoverLeavesTheCoversWhereTheyWere) {
    Open();
    // Moves the row away from Tessaron first. If an unknown drama fell back to the first cover,
    // Velkane would not be centred after the reopening.
    Drag(-200);
    Frames(30);
    UIManager::Close(PanelName::EpisodesPanel);
    DataManager::_playerData.dramaName = "Unknown";
    Open();
    EXPECT_EQ(Centred(), "Velkane");
}

// ---- the legacy story list ------------------------------------------------------------------------

class EpisodesListPanelTest : public PanelTest {
protected:
    EpisodesListPanelTest() {
        engine::Prefs::Install(engine::PrefStore::OpenInMemory());
        DataManager::Reset();
        GameSettingsHooks::Reset();
        // Counts the calls that choose the episode loading style. The hook captures this fixture
        // and is held globally, so the destructor has to reset it before the fixture goes away.
        GameSettingsHooks::useEpisodeLoadingStyle = [this] { ++episodeStyles; };
        RegisterPanel(PanelName::LoadingPanel, 3, 100);
        DataManager::_allConfig.dramaObjectArray.deamaObjectArray = {Drama("Tessaron", Episodes(3)),
                                                                     Drama("Velkane", Episodes(2))};
        DataManager::_playerData.dramaName = "Tessaron";
        SceneLoading::Init();
        // Adds one drama entry and one link entry to the built panel by hand, each with its own
        // button, and lists them in `items` and `urlItems`. This happens inside the template
        // function, so both are in place before the manager opens the panel.
        catalogue.RegisterTemplate("EpisodesListPanel", []() -> engine::Object& {
            engine::Object& root = BuildEpisodesListPanelTemplate();
            auto& panel = *root.GetComponent<EpisodesListPanel>();
            engine::Object& entry = engine::Object::Create("Velkane", &root);
            entry.AddComponent<engine::RectTransform>();
            auto& item = entry.AddComponent<EpisodesItem>();
            item.dramaName = "Velkane";
            item.button = &entry.AddComponent<engine::Button>();
            panel.items.emplace_back(&item);
            engine::Object& link = engine::Object::Create("Link", &root);
            link.AddComponent<engine::RectTransform>();
            auto& url = link.AddComponent<EpisodesURLItem>();
            url.URL = "https://example.org/list";
            url.button = &link.AddComponent<engine::Button>();
            panel.urlItems.emplace_back(&url);
            return root;
        });
        UIManager::Init();
        UIManager::Open(PanelName::EpisodesListPanel);
        Frames(1);
        list = dynamic_cast<EpisodesListPanel*>(UIManager::GetPanel(PanelName::EpisodesListPanel));
    }
    ~EpisodesListPanelTest() override {
        GameSettingsHooks::Reset();
        DataManager::Reset();
        SceneLoading::Reset();
        engine::Prefs::Reset();
    }
    EpisodesListPanel* list = nullptr;
    int episodeStyles = 0;
};

TEST_F(EpisodesListPanelTest, FadesInThenAnEntryMakesItsDramaCurrentAndGoesToTheStory) {
    ASSERT_NE(list, nullptr);
    // Only the opening frame has passed, so the fade has barely begun. This rules out a panel that
    // appears at full alpha at once.
    EXPECT_LT(list->group->alpha(), 0.2f);
    Frames(18);  // 0.36 s
    EXPECT_FLOAT_EQ(list->group->alpha(), 1.0f);

    list->items[0]->button->Click();
    EXPECT_EQ(DataManager::_playerData.dramaName, "Velkane");
    EXPECT_EQ(SceneLoading::GetEpisodeDepend()->sceneData.episode, "Ep1");
    EXPECT_EQ(episodeStyles, 1);
    // The loading panel also loads asynchronously and needs a frame before it counts as open.
    Frames(1);
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::LoadingPanel));
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::EpisodesListPanel));
    EXPECT_FLOAT_EQ(list->group->alpha(), 1.0f) << "hidden at full alpha";
}

TEST_F(EpisodesListPanelTest, TheBackButtonGoesToTheStoryKeepingTheDramaAndALinkEntryOpensItsLink) {
    // This fixture does not empty the shared list of opened links, so the test does it before the
    // tap.
    engine::Device::Instance().TakeOpenedUrls();
    list->urlItems[0]->button->Click();
    EXPECT_EQ(engine::Device::Instance().TakeOpenedUrls(), std::vector<std::string>{"https://example.org/list"});
    list->backButton->Click();
    EXPECT_EQ(DataManager::_playerData.dramaName, "Tessaron");
    EXPECT_EQ(episodeStyles, 1);
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::EpisodesListPanel));
}

// ---- the vertical prototype -----------------------------------------------------------------------

TEST(CustomVerticleScrollView, AnUpwardDragMovesTheItemsAndWrapsTheFirstBelowTheLastOnceItRoseAFullHeight) {
    // There is no fixture here, so the test creates its own runtime before any object.
    engine::Runtime runtime;
    engine::Object& root = engine::Object::Create("Prototype");
    root.AddComponent<engine::RectTransform>();
    // Three items, each 100 high, stand at 0, -100 and -200. They are made before the view is
    // added because the view gathers its items as it is added: the count is checked with no frame
    // in between.
    for (int i = 0; i < 3; ++i) {
        engine::Object& child = engine::Object::Create("Item" + std::to_string(i), &root);
        auto& rect = child.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({300, 100});
        rect.SetLocalPosition({0, -100.0f * i, 0});
        child.AddComponent<Item>();
    }
    auto& view = root.AddComponent<CustomVerticleScrollView>();
    ASSERT_EQ(view.items.size(), 3u);
    EXPECT_FLOAT_EQ(view.itemHeight, 100);
    const auto ys = [&] {
        std::vector<float> out;
        for (auto& rect : view.items) out.push_back(rect->localPosition().y);
        return out;
    };
    engine::PointerEventData drag;
    // This view reads the event's delta, where the horizontal one follows the position.
    drag.delta = {0, 60};
    view.OnDrag(drag);
    EXPECT_EQ(ys(), (std::vector<float>{60, -40, -140}));
    drag.delta = {0, 50};
    view.OnDrag(drag);
    // The second drag brings the items to 110, 10 and -90. The first has now risen more than its
    // height of 100, so it moves to one height below the last, -90 - 100 = -190, and to the end of
    // the list. After the first drag it had risen only 60 and stayed.
    EXPECT_EQ(ys(), (std::vector<float>{10, -90, -190})) << "the first went below the last";
    EXPECT_EQ(view.items.back()->object().name(), "Item0");
    drag.delta = {0, -300};
    view.OnDrag(drag);
    EXPECT_EQ(ys(), (std::vector<float>{-290, -390, -490})) << "downward: moved, nothing wraps";
    view.OnEndDrag(drag);
    EXPECT_EQ(ys(), (std::vector<float>{-290, -390, -490})) << "release does nothing";
}

}  // namespace
}  // namespace orvo::testing
