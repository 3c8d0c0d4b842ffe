// The favourability popup: points stored in the current drama's record, the card's actor and portrait,
// and its slide-in animation on game time.
#include "ChoicesFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/dialogue/DialogueDatabase.h"
#include "game/core/data/DataManager.h"
#include "game/story/DialogueAction.h"
#include "game/story/FavorabilityPanel.h"
#include "game/story/templates/FavorabilityPanelTemplate.h"

#include <gtest/gtest.h>

#include <string>

namespace orvo::testing {
namespace {

// Fills in only the id and the name. Points and portraits are both looked up by name, so the name
// decides which entry a raised point reaches.
engine::Actor MakeActor(int id, const std::string& name) {
    engine::Actor actor;
    actor.id = id;
    actor.name = name;
    return actor;
}

class FavorabilityPanelTest : public PanelTest {
protected:
    // Frame length for the animation tests. The times they check are multiples of 0.05 s, so each
    // falls on a frame boundary.
    static constexpr float kFrame = 0.05f;

    FavorabilityPanelTest() {
        // The hub that raises points is global. It is reset before and after each test so that no
        // listener from another panel remains.
        DialogueAction::Reset();
        DataManager::Reset();
        catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::FavorabilityPanel)),
                                   BuildFavorabilityPanelTemplate);
        UIManager::Init();
    }
    ~FavorabilityPanelTest() override {
        DialogueAction::Reset();
        DataManager::Reset();
    }

    // The drama "Tessaron" with a record, as inside an episode.
    static DramaSchedule& PlayingTessaron() {
        // Creates the record that points are stored in and returns a reference to it. Creating a
        // record for another drama can move the records in memory, so a test that does so must
        // look its record up again.
        SceneData at;
        at.episode = "Ep01";
        DataManager::_playerData.dramaName = "Tessaron";
        return DataManager::_playerData.CreateSceneData(at, "Tessaron", "");
    }

    FavorabilityPanel& OpenPanel() {
        UIManager::Open(PanelName::FavorabilityPanel);
        // The frame lasts zero seconds: it lets the panel finish loading without moving game time,
        // so the tests can count from the moment a point is raised.
        Frames(1, 0.0f);  // panels load asynchronously
        auto* panel = dynamic_cast<FavorabilityPanel*>(UIManager::GetPanel(PanelName::FavorabilityPanel));
        // A fatal assertion is only allowed in a function that returns void, so this one uses
        // EXPECT.
        EXPECT_NE(panel, nullptr);
        return *panel;
    }

    // A point raised the way the choice menu and the subtitle panel raise it.
    static void RaisePoint(const engine::Actor& actor) {
        // The hub has a listener only once the panel has been initialised, so OpenPanel must come
        // first.
        ASSERT_TRUE(DialogueAction::plusFavorability.IsSet());
        DialogueAction::plusFavorability.Invoke(actor);
    }

    void Seconds(float seconds) {
        // Adding 0.5 before the cut rounds to the nearest frame. A quotient such as 0.25 / 0.05
        // may come out just under 5 and would otherwise lose a frame.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        Frames(frames, kFrame);
    }

    // Gives 0 both for a missing entry and for one with no points. That is why the test of stored
    // points also checks the number of entries.
    static int PointsOf(const DramaSchedule& record, const std::string& name) {
        for (const Favorability& entry : record.favorabilities) {
            if (entry.name == name) return entry.value;
        }
        return 0;
    }
};

