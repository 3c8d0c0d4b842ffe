// The main scene's hub and its makeover cards in the assembled game: the closet first on every entry,
// the way to the hub, the hub's guards, camera priorities and tutorial steps, the cards, and the way
// back to the story.
#include "tests/app/AssembledHub.h"

#include "app/StatusLine.h"

#include "engine/camera/CameraBrain.h"
#include "game/core/ui/GuideMask.h"
#include "game/core/ui/UIMessage.h"
#include "game/dressup/BePrettyCardPanel.h"
#include "game/dressup/BePrettyController.h"
#include "game/story/SceneController.h"

namespace orvo::app::testing {
namespace {

// Drives the booted game by taps and simulated time, and reads the result from panel state, camera
// priority, tutorial masks and the live player record. The tests go through Boot, EnterMainScene
// and GoToHub in that order, because entry lands in the closet and the hub is reached from there.
// Tweens and timelines move only while Run or RunUntil lets time pass, so a check right after a
// tap sees the state before any slide or hide has ended. Flaws and tutorial steps are written
// straight into the player record, and have to be in place before the panel that reads them opens.
class AssembledHubTest : public AssembledHubGameTest {
protected:
    // The seams and the message table are static and outlive the test, while the functions put
    // there capture the fixture or a test's local counters. Left in place, they would be called in
    // a later test with dead references. The counting lambda is not kept, so removal passes an
    // empty one under the same key, this.
    ~AssembledHubTest() override {
        MainMenuController::ResetSeams();
        UIMessage::Remove(UIMessageName::RefreshFacialDecor, UIMessage::Handler::Keyed(this, [](const IUiMessageData*) {}));
    }

    // Gives null when the panel is missing or of another type, so callers wait until the panel is
    // open before they use the result.
    static BePrettyCardPanel* Cards() {
        return dynamic_cast<BePrettyCardPanel*>(UIManager::GetPanel(PanelName::BePrettyCardPanel));
    }
    // The tests expect 900 while the hub is shown and 10 when the closet or a feature has taken
    // over.
    static int HubPriority() { return Hub()->mainCamera->priority(); }
    // A group of the hub is still sliding in.
    static bool Sliding() {
        const engine::TweenRunner& tweens = engine::TweenRunner::Main();
        return tweens.IsTweening(HubPanel()->playPanel.Get()) || tweens.IsTweening(HubPanel()->prettyPanel.Get());
    }
    // Null stands for several states: no mask, no guide running, no event, or an event without a
    // target. A test expecting null therefore accepts any of them as "no step shown".
    static engine::Object* MaskTarget() {
        GuideMask* mask = GuideMask::Instance();
        if (mask == nullptr || !mask->guide || !mask->ev) return nullptr;
        return mask->ev->target.Get();
    }

    // From the closet view to the hub by the main scene's home button.
    void GoToHub() {
        // A failed ASSERT returns only from this helper, not from the test that called it. The
        // wait asks for the end of the slide as well as for the hub, so that the next tap meets
        // buttons at rest.
        ASSERT_TRUE(Tap(Hub()->homeButton.Get())) << Screen();
        ASSERT_TRUE(RunUntil([] { return HubShown() && !Sliding(); }, 5)) << Screen();
    }
    // Counts from the moment of the call, so a test calls it after GoToHub to leave out refreshes
    // sent on the way there.
    void CountFacialRefreshes() {
        UIMessage::Add(UIMessageName::RefreshFacialDecor,
                       UIMessage::Handler::Keyed(this, [this](const IUiMessageData*) { ++facialRefreshes; }));
    }
    bool TapButton(const engine::Handle<engine::Button>& button) { return Tap(button.Get()); }
    // The menu's buttons are held by their own component type, so the engine button is looked up
    // on the same object. An empty handle gives false instead of being dereferenced.
    bool TapButton(const engine::Handle<MainMenuButtonBase>& button) {
        return button && Tap(button->object().GetComponent<engine::Button>());
    }

