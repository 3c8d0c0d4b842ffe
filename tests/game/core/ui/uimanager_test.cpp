/*
 * Exercises the static UIManager from the creation of its root to the opening, closing, pooling
 * and unloading of panels. A panel is registered with a layer and an order, then loaded by Open or
 * PreloadPanel over one or more frames; once loaded, it moves between open and pooled without a
 * new load. The tests tick frames to let loads and destructions finish, then compare the manager's
 * answers with the fixture's counts of init, show and hide calls, its count of live instances and
 * the captured log. Init comes before any panel request.
 */
#include "PanelFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/UICamera.h"

#include <ostream>
#include <vector>

namespace orvo::testing {
namespace {

using engine::LogLevel;
using engine::Object;

// Names of the children of a layer canvas, in sibling order.
std::vector<std::string> ChildNames(int layer) {
    // Sibling order decides what is drawn on top within a canvas, the last child being topmost, so
    // comparing this list checks the stacking.
    std::vector<std::string> names;
    for (const Object* child : UIManager::GetCanvas(layer)->object().children()) names.push_back(child->name());
    return names;
}

// ---- the UI root --------------------------------------------------------------------------------------

TEST_F(PanelTest, BuiltInRootGetsPlaneDistancesByLayerAndIsKept) {
    int ready = 0;
    // Set before Init, because Init itself runs the callback, and does so once.
    UIManager::initCallback = [&ready] { ++ready; };
    UIManager::Init();

    ASSERT_TRUE(UIManager::IsInit());
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "UI初始化完成..."));
    ASSERT_EQ(UIManager::LayerCount(), 5);
    const std::vector<float> expected{300, 250, 200, 150, 100};  // (n - i) x 50 + 50
    // Layer 0 gets the largest distance from the camera and the last layer the smallest, so higher
    // layers are drawn in front.
    for (int i = 0; i < 5; ++i) {
        engine::Canvas* canvas = UIManager::GetCanvas(i);
        ASSERT_NE(canvas, nullptr);
        EXPECT_FLOAT_EQ(canvas->planeDistance, expected[i]) << "layer " << i;
        EXPECT_EQ(canvas->renderMode, engine::RenderMode::ScreenSpaceCamera);
        EXPECT_EQ(canvas->worldCamera.Get(), UIManager::Camera());
    }
    // An index outside 0 to 4 gives null on either side, so callers must check the result.
    EXPECT_EQ(UIManager::GetCanvas(5), nullptr);
    EXPECT_EQ(UIManager::GetCanvas(-1), nullptr);
    ASSERT_NE(UIManager::Camera(), nullptr);
    Object* root = Object::Find("UI Manager");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->isKept());
}

TEST_F(PanelTest, SceneRootCountsOnlyActiveCanvasesInHierarchyOrder) {
    // A root already in the scene is used as it is: three active canvases around an inactive one.
    Object& root = Object::Create("UI Manager");
    auto makeCanvas = [&root](const std::string& name) -> Object& {
        Object& object = Object::Create(name, &root);
        object.AddComponent<engine::RectTransform>();
        object.AddComponent<engine::Canvas>();
        return object;
    };
    // The camera is created first and so takes sibling index 0, ahead of the canvases.
    Object::Create("UI Camera", &root).AddComponent<engine::UICamera>();
    makeCanvas("A");
    makeCanvas("Off").SetActive(false);
    makeCanvas("B");
    makeCanvas("C");

    UIManager::Init();

    ASSERT_EQ(UIManager::LayerCount(), 3);
    // The flag includes inactive objects, so the switched-off canvas counts here although it is
    // not a layer.
    EXPECT_EQ(Object::FindAllOfType<engine::Canvas>(true).size(), 4u);  // no second root was made
    // With three active canvases the formula gives (3 - 0) x 50 + 50 = 200, then 150 and 100.
    // Counting the inactive one would have started at 250.
    const std::vector<std::pair<std::string, float>> expected{{"A", 200}, {"B", 150}, {"C", 100}};
    for (int i = 0; i < 3; ++i) {
        engine::Canvas* canvas = UIManager::GetCanvas(i);
        EXPECT_EQ(canvas->object().name(), expected[i].first);
        EXPECT_FLOAT_EQ(canvas->planeDistance, expected[i].second);
        // A, B and C were created at sibling indices 1, 3 and 4, so they stand at 0, 1 and 2 only
        // because Init reorders them.
        EXPECT_EQ(canvas->object().siblingIndex(), i);
    }
}

