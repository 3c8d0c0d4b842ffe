// The cat in the assembled game: the hub's pet button brings the cat scene, whose adoption
// conversation is answered by a finger; a refusal returns to the hub, the next visit asks once more, and
// acceptance asks for the cat room.
#include "tests/app/AssembledHub.h"

#include "app/PlayControls.h"
#include "app/StatusLine.h"
#include "app/TextScreen.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/home/DecoLayer_1.h"
#include "game/home/DecoRoomPanel.h"
#include "game/home/cat/KeepCatPanel.h"
#include "game/home/cat/KeepCat_Cat.h"

namespace orvo::app::testing {
namespace {

// Walks a finger through the hub's pet button and the adoption conversation. The helpers assert
// inside void functions, and a failed ASSERT ends only the helper, so when several failures are
// reported the first one is the place to look.
class AssembledCatTest : public AssembledHubGameTest {
protected:
    // The true argument makes the search cover inactive objects too: the tests read the cat while
    // its scene rests behind the hub. The result is nullptr until a first visit has created the
    // cat, which is why first waits test for that.
    static KeepCat::KeepCat_Cat* Cat() { return engine::Object::FindFirstOfType<KeepCat::KeepCat_Cat>(true); }

    // The hub with the cat unlocked.
    void EnterHub() {
        // Set before the hub is entered, so the hub comes up with the cat already unlocked. The
        // qualified call below is needed because this method hides the base one and would
        // otherwise call itself.
        DataManager::_playerData.isUnlockCat = true;
        AssembledHubGameTest::EnterHub();
    }
    void TapPet() {
        // A missing pet button ends as nullptr, for which Tap returns false, so the test fails
        // with the screen printed instead of crashing.
        engine::Button* pet = HubPanel()->petButton ? HubPanel()->petButton->object().GetComponent<engine::Button>() : nullptr;
        ASSERT_TRUE(Tap(pet)) << Screen();
    }
    // The response whose label reads `label`.
    engine::Button* Response(const std::string& label) {
        // The label must match exactly, and only buttons a tap can reach are searched, so a
        // response that is covered or not yet shown gives nullptr.
        return ReachableButton([&label](const engine::Button& button) {
            auto* text = button.object().GetComponentInChildren<engine::Text>();
            return text != nullptr && text->text() == label;
        });
    }
    void Answer(const std::string& label) {
        ASSERT_TRUE(ContinueToMenu(20)) << Screen();
        ASSERT_TRUE(Tap(Response(label))) << Screen();
        // The answer's own line, tapped on until the conversation is over.
        for (int i = 0; i < 20 && Dialogue().IsShowingSubtitle(); ++i) {
            // Tap ignores nullptr, so a round in which the button isn't reachable just passes
            // time. The loop gives up after 20 rounds of 0.3 s, about 6 s, without failing;
            // callers then wait for the outcome they expect.
            Tap(ReachableNamed("Continue"));
            Run(0.3f);
        }
    }
};

// Covers both answers in one run: a refusal, which must leave isOnceMore false, then a second
// visit that plays the other timeline and is accepted.
TEST_F(AssembledCatTest, ThePetButtonBringsTheCatWhoseAdoptionIsAnsweredInItsConversation) {
    Boot();
    EnterHub();
    TapPet();
    ASSERT_TRUE(RunUntil([] { return Cat() != nullptr && Cat()->object().activeInHierarchy(); }, 5)) << Screen();
    // A reference to the live record, so the later checks see what the game changes without
    // fetching it again.
    KeepCatData& cat = DataManager::_playerData.keepCatData;
    EXPECT_TRUE(cat.isAdoptCat) << "the adoption began";
    EXPECT_EQ(std::string(Hub()->ViewName()), "away");
    EXPECT_EQ(Cat()->adoptTimeline->state(), engine::PlayState::Playing);

    Answer("Not today.");
    ASSERT_TRUE(RunUntil([] { return HubShown(); }, 10)) << "a refusal goes back to the hub\n" << Screen();
    EXPECT_FALSE(cat.isOnceMore);
    EXPECT_FALSE(Cat()->object().activeSelf()) << "the cat scene rests while the hub shows";
    EXPECT_EQ(std::string(Hub()->ViewName()), "hub");

    Run(1.0f);
    TapPet();
    // No nullptr test is needed now: the first visit created the cat, and it was only switched off
    // since.
    ASSERT_TRUE(RunUntil([] { return Cat()->object().activeInHierarchy(); }, 5)) << Screen();
    EXPECT_EQ(Cat()->onceMoreTimeline->state(), engine::PlayState::Playing) << "the next visit asks once more";
    // Capturing starts before the answer, because the message checked below may be logged while
    // Answer is still running.
    engine::LogCapture log;
    Answer("Take the kitten in.");
    ASSERT_TRUE(RunUntil([&cat] { return cat.isOnceMore; }, 10)) << Screen();
    Run(0.5f);
    // The expected outcome depends on whether the catalogue has the room's template. If it does, a
    // panel still loading counts as well, since only half a second has passed.
    if (engine::AssetCatalogue::Current().Has(std::string(PanelNameText(PanelName::KeepCatPanel)))) {
        EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::KeepCatPanel) || UIManager::IsLoading(PanelName::KeepCatPanel))
            << "acceptance opens the cat room";
    } else {
        EXPECT_TRUE(log.Contains("The cat room is not part of this build")) << "acceptance asks for the cat room";
        EXPECT_TRUE(RunUntil([] { return HubShown(); }, 5)) << "without it, back to the hub\n" << Screen();
    }
    EXPECT_EQ(Cat()->adoptTimeline->state(), engine::PlayState::Stopped);
    EXPECT_EQ(Cat()->onceMoreTimeline->state(), engine::PlayState::Stopped);
}