    int facialRefreshes = 0;
};

TEST_F(AssembledHubTest, EveryEntryIntoTheMainSceneOpensTheClosetFirstWhateverTheTutorialSteps) {
    Boot();
    PlayerData& player = DataManager::_playerData;
    player.isUnlockDeco = true;
    player.isUnlockCat = true;
    // The second pass enters with a record and a scene already changed by the first, which shows
    // that the closet does not come first only on a fresh game.
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        // Steps the hub would show, had it opened.
        player.bePrettyGuide = 1;
        player.DecoGuide = 1;
        player.KeepCatGuide = 1;
        EnterMainScene();
        EXPECT_EQ(Hub()->ViewName(), std::string("closet"));
        EXPECT_EQ(HubPriority(), 10);
        EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::MainMenuPanel));
        EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::CurrencyPanel));
        EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::GameSettingsPanel));
        EXPECT_TRUE(player.isUnlockCloset);
        EXPECT_EQ(MaskTarget(), nullptr) << "no hub step in the closet";
        EXPECT_TRUE(Hub()->homeButton->object().activeInHierarchy()) << "the way to the hub";

        // The hub, then back to the story by its play button.
        GoToHub();
        EXPECT_EQ(Hub()->ViewName(), std::string("hub"));
        // GoToHub opened the hub with steps at 1, so a mask may be up on another button. The steps
        // go to 0 and the mask is closed by hand to leave the play button free for the tap.
        player.bePrettyGuide = 0;
        player.DecoGuide = 0;
        player.KeepCatGuide = 0;
        if (GuideMask* mask = GuideMask::Instance()) mask->CloseGuideMask();
        ASSERT_TRUE(TapButton(HubPanel()->playButton)) << Screen();
        ASSERT_TRUE(RunUntil([this] { return EpisodeLinesShow(); }, 60)) << Screen();
        EXPECT_TRUE(DataManager::_dontSaveData.isGameRestart);
    }
}

TEST_F(AssembledHubTest, TheHubIsAnInstantCutToItsCameraAndTheClosetButtonComesBackToTheCloset) {
    Boot();
    EnterMainScene();
    GoToHub();
    EXPECT_EQ(HubPriority(), 900);
    engine::CameraBrain* brain = SceneController::I()->cinemachineBlend.Get();
    ASSERT_NE(brain, nullptr);
    // A blend time of 0 is what makes the change a cut: the brain goes to the camera of highest
    // priority without passing through positions in between.
    EXPECT_EQ(brain->defaultBlend.time, 0.0f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), Hub()->mainCamera.Get());
    EXPECT_EQ(Hub()->idleTimeline->state(), engine::PlayState::Playing);
    EXPECT_FALSE(Hub()->homeButton->object().activeInHierarchy()) << "the hub has its own buttons";
    StatusLine status;
    status.Update(0, {});
    // The text names all three flaws because nothing has been cleared yet; the card test below
    // sees the same list without Teeth.
    EXPECT_NE(status.stage().find("Stage: Hub Camera camera · hub · flaws: Teeth, Acne, Glasses"), std::string::npos)
        << status.stage();

    ASSERT_TRUE(TapButton(HubPanel()->clothButton));
    ASSERT_TRUE(RunUntil([] { return !UIManager::PanelIsOpen(PanelName::MainMenuPanel); }, 2));
    EXPECT_EQ(HubPriority(), 10);
    EXPECT_EQ(Hub()->ViewName(), std::string("closet"));
    EXPECT_TRUE(Hub()->mainOvrin->activeSelf());
}