// ---- open, close, pool ------------------------------------------------------------------------------

TEST_F(PanelTest, OpenCloseOpenKeepsOneInstanceInitialisedOnce) {
    UIManager::Init();
    RegisterPanel(PanelName::ShopPanel, 2, 0);

    UIManager::Open(PanelName::ShopPanel);
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::ShopPanel));  // loading: shown in a later frame
    Frames(1);
    ASSERT_TRUE(UIManager::PanelIsOpen(PanelName::ShopPanel));
    // This pointer is compared again after the close and the second open, which shows that the
    // same object is reused.
    UIBase* panel = UIManager::GetPanel(PanelName::ShopPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->object().parent(), &UIManager::GetCanvas(2)->object());
    EXPECT_TRUE(panel->object().activeInHierarchy());

    UIManager::Close(PanelName::ShopPanel);
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::ShopPanel));
    EXPECT_FALSE(panel->object().activeSelf());
    EXPECT_EQ(UIManager::GetPanel(PanelName::ShopPanel), panel);  // pooled

    // No frame is run after this call: a pooled panel needs no load and must be open when Open
    // returns.
    UIManager::Open(PanelName::ShopPanel);  // from the pool: at once
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::ShopPanel));
    EXPECT_EQ(UIManager::GetPanel(PanelName::ShopPanel), panel);

    // One init against two shows: set-up belongs to the instance, while show and hide run on each
    // change of state.
    const PanelCounts c = Counts(PanelName::ShopPanel);
    EXPECT_EQ(c.init, 1);
    EXPECT_EQ(c.show, 2);
    EXPECT_EQ(c.hide, 1);
    EXPECT_EQ(Instances(PanelName::ShopPanel), 1);

    // Opening an open panel only logs a message. The show count must stay at 2, so handlers do not
    // run twice for one visible panel.
    UIManager::Open(PanelName::ShopPanel);
    EXPECT_TRUE(log.Contains("ShopPanel已经打开!"));
    EXPECT_EQ(Counts(PanelName::ShopPanel).show, 2);
}

TEST_F(PanelTest, SecondCloseDoesNothing) {
    UIManager::Init();
    RegisterPanel(PanelName::ShopPanel, 1, 0);
    UIManager::Open(PanelName::ShopPanel);
    Frames(1);
    UIManager::Close(PanelName::ShopPanel);
    // Drops the lines written by Init and the load, so the empty log checked below speaks only for
    // the two closes that follow.
    log.Clear();

    UIManager::Close(PanelName::ShopPanel);
    UIManager::Close(PanelName::RewardsPanel);  // never loaded

    EXPECT_EQ(Counts(PanelName::ShopPanel).hide, 1);
    EXPECT_TRUE(log.Lines().empty());
    // The repeated close must not upset the pool either: the panel still opens, and without a
    // load.
    UIManager::Open(PanelName::ShopPanel);
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::ShopPanel));
}

TEST_F(PanelTest, PreloadedPanelIsPooledNotOpen) {
    UIManager::Init();
    RegisterPanel(PanelName::RewardsPanel, 2, 0);

    // A preload runs the panel's init but not its show, and leaves the object inactive in the
    // pool.
    UIManager::PreloadPanel(PanelName::RewardsPanel);
    Frames(1);

    UIBase* panel = UIManager::GetPanel(PanelName::RewardsPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::RewardsPanel));
    EXPECT_FALSE(panel->object().activeSelf());
    EXPECT_EQ(Counts(PanelName::RewardsPanel).init, 1);
    EXPECT_EQ(Counts(PanelName::RewardsPanel).show, 0);

    UIManager::Open(PanelName::RewardsPanel);  // no load: shown at once
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::RewardsPanel));
    EXPECT_EQ(Counts(PanelName::RewardsPanel).init, 1);
    EXPECT_EQ(Counts(PanelName::RewardsPanel).show, 1);
}

