// The cat scene controller on the bundled cat scene: the adoption visits, the delegate fields wired once,
// the saved look by the id rules, the camera rule, the hand interaction, the leaving, and the camera
// follower.
#include "game/home/cat/CatCameraFollow.h"
#include "tests/game/home/CatSceneFixture.h"

namespace orvo::testing {
namespace {

using KeepCat::CatState;
using KeepCat::KeepCatType;

// Two saved flags pick what Play does. With neither set it starts the adoption timeline, with
// isAdoptCat alone the once-more timeline, and with both it opens the room at once. The test walks
// the three states in that order on one controller, so each visit starts from what the last one
// saved.
TEST_F(CatSceneTest, AVisitAdoptsARefusalComesBackOnceMoreAndAcceptanceOpensTheRoom) {
    cat->Init();
    cat->Play();
    // True before any answer is given, so it records that the first offer was made; acceptance is
    // isOnceMore, which only the yes timeline sets here.
    EXPECT_TRUE(Saved().isAdoptCat) << "set as the adoption starts";
    EXPECT_EQ(cat->adoptTimeline->state(), engine::PlayState::Playing);
    EXPECT_EQ(roomOpens, 0);

    cat->noTimeline->Play();  // the refusal the conversation starts
    // Runs past the end signal of the no timeline, which is what calls the hub return. Nothing
    // else in this step would raise endPets.
    Seconds(1.2);
    EXPECT_EQ(endPets, 1) << "the no timeline's end signal returns to the hub";
    EXPECT_FALSE(Saved().isOnceMore);
    EXPECT_EQ(cat->adoptTimeline->state(), engine::PlayState::Stopped) << "every adoption timeline stops";

    cat->Play();  // the next visit
    EXPECT_EQ(cat->onceMoreTimeline->state(), engine::PlayState::Playing);
    EXPECT_EQ(cat->adoptTimeline->state(), engine::PlayState::Stopped);
    cat->yesTimeline->Play();
    // The yes timeline needs longer than the no timeline: its signals must save the acceptance,
    // open the room, hand over the camera and stop the once-more timeline, all within these 1.7
    // seconds.
    Seconds(1.7);
    EXPECT_TRUE(Saved().isOnceMore);
    EXPECT_EQ(roomOpens, 1);
    EXPECT_EQ(LiveName(), "OriginCamera");
    EXPECT_EQ(cat->onceMoreTimeline->state(), engine::PlayState::Stopped);

    cat->Play();  // adopted: straight into the room
    EXPECT_EQ(roomOpens, 2);
    EXPECT_EQ(cat->onceMoreTimeline->state(), engine::PlayState::Stopped);
}

// Play runs on each visit while the delegates live as long as the controller. If a second Play
// added its targets again, the counts would be 2 and one tap in the room would run its action
// twice.
TEST_F(CatSceneTest, EveryDelegateFieldHoldsItsTargetOnceAcrossVisits) {
    // Both flags put Play on the path straight into the room, past the adoption timelines.
    Saved().isAdoptCat = Saved().isOnceMore = true;
    cat->Init();
    cat->Play();
    cat->Play();
    EXPECT_EQ(cat->OriginCameraCallback.listenerCount(), 1u);
    EXPECT_EQ(cat->catInteractEndCallback.listenerCount(), 1u);
    EXPECT_EQ(cat->KeepCatTypeCameraCallback.listenerCount(), 1u);
    EXPECT_EQ(cat->CatBowlCallback.listenerCount(), 1u);
    EXPECT_EQ(cat->CatNestCallback.listenerCount(), 1u);
    EXPECT_EQ(cat->CatShelfCallback.listenerCount(), 1u);
    EXPECT_EQ(cat->CatChokerCallback.listenerCount(), 1u);
    EXPECT_EQ(cat->CatGlassesCallback.listenerCount(), 1u);
    EXPECT_EQ(cat->CatHatCallback.listenerCount(), 1u);
    EXPECT_EQ(cat->CatFeedingCallback.listenerCount(), 1u);
    EXPECT_EQ(cat->CatInteractCallback.listenerCount(), 1u);
    EXPECT_EQ(cat->setFeedTimelineLength.listenerCount(), 1u);
}

// One row holds the four saved ids, then the object name expected to be active in each slot. In
// the rows below, "nil" is expected for a choker or glasses id that is not a whole number, and an
// empty name where nothing matches the id.
struct LookCase {
    const char* name;
    std::string choker, glasses, hat, bowl;
    std::string wornChoker, wornGlasses, wornHat, placedBowl;
};

class CatLookTest : public CatSceneTest, public ::testing::WithParamInterface<LookCase> {};

// The look is written to the save before Init and Play, so what shows can only come from the saved
// ids.
TEST_P(CatLookTest, ThePlayShowsTheSavedLookByTheIdRules) {
    const LookCase& look = GetParam();
    Saved().isAdoptCat = Saved().isOnceMore = true;
    Saved().chocker = look.choker;
    Saved().glasses = look.glasses;
    Saved().hat = look.hat;
    Saved().bowl = look.bowl;
    cat->Init();
    cat->Play();
    EXPECT_EQ(KeepCat::KeepCat_Cat::ActiveName(cat->chokerObject), look.wornChoker);
    EXPECT_EQ(KeepCat::KeepCat_Cat::ActiveName(cat->glassesObject), look.wornGlasses);
    EXPECT_EQ(KeepCat::KeepCat_Cat::ActiveName(cat->hatObject), look.wornHat);
    EXPECT_EQ(KeepCat::KeepCat_Cat::ActiveName(cat->catBowlObject), look.placedBowl);
    // ActiveName yields a single name, so a second choker left on could go unnoticed; counting the
    // active objects catches it.
    int shown = 0;
    for (const auto& choker : cat->chokerObject) shown += choker->activeSelf() ? 1 : 0;
    EXPECT_LE(shown, 1) << "at most one choker at a time";
}

// Chokers and glasses go by number: "01" reads as 1 and shows choker1, "+2" shows choker2, "1.5"
// and "abc" give nil, and 7 is a number with no object, so nothing shows. Hats and bowls go by
// exact name, so "hat1" matches and "crown" does not. The lambda makes the row name part of the
// test name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Ids, CatLookTest,
    ::testing::Values(LookCase{"Nothing", "", "", "", "", "", "", "", ""},
                      LookCase{"LeadingZero", "01", "2", "hat1", "bowl2", "choker1", "glass2", "hat1", "bowl2"},
                      LookCase{"NotANumber", "abc", "x1", "hat2", "bowl1", "nil", "nil", "hat2", "bowl1"},
                      LookCase{"NoSuchObject", "7", "9", "crown", "vase", "", "", "", ""},
                      LookCase{"Signed", "+2", "1.5", "", "", "choker2", "nil", "", ""}),
    [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

// The live camera stands at priority 500 and the others at 10, and the blend time set with each
// change decides between a cut (0) and a glide.
TEST_F(CatSceneTest, CamerasFollowTheRuleOfFiveHundredAndTenWithTheirBlends) {
    Saved().isAdoptCat = Saved().isOnceMore = true;
    Saved().shelf = "shelf1";
    cat->Init();
    cat->Play();
    EXPECT_EQ(LiveName(), "CatClothesCamera") << "Play shows the room's main view";
    EXPECT_EQ(brain->defaultBlend.time, 0.0f);
    // 0.15 s is just past the 0.1 s delay, so the first view is a cut and later changes blend over
    // half a second.
    Seconds(0.15);
    EXPECT_EQ(brain->defaultBlend.time, 0.5f) << "0.1 s after Play the blends soften";

    cat->KeepCatTypeCamera(KeepCatType::Bowl);
    EXPECT_EQ(LiveName(), "CatBowlCamera");
    EXPECT_EQ(brain->defaultBlend.time, 0.0f) << "the bowl is a cut";
    cat->KeepCatTypeCamera(KeepCatType::Shelf);
    EXPECT_EQ(LiveName(), "CatBowlCamera") << "the shelf keeps the camera";
    cat->KeepCatTypeCamera(KeepCatType::CatNest);
    EXPECT_EQ(LiveName(), "CatNestCamera");
    EXPECT_EQ(brain->defaultBlend.time, 1.0f);

    cat->CatShelf("shelf2", true);
    EXPECT_EQ(LiveName(), "ShelfCamera");
    // The camera's own name does not tell which shelf it belongs to, so its parent is checked as
    // well.
    EXPECT_EQ(Live()->object().parent()->name(), "shelf2");
    engine::VirtualCamera* shelfCamera = Live();
    // An unknown id must leave the present view alone; lowering the old camera first would leave
    // none at 500.
    cat->CatShelf("none", true);
    EXPECT_EQ(shelfCamera->priority(), 500) << "no shelf of that id: no camera change";
    EXPECT_EQ(cat->catClothesCamera->priority(), 10);

    engine::Object& outside = engine::Object::Create("Outside Camera");
    auto& foreign = outside.AddComponent<engine::VirtualCamera>();
    // Taken before the call, so the check shows that exactly one camera was added.
    const std::size_t listed = cat->cameraArray.size();
    cat->SetCamera(&foreign, 1.0f);
    EXPECT_EQ(cat->cameraArray.size(), listed + 1) << "a camera from outside joins the list";
    EXPECT_EQ(foreign.priority(), 500);
    // The added camera must drop to 10 along with the built-in ones, or two cameras would stand at
    // 500.
    cat->OriginCamera();
    EXPECT_EQ(foreign.priority(), 10);
    EXPECT_EQ(LiveName(), "CatClothesCamera");
}

// The second argument is the completion callback. For the toy it runs inside Invoke and nothing
// else changes; for the hand it is held back while the cat is being stroked.
TEST_F(CatSceneTest, TheHandStrokesOtherInteractionsCompleteAtOnce) {
    EnteredCat();
    int done = 0;
    cat->CatInteractCallback.Invoke("icon_toy", [&done] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(cat->isInteract);
    EXPECT_EQ(LiveName(), "CatClothesCamera");
    EXPECT_EQ(cat->catState(), CatState::Idle);

    cat->CatInteractCallback.Invoke("icon_hand", [&done] { ++done; });
    // Still 1 from the toy: the stroke has begun but has not reported completion.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(cat->isInteract);
    EXPECT_EQ(LiveName(), "CatStrokeCamera");
    EXPECT_EQ(cat->catState(), CatState::Stroke);
    // The state changes within the call, but the animation graph needs frames to reach it.
    Frames(2);
    EXPECT_EQ(GraphState(), "Stroke");
}

// The delay is bracketed: nothing has closed at 2.4 s, and everything has at 2.6 s.
TEST_F(CatSceneTest, LeavingReturnsToTheHubTwoAndAHalfSecondsLaterUnlessTheCatIsGone) {
    EnteredCat();
    OpenRoomPanel();
    cat->keepCatNodeCanvasData->catState = CatState::Leave;
    cat->Quit();
    Seconds(2.4);
    EXPECT_EQ(endPets, 0);
    EXPECT_EQ(GraphState(), "Leave");
    EXPECT_EQ(RoomCloses(), 0);
    Seconds(0.2);
    EXPECT_EQ(RoomCloses(), 1);
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::KeepCatPanel));
    EXPECT_EQ(endPets, 1);

    // Destroys the cat while a second quit is waiting, then runs 3 s, past the 2.5 s delay. A
    // callback that outlived the cat would raise endPets to 2.
    cat->Quit();
    engine::Object::Destroy(cat->object());
    Seconds(3);
    EXPECT_EQ(endPets, 1) << "a destroyed cat takes its pending quit with it";
}

// The distance from camera to target decides: below 3 the camera glides towards target plus
// offset, at 3 or more it is placed there at once.
TEST(CatCameraFollowTest, JumpsWhenFarBehindElseMovesAtTenUnitsASecond) {
    engine::Runtime runtime;
    engine::Object& followed = engine::Object::Create("cat");
    auto& target = followed.AddComponent<engine::Transform>();
    engine::Object& camera = engine::Object::Create("camera");
    auto& own = camera.AddComponent<engine::Transform>();
    auto& follow = camera.AddComponent<CatCameraFollow>();
    follow.followObject = target;
    follow.followOffset = engine::Vec3{0, 0, -2};
    // A tick of zero length still sets the follower up: dis becomes the offset's length, 2, and
    // the camera takes its place at the offset.
    runtime.Tick(0.0f);
    EXPECT_FLOAT_EQ(follow.dis, 2.0f);
    EXPECT_EQ(own.position(), (engine::Vec3{0, 0, -2}));

    // The goal is now (1, 0, -2), one unit from the camera. A step of 0.02 s at 10 units per
    // second covers 0.2, so the camera ends short of the goal.
    target.SetPosition(engine::Vec3{1, 0, 0});  // the camera is sqrt(5) < 3 away: it moves
    runtime.Tick(0.02f);
    const engine::Vec3 moved = own.position();
    EXPECT_NEAR((moved - engine::Vec3{0, 0, -2}).Length(), 0.2f, 1e-4f) << "10 units per second for one fixed step";

    target.SetPosition(engine::Vec3{0, 0, 1});  // 3 or more away: it jumps to the offset point
    // Undoes the glide above so that the distance is exactly 3, the edge of the jump. The goal is
    // z = -1; a glide would have reached only z = -1.8.
    own.SetPosition(engine::Vec3{0, 0, -2});
    runtime.Tick(0.02f);
    EXPECT_NEAR(own.position().z, -1.0f, 1e-5f);
}

}  // namespace
}  // namespace orvo::testing