TEST_F(AssembledHubTest, ALockedHouseOrCatButtonChangesNothingAndAnUnlockedOneStartsItsFeatureOnce) {
    Boot();
    PlayerData& player = DataManager::_playerData;
    // Both steps stand at 1 while the features are still locked, so the missing mask below comes
    // from the lock and not from a finished tutorial.
    player.DecoGuide = 1;
    player.KeepCatGuide = 1;
    EnterMainScene();
    GoToHub();
    EXPECT_EQ(MaskTarget(), nullptr) << "no step masks a locked button";
    for (const engine::Handle<MainMenuButtonBase>* button : {&HubPanel()->decoButton, &HubPanel()->petButton}) {
        ASSERT_TRUE(TapButton(*button)) << Screen();
        // The same half second is enough further down for an unlocked button to slide the hub out
        // and start the house, so a slide begun here would show.
        Run(0.5f);
        EXPECT_TRUE(HubShown()) << "no slide";
        EXPECT_EQ(HubPriority(), 900);
    }
    EXPECT_EQ(player.DecoGuide, 1) << "no tutorial step";
    EXPECT_EQ(player.KeepCatGuide, 1);

    // Unlocked: the house starts through its seam, once, even when the cat is tapped during the slide.
    int houses = 0, cats = 0;
    // The lambdas hold references to this test's counters; the fixture's destructor resets the
    // seams afterwards.
    MainMenuController::startHouse = [&](MainMenuController&) { ++houses; };
    MainMenuController::startCat = [&](MainMenuController&) { ++cats; };
    player.isUnlockDeco = true;
    player.isUnlockCat = true;
    ASSERT_TRUE(TapButton(HubPanel()->decoButton));
    // A tenth of a second leaves the slide still running, so the cat's tap falls inside it. Its
    // result is not asserted, since being refused is a fair outcome; the counters decide.
    Run(0.1f);
    TapButton(HubPanel()->petButton);
    Run(0.5f);
    EXPECT_EQ(houses, 1);
    EXPECT_EQ(cats, 0);
    // The house's step goes from 1 to 2 with its accepted tap, while the cat's stays at 1: a tap
    // ignored during the slide must not advance a tutorial.
    EXPECT_EQ(player.DecoGuide, 2);
    EXPECT_EQ(player.KeepCatGuide, 1);
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::MainMenuPanel));
    EXPECT_EQ(HubPriority(), 10);
    EXPECT_FALSE(Hub()->mainOvrin->activeSelf());
    EXPECT_NE(Hub()->idleTimeline->state(), engine::PlayState::Playing);

    // The house ends: back in the hub. Without a seam the cat's button comes straight back to the hub.
    Hub()->EndDeco();
    // The seam only counted the call, so no house is running that could end by itself; the test
    // calls EndDeco in its place and waits for the hub.
    ASSERT_TRUE(RunUntil([] { return HubShown(); }, 2));
    MainMenuController::startCat = nullptr;
    ASSERT_TRUE(RunUntil([] { return !Sliding(); }, 2));
    ASSERT_TRUE(TapButton(HubPanel()->petButton));
    ASSERT_TRUE(RunUntil([] { return HubShown() && HubPriority() == 900; }, 3)) << Screen();
    EXPECT_TRUE(Hub()->mainOvrin->activeSelf());
}