TEST_F(PanelTest, UnloadDestroysOnlyPooledPanels) {
    UIManager::Init();
    RegisterPanel(PanelName::ShopPanel, 1, 0);
    UIManager::Open(PanelName::ShopPanel);
    Frames(1);

    UIManager::UnloadUI(PanelName::ShopPanel);  // open: kept
    // A destroyed object disappears only once a frame has run, so the count is taken after a tick.
    // Without it, the check that the open panel survives would prove nothing.
    Frames(1);
    EXPECT_EQ(Instances(PanelName::ShopPanel), 1);

    UIManager::Close(PanelName::ShopPanel);
    // Closing first is what makes the panel unloadable, as it moves from open to pooled.
    UIManager::UnloadUI(PanelName::ShopPanel);
    Frames(1);
    EXPECT_EQ(Instances(PanelName::ShopPanel), 0);
    EXPECT_EQ(UIManager::GetPanel(PanelName::ShopPanel), nullptr);

    UIManager::Open(PanelName::ShopPanel);  // loads again
    Frames(1);
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::ShopPanel));
    // The counts are kept by panel name and outlive the instance, so the new instance's init adds
    // to the first one's.
    EXPECT_EQ(Counts(PanelName::ShopPanel).init, 2);
}

// ---- placement ------------------------------------------------------------------------------------------

TEST_F(PanelTest, PanelsOfALayerAreOrderedByOrderInLayerTiesBelow) {
    UIManager::Init();
    // A background image at index 0 of the layer, below every panel whatever the order values.
    Object& background = Object::Create("Background", &UIManager::GetCanvas(2)->object());
    background.AddComponent<engine::RectTransform>();
    RegisterPanel(PanelName::ShopPanel, 2, 5);
    RegisterPanel(PanelName::RewardsPanel, 2, 3);
    RegisterPanel(PanelName::NeedGemsPanel, 2, 5);
    RegisterPanel(PanelName::GiftGemPanel, 2, -1);

    for (PanelName name : {PanelName::ShopPanel, PanelName::RewardsPanel, PanelName::NeedGemsPanel,
                           PanelName::GiftGemPanel}) {
        // Each panel is loaded and placed before the next is asked for, so the tie between the two
        // panels of order 5 depends on the opening order alone.
        UIManager::Open(name);
        Frames(1);
    }
    // Shop (5) comes first, and Rewards (3) goes below it. NeedGems (5) ties with Shop and lands
    // just under it, above Rewards. GiftGem (-1) goes under all three but stays above the
    // background, which is not a panel and has no order.
    const std::vector<std::string> expected{"Background", "GiftGemPanel", "RewardsPanel", "NeedGemsPanel",
                                            "ShopPanel"};
    EXPECT_EQ(ChildNames(2), expected);

    // Reopening a pooled panel keeps its place.
    UIManager::Close(PanelName::RewardsPanel);
    UIManager::Open(PanelName::RewardsPanel);
    EXPECT_EQ(ChildNames(2), expected);
}

// ---- failures ---------------------------------------------------------------------------------------------

TEST_F(PanelTest, LayerOutOfRangeIsParentedUnderLayerZeroButNotShown) {
    UIManager::Init();
    // Layer 7 does not exist in the built-in root, whose layers are 0 to 4.
    RegisterPanel(PanelName::ShopPanel, 7, 0);

    UIManager::Open(PanelName::ShopPanel);
    Frames(1);

    // Two errors are expected, one for placing the panel and one for refusing to show it. The
    // instance is still loaded, initialised and found by GetPanel, so a non-null panel does not
    // mean an open one.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ShopPanel没有适合的UI层级"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "未找到合适的Canvas，SortingLayer：7，UI Name：ShopPanel"));
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::ShopPanel));
    UIBase* panel = UIManager::GetPanel(PanelName::ShopPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->object().parent(), &UIManager::GetCanvas(0)->object());
    EXPECT_EQ(Counts(PanelName::ShopPanel).init, 1);
    EXPECT_EQ(Counts(PanelName::ShopPanel).show, 0);

    // Another Open refuses again with the same instance instead of loading a second one.
    log.Clear();
    UIManager::Open(PanelName::ShopPanel);
    // Time for a second load to finish, if one had wrongly been started, before the instances are
    // counted.
    Frames(1);
    EXPECT_TRUE(log.Contains("未找到合适的Canvas，SortingLayer：7，UI Name：ShopPanel"));
    EXPECT_EQ(Instances(PanelName::ShopPanel), 1);
    EXPECT_EQ(Counts(PanelName::ShopPanel).init, 1);
}