TEST_F(FavorabilityPanelTest, EachPointIsStoredInTheCurrentDramasRecordByTheActorsName) {
    DramaSchedule& record = PlayingTessaron();
    OpenPanel();
    const engine::Actor leo = MakeActor(2, "Leo");
    RaisePoint(leo);
    RaisePoint(leo);
    RaisePoint(MakeActor(3, "Max"));
    ASSERT_EQ(record.favorabilities.size(), 2u) << "one entry per actor";
    EXPECT_EQ(PointsOf(record, "Leo"), 2);
    EXPECT_EQ(PointsOf(record, "Max"), 1);

    // From here on `record` may refer to memory that has been given up, so both records are
    // fetched again by name.
    DataManager::_playerData.CreateSceneData(std::nullopt, "Velkane", "");  // (moves the records)
    DataManager::_playerData.dramaName = "Velkane";
    RaisePoint(leo);
    EXPECT_EQ(PointsOf(*DataManager::_playerData.GetDramaSchedul("Tessaron"), "Leo"), 2)
        << "another drama's record takes the next point";
    EXPECT_EQ(PointsOf(*DataManager::_playerData.GetDramaSchedul("Velkane"), "Leo"), 1);
}

TEST_F(FavorabilityPanelTest, InitTakesOverTheHubAndTheCardWaitsLeftOfItsRestPosition) {
    int earlier = 0;
    // Puts a listener in place before the panel opens. The count of 1 and the untouched `earlier`
    // show that the panel replaces it and does not add itself beside it.
    DialogueAction::plusFavorability.Assign([&earlier](const engine::Actor&) { ++earlier; });
    PlayingTessaron();
    FavorabilityPanel& panel = OpenPanel();
    EXPECT_EQ(DialogueAction::plusFavorability.ListenerCount(), 1u);
    RaisePoint(MakeActor(2, "Leo"));
    EXPECT_EQ(earlier, 0) << "the panel's listener replaces the one before";

    const engine::Vec3 rest = panel.originPosition;
    EXPECT_EQ(rest, (engine::Vec3{260.0f, -260.0f, 0.0f})) << "captured from the template's card";
    EXPECT_FLOAT_EQ(panel.diff, 350.0f);
    UIManager::Close(PanelName::FavorabilityPanel);
    UIManager::Open(PanelName::FavorabilityPanel);
    Frames(1, 0.0f);
    // The card waits at 260 - 350 = -90. The rest position was copied before the close, so this
    // also shows that reopening does not take the shifted card as a new rest position, which would
    // push it on to -440.
    EXPECT_EQ(panel.favorabilityItem->anchoredPosition3D(), (engine::Vec3{rest.x - 350.0f, rest.y, rest.z}));
    EXPECT_FLOAT_EQ(panel.favorabilityGroup->alpha(), 0.0f) << "nothing shows until a point arrives";
}