TEST_F(AssembledHubTest, HubTutorialStepsShowOnTheirButtonsAndThePlayButtonEndsThem) {
    Boot();
    PlayerData& player = DataManager::_playerData;
    EnterMainScene();
    GoToHub();
    struct Case {
        const char* name;
        int pretty, cat, deco;
        bool unlocked;
        const char* target;  // the masked button's object, or "" for none
    };
    // Rows run in the order pretty, cat, house, and each sets the earlier tutorials to their
    // finished values: 7, 5 and, in the last row, 10. The last steps, 6, 4 and 9, all point at the
    // play button. The locked row has the same numbers as "house 1" and differs only in the unlock
    // flag, so the lock alone removes the mask.
    const Case cases[] = {
        {"pretty 1", 1, 0, 0, false, "PrettyButton"},
        {"pretty 6", 6, 0, 0, false, "PlayButton"},
        {"cat 1", 7, 1, 0, true, "PetButton"},
        {"cat 4", 7, 4, 0, true, "PlayButton"},
        {"house 1", 7, 5, 1, true, "DecoButton"},
        {"house 9", 7, 5, 9, true, "PlayButton"},
        {"house 1 locked", 7, 5, 1, false, ""},
        {"all done", 7, 5, 10, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player.bePrettyGuide = c.pretty;
        player.KeepCatGuide = c.cat;
        player.DecoGuide = c.deco;
        player.isUnlockDeco = player.isUnlockCat = c.unlocked;
        // A mask left from the row before could pass for this row's, so it is closed first. The
        // panel is then closed and opened again because the steps are shown when the hub opens.
        if (GuideMask* mask = GuideMask::Instance()) mask->CloseGuideMask();
        UIManager::Close(PanelName::MainMenuPanel);
        UIManager::Open(PanelName::MainMenuPanel);
        Run(1.0f);
        engine::Object* target = MaskTarget();
        if (*c.target == '\0') {
            // The streamed name is evaluated only when the check fails, and then target is not
            // null.
            EXPECT_EQ(target, nullptr) << target->name();
        } else {
            ASSERT_NE(target, nullptr);
            EXPECT_EQ(target->name(), c.target);
        }
    }

    // The play button ends all three tutorials at once.
    player.bePrettyGuide = 6;
    // With 6, 4 and 9 each tutorial is at the step that masks the play button; one tap takes them
    // to 7, 5 and 10, the finished values used in the table.
    player.KeepCatGuide = 4;
    player.DecoGuide = 9;
    UIManager::Close(PanelName::MainMenuPanel);
    UIManager::Open(PanelName::MainMenuPanel);
    Run(1.0f);
    ASSERT_TRUE(TapButton(HubPanel()->playButton)) << Screen();
    EXPECT_EQ(player.bePrettyGuide, 7);
    EXPECT_EQ(player.KeepCatGuide, 5);
    EXPECT_EQ(player.DecoGuide, 10);
    EXPECT_EQ(MaskTarget(), nullptr);
    ASSERT_TRUE(RunUntil([this] { return EpisodeLinesShow(); }, 60)) << Screen();
}

TEST_F(AssembledHubTest, EachCardClearsItsFlawWhenItsHideEndsAndTheCardsComeBackUntilNoneIsLeft) {
    Boot();
    PlayerData& player = DataManager::_playerData;
    player.bePrettyGuide = 1;
    EnterMainScene();
    GoToHub();
    CountFacialRefreshes();
    ASSERT_TRUE(TapButton(HubPanel()->prettyButton)) << Screen();
    EXPECT_EQ(player.bePrettyGuide, 2);
    ASSERT_TRUE(RunUntil([] { return UIManager::PanelIsOpen(PanelName::BePrettyCardPanel); }, 2));
    Run(1.0f);
    BePrettyCardPanel* cards = Cards();
    ASSERT_NE(MaskTarget(), nullptr);
    EXPECT_EQ(MaskTarget(), &cards->teethCard->object()) << "step 2 on the teeth card";

    // Two cards tapped at once make one makeover.
    ASSERT_TRUE(TapButton(cards->teethCard));
    // The teeth card's hide is still under way here, so the acne tap arrives while the first
    // choice is being carried out. Only the teeth flaw may go, and only the teeth timeline may
    // play.
    Run(0.1f);
    TapButton(cards->acneCard);
    EXPECT_TRUE(player.makeupSculpt.isTeeth) << "cleared only when the hide ends";
    Run(0.5f);
    EXPECT_FALSE(player.makeupSculpt.isTeeth);
    EXPECT_TRUE(player.makeupSculpt.isAcne);
    EXPECT_EQ(player.bePrettyGuide, 3);
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::BePrettyCardPanel));
    BePrettyController* stage = engine::Object::FindFirstOfType<BePrettyController>();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->teethTimeline->state(), engine::PlayState::Playing);
    EXPECT_EQ(stage->acneTimeline->state(), engine::PlayState::Stopped);
    EXPECT_EQ(SceneController::I()->cinemachineBlend->ActiveVirtualCamera()->object().name(), "Makeover Camera");
    StatusLine status;
    status.Update(0, {});
    EXPECT_NE(status.stage().find("Makeover Camera camera · makeover · flaws: Acne, Glasses"), std::string::npos)
        << status.stage();

    ASSERT_TRUE(RunUntil([] { return UIManager::PanelIsOpen(PanelName::BePrettyCardPanel); }, 5));
    EXPECT_EQ(facialRefreshes, 1);
    Run(1.0f);
    // The panel is the same object as before it closed, so the pointer taken earlier is still
    // used. The card of a cleared flaw is switched off.
    EXPECT_FALSE(cards->teethCardBase->activeSelf());
    EXPECT_EQ(MaskTarget(), &cards->acneCard->object()) << "step 3 on the acne card";

    for (const engine::Handle<engine::Button>* card : {&cards->acneCard, &cards->glassesCard}) {
        ASSERT_TRUE(TapButton(*card)) << Screen();
        ASSERT_TRUE(RunUntil([] { return !UIManager::PanelIsOpen(PanelName::BePrettyCardPanel); }, 2));
        // After the acne card the cards return, as the glasses are left; after the glasses card
        // the hub comes instead. The wait accepts either, so one loop body serves both.
        ASSERT_TRUE(RunUntil([] { return UIManager::PanelIsOpen(PanelName::BePrettyCardPanel) || HubShown(); }, 5));
        Run(1.0f);
    }
    EXPECT_FALSE(player.makeupSculpt.isAcne);
    EXPECT_FALSE(player.makeupSculpt.isGlasses);
    // Teeth and acne each sent one refresh, 1 + 1 = 2; the glasses, being last, lead to the hub
    // without one.
    EXPECT_EQ(facialRefreshes, 2) << "none after the last card";
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::MainMenuPanel));
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::BePrettyCardPanel));
    EXPECT_FALSE(HubPanel()->prettyPanel->object().activeSelf()) << "no card left to reach";
}