TEST_F(PanelTest, MissingTemplateIsLoggedAndALaterOpenTriesAgain) {
    UIManager::Init();
    RegisterPanel(PanelName::ShopPanel, 1, 0);
    catalogue.SetFailure("ShopPanel", true);

    UIManager::Open(PanelName::ShopPanel);
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "没有找到ShopPanel"));
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::ShopPanel));
    // The loading mark must be cleared on failure too. If it stayed set, the next Open would join
    // a load that never ends.
    EXPECT_FALSE(UIManager::IsLoading(PanelName::ShopPanel));
    EXPECT_EQ(Counts(PanelName::ShopPanel).init, 0);

    catalogue.SetFailure("ShopPanel", false);
    UIManager::Open(PanelName::ShopPanel);
    Frames(1);
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::ShopPanel));

    // A name that was never registered takes the same path as a failed load: an error in the log
    // and no panel.
    UIManager::Open(PanelName::EpisodesPanel);  // not registered at all
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "没有找到EpisodesPanel"));
}

// ---- requests while a load is in flight ------------------------------------------------------------------

enum class Call { Open, Preload };

struct InFlightCase {
    const char* name;
    std::vector<Call> calls;  // made in the same frame, before the load completes
    bool endsOpen;
};
// GoogleTest finds this overload by the argument's type and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const InFlightCase& c, std::ostream* out) { *out << c.name; }

class PanelInFlight : public PanelTest, public ::testing::WithParamInterface<InFlightCase> {};

TEST_P(PanelInFlight, JoinsTheLoadInFlight) {
    const InFlightCase& c = GetParam();
    UIManager::Init();
    RegisterPanel(PanelName::ShopPanel, 1, 0);
    // Three frames of latency keep the first load unfinished when the second request arrives one
    // frame later.
    catalogue.SetLatency("ShopPanel", 3);

    for (Call call : c.calls) {
        if (call == Call::Open) UIManager::Open(PanelName::ShopPanel);
        if (call == Call::Preload) UIManager::PreloadPanel(PanelName::ShopPanel);
        Frames(1);
    }
    // Five frames have then passed in all. A second load started by the second request would end
    // after the fourth, so it would show up as an extra instance.
    Frames(3);

    EXPECT_EQ(Instances(PanelName::ShopPanel), 1);
    EXPECT_EQ(Counts(PanelName::ShopPanel).init, 1);
    // One Open among the requests is enough to show the panel, and it is shown once however many
    // there were.
    EXPECT_EQ(Counts(PanelName::ShopPanel).show, c.endsOpen ? 1 : 0);
    EXPECT_EQ(UIManager::PanelIsOpen(PanelName::ShopPanel), c.endsOpen);
    // The second Open arrives before the panel is open, so it must join the load quietly and not
    // be reported as a repeat.
    EXPECT_FALSE(log.Contains("已经打开!"));
}

// The two mixed cases fix the rule in both orders: an Open turns a running preload into an
// opening, and a later preload does not cancel an Open.
INSTANTIATE_TEST_SUITE_P(Requests, PanelInFlight,
                         ::testing::Values(InFlightCase{"OpenTwice", {Call::Open, Call::Open}, true},
                                           InFlightCase{"PreloadTwice", {Call::Preload, Call::Preload}, false},
                                           InFlightCase{"PreloadThenOpen", {Call::Preload, Call::Open}, true},
                                           InFlightCase{"OpenThenPreload", {Call::Open, Call::Preload}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelTest, PreloadOfALoadedPanelChangesNothing) {
    UIManager::Init();
    RegisterPanel(PanelName::ShopPanel, 1, 0);
    UIManager::Open(PanelName::ShopPanel);
    Frames(1);

    UIManager::PreloadPanel(PanelName::ShopPanel);  // open
    // Two frames let a wrongly started load finish and disturb the open panel before it is
    // checked.
    Frames(2);
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::ShopPanel));

    UIManager::Close(PanelName::ShopPanel);
    UIManager::PreloadPanel(PanelName::ShopPanel);  // pooled
    Frames(2);

    EXPECT_EQ(Instances(PanelName::ShopPanel), 1);
    EXPECT_EQ(Counts(PanelName::ShopPanel).init, 1);
    // Opened without a tick, which shows that the panel was still in the pool after the second
    // preload.
    UIManager::Open(PanelName::ShopPanel);
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::ShopPanel));
}

}  // namespace
}  // namespace orvo::testing