TEST_F(FavorabilityPanelTest, TheCardShowsTheActorAndSlidesInBeatsAndSlidesOutOverAboutTwoSeconds) {
    PlayingTessaron();
    FavorabilityPanel& panel = OpenPanel();
    const engine::Vec3 rest = panel.originPosition;
    // The waiting place is (-90, -260, 0), so the slide changes x alone, from -90 to 260 and back.
    const engine::Vec3 waiting{rest.x - panel.diff, rest.y, rest.z};
    RaisePoint(MakeActor(2, "Leo"));

    EXPECT_EQ(panel.actorNameText->text(), "Leo");
    EXPECT_EQ(panel.actorImage->sprite, "Portrait_Leo");
    EXPECT_FLOAT_EQ(panel.favorabilityGroup->alpha(), 0.0f) << "transparent at once";
    EXPECT_EQ(panel.favorabilityItem->anchoredPosition3D(), waiting);
    // The burst belongs to the arrival, so it must not be playing yet when the point is raised.
    EXPECT_FALSE(panel.particleImage->isPlaying());

    Seconds(0.2f);
    const float sliding = panel.favorabilityItem->anchoredPosition3D().x;
    EXPECT_GT(sliding, waiting.x);
    EXPECT_LT(sliding, rest.x) << "on its way in";
    EXPECT_GT(panel.favorabilityGroup->alpha(), 0.0f);
    EXPECT_LT(panel.favorabilityGroup->alpha(), 1.0f);

    Seconds(0.25f);  // 0.45 s: arrived, the burst under way, the heart not yet beating
    // Compared exactly: the slide has to end on the rest position itself, not merely near it.
    EXPECT_EQ(panel.favorabilityItem->anchoredPosition3D(), rest);
    EXPECT_FLOAT_EQ(panel.favorabilityGroup->alpha(), 1.0f);
    EXPECT_TRUE(panel.particleImage->isPlaying());
    EXPECT_EQ(panel.heartItem->localScale(), (engine::Vec3{1.0f, 1.0f, 1.0f}));

    Seconds(0.25f);  // 0.7 s: the heart grows
    // The heart peaks at 1.2, and the small allowance covers rounding. The lower bound of 1.05
    // makes sure that the beat is really under way at 0.7 s.
    const float grown = panel.heartItem->localScale().x;
    EXPECT_GT(grown, 1.05f);
    EXPECT_LE(grown, 1.2f + 1e-4f);

    Seconds(0.45f);  // 1.15 s: the beat is over, the card holds
    EXPECT_FLOAT_EQ(panel.heartItem->localScale().x, 1.0f);
    Seconds(0.55f);  // 1.7 s
    EXPECT_EQ(panel.favorabilityItem->anchoredPosition3D(), rest) << "held until 1.75 s";
    EXPECT_FLOAT_EQ(panel.favorabilityGroup->alpha(), 1.0f);

    Seconds(0.25f);  // 1.95 s: leaving
    EXPECT_LT(panel.favorabilityItem->anchoredPosition3D().x, rest.x);
    EXPECT_LT(panel.favorabilityGroup->alpha(), 1.0f);

    // The card leaves from 1.75 s and the whole animation takes 2.1 s, so sliding out lasts 0.35
    // s. At 2.2 s it must be back at its waiting place, ready for the next point.
    Seconds(0.25f);  // 2.2 s: gone
    EXPECT_EQ(panel.favorabilityItem->anchoredPosition3D(), waiting);
    EXPECT_FLOAT_EQ(panel.favorabilityGroup->alpha(), 0.0f);
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::FavorabilityPanel)) << "the panel itself stays open";
    EXPECT_NEAR(FavorabilityPanel::kAnimationSeconds, 2.1f, 1e-5f);
}

TEST_F(FavorabilityPanelTest, TheCardRunsOnGameTimeSoAPausedGameHoldsIt) {
    PlayingTessaron();
    FavorabilityPanel& panel = OpenPanel();
    RaisePoint(MakeActor(2, "Leo"));
    Seconds(0.1f);
    const engine::Vec3 at = panel.favorabilityItem->anchoredPosition3D();
    // Three seconds is longer than the whole animation. On unscaled time the card would have
    // finished and gone back, so an unchanged position proves that it stood still.
    runtime.time().SetTimeScale(0.0f);
    Seconds(3.0f);
    EXPECT_EQ(panel.favorabilityItem->anchoredPosition3D(), at);
    runtime.time().SetTimeScale(1.0f);
    // Adds up to 0.5 s of game time with the 0.1 s before the pause, enough to arrive. The card
    // goes on from where it stopped and does not start over.
    Seconds(0.4f);
    EXPECT_EQ(panel.favorabilityItem->anchoredPosition3D(), panel.originPosition);
}

TEST_F(FavorabilityPanelTest, AnActorWithoutAPortraitShowsAnEmptyOneAndTheCardStillCounts) {
    DramaSchedule& record = PlayingTessaron();
    FavorabilityPanel& panel = OpenPanel();
    RaisePoint(MakeActor(2, "Leo"));
    // Makes sure that a portrait is showing first; otherwise an empty one afterwards would prove
    // nothing.
    ASSERT_EQ(panel.actorImage->sprite, "Portrait_Leo");

    RaisePoint(MakeActor(7, "Stranger"));
    EXPECT_EQ(panel.actorImage->sprite, "") << "not the previous actor's portrait";
    EXPECT_EQ(panel.actorNameText->text(), "Stranger");
    EXPECT_EQ(panel.GetSprite("Stranger"), nullptr);
    EXPECT_EQ(PointsOf(record, "Stranger"), 1);
    EXPECT_FLOAT_EQ(panel.favorabilityGroup->alpha(), 0.0f) << "a new point starts a new card at once";
}