TEST_F(AssembledHubTest, TheCloseButtonLeavesToTheHubClearingNothing) {
    Boot();
    EnterMainScene();
    GoToHub();
    ASSERT_TRUE(TapButton(HubPanel()->prettyButton));
    ASSERT_TRUE(RunUntil([] { return UIManager::PanelIsOpen(PanelName::BePrettyCardPanel); }, 2));
    Run(1.0f);
    ASSERT_TRUE(TapButton(Cards()->closeButton));
    // No time passes between the two taps, so the teeth card is tapped while the close is already
    // under way. The flaw must survive it.
    TapButton(Cards()->teethCard);
    ASSERT_TRUE(RunUntil([] { return HubShown(); }, 2));
    const MakeupSculptData& look = DataManager::_playerData.makeupSculpt;
    EXPECT_TRUE(look.isTeeth && look.isAcne && look.isGlasses);
    EXPECT_TRUE(HubPanel()->prettyPanel->object().activeSelf());
}

}  // namespace
}  // namespace orvo::app::testing

namespace orvo::app::testing {
namespace {

TEST_F(AssembledHubTest, WithOnlyTheGlassesLeftItsCardGrowsAtOnceAndTheCloseButtonFollowsAfterATenth) {
    Boot();
    MakeupSculptData& look = DataManager::_playerData.makeupSculpt;
    // The two flaws are cleared before the panel opens, which leaves a single card and so no
    // earlier card for it to wait behind.
    look.isTeeth = false;
    look.isAcne = false;
    EnterMainScene();
    GoToHub();
    ASSERT_TRUE(TapButton(HubPanel()->prettyButton));
    ASSERT_TRUE(RunUntil([] { return UIManager::PanelIsOpen(PanelName::BePrettyCardPanel); }, 2));
    BePrettyCardPanel* cards = Cards();
    EXPECT_FALSE(cards->teethCardBase->activeSelf());
    EXPECT_FALSE(cards->acneCardBase->activeSelf());
    ASSERT_TRUE(cards->glassesCardBase->activeSelf());
    // No settling second here, unlike the other card tests, because the growth itself is measured
    // from the opening. At 0.2 s the scale lies between 0 and 1, at 0.4 s it is exactly 1, and at
    // 0.5 s the close button has arrived too.
    Run(0.2f);
    const float growing = cards->glassesCardRT->localScale().x;
    EXPECT_GT(growing, 0.0f);
    EXPECT_LT(growing, 1.0f);
    Run(0.2f);  // 0.4 s: the card has grown, the close button (0.1 s later) is still on its way
    EXPECT_EQ(cards->glassesCardRT->localScale().x, 1.0f);
    EXPECT_LT(cards->closeButtonRt->anchoredPosition3D().x, BePrettyCardPanel::kCloseShownX);
    Run(0.1f);
    EXPECT_EQ(cards->closeButtonRt->anchoredPosition3D().x, BePrettyCardPanel::kCloseShownX);
}

TEST_F(AssembledHubTest, AMakeoverEndsOnceAndAStartDuringItPlaysNothing) {
    Boot();
    EnterMainScene();
    GoToHub();
    CountFacialRefreshes();
    ASSERT_TRUE(TapButton(HubPanel()->prettyButton));
    ASSERT_TRUE(RunUntil([] { return UIManager::PanelIsOpen(PanelName::BePrettyCardPanel); }, 2));
    Run(1.0f);
    ASSERT_TRUE(TapButton(Cards()->teethCard));
    BePrettyController* stage = Hub()->bePretty.Get();
    ASSERT_TRUE(RunUntil([stage] { return stage->IsPlayingMakeover(); }, 2));
    // The card panel is closed during a makeover, so the controller is called directly to reach
    // its own guard.
    stage->AcnePlay();
    EXPECT_EQ(stage->acneTimeline->state(), engine::PlayState::Stopped);
    ASSERT_TRUE(RunUntil([stage] { return !stage->IsPlayingMakeover(); }, 5));
    stage->TimelineEnd();  // a second end: nothing more
    Run(0.5f);
    // The half second gives a second end time to show itself; a count of 2 would mean that it had
    // sent another refresh.
    EXPECT_EQ(facialRefreshes, 1);
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::BePrettyCardPanel));
    EXPECT_TRUE(DataManager::_playerData.makeupSculpt.isAcne);
}

}  // namespace
}  // namespace orvo::app::testing