// The house makes its own dialogue database the only one loaded; the cat scene, already set up by a
// first visit, must bring its own back when it is entered again.
TEST_F(AssembledCatTest, AfterAVisitToTheHouseTheCatAsksOnceMoreInItsConversation) {
    Boot();
    // Set before EnterHub, like the cat's flag, so that the house button can be used from the hub.
    DataManager::_playerData.isUnlockDeco = true;
    EnterHub();
    TapPet();
    ASSERT_TRUE(RunUntil([] { return Cat() != nullptr && Cat()->object().activeInHierarchy(); }, 5)) << Screen();
    Answer("Not today.");
    ASSERT_TRUE(RunUntil([] { return HubShown(); }, 10)) << Screen();
    Run(1.0f);

    ASSERT_TRUE(Tap(HubPanel()->decoButton->object().GetComponent<engine::Button>())) << Screen();
    ASSERT_TRUE(RunUntil([] { return UIManager::PanelIsOpen(PanelName::DecoRoomPanel); }, 5)) << Screen();
    auto* house = dynamic_cast<DecoRoomPanel*>(UIManager::GetPanel(PanelName::DecoRoomPanel));
    ASSERT_NE(house, nullptr);
    // The panel counts as open before its layer does, and the quit button tapped next belongs to
    // the layer, so the two are waited for separately.
    ASSERT_TRUE(RunUntil([house] { return house->decoLayer_1->isOpen(); }, 10)) << Screen();
    ASSERT_TRUE(Tap(house->decoLayer_1->quitButto.Get())) << Screen();
    ASSERT_TRUE(RunUntil([] { return HubShown(); }, 5)) << Screen();
    Run(1.0f);

    TapPet();
    ASSERT_TRUE(RunUntil([] { return Cat()->object().activeInHierarchy(); }, 5)) << Screen();
    EXPECT_EQ(Cat()->onceMoreTimeline->state(), engine::PlayState::Playing);
    // The playing timeline alone doesn't prove the point of this test; an active conversation
    // does, as it needs the cat's dialogue to be loaded again.
    ASSERT_TRUE(RunUntil([] { return Dialogue().IsConversationActive(); }, 5)) << "the cat asks once more\n" << Screen();
    Answer("Not today.");
    EXPECT_TRUE(RunUntil([] { return HubShown(); }, 10)) << "a refusal goes back to the hub\n" << Screen();
}

TEST_F(AssembledCatTest, TheStageLineReadsTheCatAndTheStrokeKeyDrawsAFingerAcrossIt) {
    Boot();
    KeepCatData& saved = DataManager::_playerData.keepCatData;
    // With both flags set before the visit, the cat counts as adopted and the pet button leads to
    // the room without a conversation.
    saved.isAdoptCat = saved.isOnceMore = true;
    saved.bowl = "bowl1";
    saved.catNest = "nest2";
    saved.shelf = "shelf1";
    // The stage line turns this "01" into choker1, while the hat, nest, bowl and shelf appear just
    // as they are saved.
    saved.chocker = "01";
    saved.hat = "hat2";
    EnterHub();
    TapPet();
    ASSERT_TRUE(RunUntil([] { return Cat() != nullptr && Cat()->object().activeInHierarchy(); }, 5)) << Screen();
    // The saved furniture spares the room its first picks: it brings the cat in and shows its bar.
    ASSERT_TRUE(RunUntil([] {
        auto* room = dynamic_cast<KeepCat::KeepCatPanel*>(UIManager::GetPanel(PanelName::KeepCatPanel));
        return room != nullptr && room->keepCatFunctionPanel && room->keepCatFunctionPanel->IsOpen();
    }, 8)) << Screen();

    StatusLine status;
    status.Update(0, "");
    EXPECT_NE(status.stage().find("cat: resting, wears choker1 hat2, room: bowl1 nest2 shelf1"), std::string::npos)
        << status.stage();

    TextScreen screen;
    PlayControls controls(screen);
    // Pressed before the hand is chosen, the key only answers with a message.
    controls.Apply(KeyInput::Command{KeyInput::Command::Kind::Stroke});
    EXPECT_EQ(controls.message(), "There is no cat to stroke now: choose the hand in the cat room first.");

    int strokes = 0;
    // Raises the cat's callback directly, in place of choosing the hand in the room. The function
    // passed along counts finished strokes, and it captures a local, so `strokes` must outlive the
    // stroking.
    Cat()->CatInteractCallback.Invoke("icon_hand", [&strokes] { ++strokes; });
    Run(1.5f);  // the camera blends to the stroke view
    // The stage text is refreshed by Update, so each check calls it again first.
    status.Update(0, "");
    EXPECT_NE(status.stage().find("cat: being stroked (press s)"), std::string::npos) << status.stage();
    // One press may not finish the stroking, so up to ten are made, a second apart, stopping once
    // the callback has run. The check after the loop also fails if it ran twice.
    for (int press = 0; press < 10 && strokes == 0; ++press) {
        controls.Apply(KeyInput::Command{KeyInput::Command::Kind::Stroke});
        EXPECT_EQ(controls.message(), "Your finger strokes the cat.");
        Run(1.0f);
    }
    EXPECT_EQ(strokes, 1) << "the stroke key's finger strokes the cat to the end";
    status.Update(0, "");
    EXPECT_NE(status.stage().find("cat: resting"), std::string::npos) << status.stage();
}

}  // namespace
}  // namespace orvo::app::testing