TEST_F(FavorabilityPanelTest, APointWithNoRecordForTheDramaIsLoggedAndTheCardStillShows) {
    // Only the name is set and no record is created, so the point has nowhere to go. Storing it
    // and showing the card are separate: the first is skipped with a warning, the second runs as
    // usual.
    DataManager::_playerData.dramaName = "Unplayed";
    FavorabilityPanel& panel = OpenPanel();
    RaisePoint(MakeActor(2, "Leo"));
    EXPECT_TRUE(DataManager::_playerData.dramaSchedule.empty()) << "no record is invented";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no progress record for the drama \"Unplayed\""));
    EXPECT_EQ(panel.actorNameText->text(), "Leo");
    Seconds(0.45f);
    EXPECT_FLOAT_EQ(panel.favorabilityGroup->alpha(), 1.0f);
}

TEST_F(FavorabilityPanelTest, GetSpriteReturnsTheFirstEntryOfThatName) {
    // Built directly, without a template or the manager, as GetSprite needs nothing but `actors`.
    // It returns a pointer so that a missing name, null, differs from an entry whose sprite is
    // empty. With "Leo" listed twice, the earlier "A" wins over "C".
    FavorabilityPanel panel;
    panel.actors = {{"Leo", "A"}, {"Max", "B"}, {"Leo", "C"}};
    ASSERT_NE(panel.GetSprite("Leo"), nullptr);
    EXPECT_EQ(*panel.GetSprite("Leo"), "A");
    EXPECT_EQ(*panel.GetSprite("Max"), "B");
    EXPECT_EQ(panel.GetSprite("leo"), nullptr) << "names compare exactly";
}

// The whole way: the story's subtitle panel and choice buttons raise the points, the popup stores them.
class FavorabilityFromDialogueTest : public ChoicesTest {
protected:
    FavorabilityFromDialogueTest() {
        catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::FavorabilityPanel)),
                                   BuildFavorabilityPanelTemplate);
        // The popup has to be loaded and listening before a conversation starts, or the first
        // line's point would reach no one. The frame at the end completes the loading.
        UIManager::Open(PanelName::FavorabilityPanel);
        MakeController();
        Frames(1);
    }
    static int LeoPoints() {
        // Reads the record of the drama being played and dereferences it unchecked, so that record
        // must exist before this is called.
        for (const Favorability& entry : DataManager::_playerData.GetDramaSchedul()->favorabilities) {
            if (entry.name == "Leo") return entry.value;
        }
        return 0;
    }
};

TEST_F(FavorabilityFromDialogueTest, ALineAndAChoiceThatNameLeoGiveHimTheirPoints) {
    engine::DialogueSystem::Shared().StartConversation("Choices");
    EXPECT_EQ(LeoPoints(), 1) << "the line \"Pick\" names him";
    auto* panel = dynamic_cast<FavorabilityPanel*>(UIManager::GetPanel(PanelName::FavorabilityPanel));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->actorNameText->text(), "Leo");
    engine::DialogueSystem::Shared().Continue();
    ASSERT_TRUE(MenuUp());
    EXPECT_EQ(LeoPoints(), 1) << "showing the menu gives none";
    Tap("Plain");
    // The count goes from 1 to 3 with a single tap, because the choice raises a point when tapped
    // and its line raises another when it is shown.
    EXPECT_EQ(LeoPoints(), 3) << "the choice \"Plain\" names him too: a point at the tap and one as its line shows";
}

}  // namespace
}  // namespace orvo::testing
