// The closet stage on a ticked clock: the turntable and its spring-back, the camera views, the
// delegates' lifetime, and the requirement visit's progression pair.
#include "game/dressup/ClothChangingScene.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/sdk/ProductAnalytics.h"
#include "game/core/ManagementTool.h"
#include "game/core/data/DataManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace orvo {
namespace {

using View = ClothChangingScene::SelectPanelItem;

// Builds a closet with a heroine, three cameras and two backgrounds, but leaves Init to each test,
// so that a test can set the visit's flags or add a timeline first.
class ClosetStageTest : public ::testing::Test {
protected:
    ClosetStageTest() {
        // DataManager's records are static and outlive a test, so each test starts by replacing
        // them with fresh ones.
        DataManager::_playerData = PlayerData{};
        DataManager::_dontSaveData = NotSaveData{};
        ManagementTool::firstTouchFinger = [] { return std::optional<int>(0); };
        // The hook reads overUI at each call, so a test can flip it in the middle of a gesture.
        ManagementTool::isFingerOverUI = [this](int) { return overUI; };
        engine::Object& root = engine::Object::Create("Closet");
        stage = &root.AddComponent<ClothChangingScene>();
        engine::Object& heroine = engine::Object::Create("Heroine", &root);
        role = &heroine.AddComponent<engine::Transform>();
        // A start turned by 30 degrees makes a return to the start distinguishable from a return
        // to the identity rotation.
        role->SetRotation(engine::Quaternion::AngleAxis(30.0f, {0.0f, 1.0f, 0.0f}));
        stage->roleTransform = role;
        for (auto* camera : {&stage->outfitCamera, &stage->haircutCamera, &stage->makeupCamera}) {
            *camera = &engine::Object::Create("Camera", &root).AddComponent<engine::VirtualCamera>();
        }
        stage->outfitBG = &engine::Object::Create("Outfit BG", &root);
        stage->haircutBG = &engine::Object::Create("Haircut BG", &root);
    }
    // The hooks are static and one of them captures this fixture, so they must be cleared before
    // it goes away.
    ~ClosetStageTest() override {
        ManagementTool::firstTouchFinger = nullptr;
        ManagementTool::isFingerOverUI = nullptr;
        DataManager::_dontSaveData = NotSaveData{};
    }

    void Frame() { runtime.Tick(1.0f / 60.0f); }
    // A finger drag of `pixels` to the right over `frames` frames, then its release.
    void Drag(float pixels, int frames) {
        engine::Input& input = engine::Input::Main();
        engine::Vec2 at{300.0f, 900.0f};
        // The touch gets a frame of its own before it moves, so the stage sees where it began. A
        // 300 pixel drag over 10 frames then moves 30 pixels per frame.
        input.BeginTouch(0, at);
        Frame();
        for (int i = 0; i < frames; ++i) {
            at.x += pixels / frames;
            input.MoveTouch(0, at);
            Frame();
        }
        input.EndTouch(0, at);
        Frame();
    }
    float TurnedBy() const {
        // Signed angle about the vertical axis from the start rotation.
        const engine::Quaternion delta = role->rotation() * stage->originalRotation.Inverse();
        // For a turn about the vertical axis, y is the sine and w the cosine of half the angle, so
        // doubling atan2 gives the whole angle, here converted to degrees.
        const float angle = 2.0f * std::atan2(delta.y, delta.w) * 57.29578f;
        // The doubled angle can reach 360 degrees either way, as a quaternion and its negative are
        // the same rotation. A reading of 240 becomes -120.
        return angle > 180.0f ? angle - 360.0f : (angle < -180.0f ? angle + 360.0f : angle);
    }
    // The name is searched for in the dumped fields as a whole, so a record counts whichever field
    // mentions ClothChanging.
    int ProgressionsFor(const std::string& status) const {
        int count = 0;
        for (const engine::AnalyticsRecord& record : engine::ProductAnalytics::Instance().Records()) {
            if (record.kind == engine::AnalyticsKind::Progression && record.Text("status") == status &&
                record.fields.dump().find("ClothChanging") != std::string::npos) {
                ++count;
            }
        }
        return count;
    }

    // As a member, the runtime exists before the constructor body creates objects and is torn down
    // after the destructor body has cleared the hooks.
    engine::Runtime runtime;
    ClothChangingScene* stage = nullptr;
    engine::Transform* role = nullptr;
    bool overUI = false;
};

TEST_F(ClosetStageTest, ADragTurnsTheHeroineAndTheReleaseSpringsHerBackExactly) {
    stage->Init();
    stage->resetSpeed = 0.0f;  // hold her where the drag leaves her, to measure the turn
    Drag(300.0f, 10);
    EXPECT_NEAR(TurnedBy(), -120.0f, 0.05f) << "0.4 degrees per pixel, against a drag to the right";
    EXPECT_FALSE(stage->isDragging);
    EXPECT_TRUE(stage->shouldRotateBack);

    // At speed 5 a frame of 1/60 s covers 5/60, a twelfth, of the angle left: 120 degrees become
    // 110, then about 100.8, and so on.
    stage->resetSpeed = 5.0f;
    int frames = 0;
    // The cap of 600 frames, ten seconds of ticked time, ends the loop if the spring-back never
    // finishes.
    while (stage->shouldRotateBack && frames < 600) {
        Frame();
        ++frames;
    }
    EXPECT_FALSE(stage->shouldRotateBack);
    EXPECT_EQ(role->rotation(), stage->originalRotation) << "the end is the start rotation itself";
    // The snap comes once the measured angle reads under 0.1 degree; the measure's own threshold reads
    // angles under about 0.16 degree as none, so she is back in a little under 80 frames, not 82.
    EXPECT_GT(frames, 60);
    EXPECT_LT(frames, 85);
}

// Whether a gesture may turn her is settled where the touch begins; leaving the interface later
// does not start a turn.
TEST_F(ClosetStageTest, ATouchThatBeginsOverTheInterfaceNeverTurnsHer) {
    stage->Init();
    overUI = true;
    engine::Input& input = engine::Input::Main();
    input.BeginTouch(0, {300.0f, 900.0f});
    Frame();
    overUI = false;  // the finger then moves off the button, over the 3-D view
    input.MoveTouch(0, {600.0f, 900.0f});
    Frame();
    input.EndTouch(0, {600.0f, 900.0f});
    Frame();
    EXPECT_EQ(role->rotation(), stage->originalRotation);
    EXPECT_FALSE(stage->shouldRotateBack);
}

TEST_F(ClosetStageTest, ALongFrameLandsOnTheStartInsteadOfSwingingPast) {
    stage->Init();
    stage->shouldRotateBack = true;
    role->SetRotation(engine::Quaternion::AngleAxis(100.0f, {0.0f, 1.0f, 0.0f}));
    // Calls the step directly with a whole second. She stands 70 degrees from the start, so an
    // unlimited fraction of 5 would swing her 350 degrees.
    stage->Turntable(1.0f);  // 5 x 1 s: a fraction far above 1
    EXPECT_EQ(role->rotation(), stage->originalRotation);
    EXPECT_FALSE(stage->shouldRotateBack);
}

TEST_F(ClosetStageTest, EachViewGivesItsCameraTheFrontAndShowsItsBackground) {
    stage->Init();
    const struct {
        View view;
        int outfit, haircut, makeup;
        bool outfitBG;
    } cases[] = {
        {View::Outfit, 500, 1, 1, true},
        {View::Haircut, 1, 500, 1, false},
        {View::Makeup, 1, 1, 500, false},
        {View::Lipstick, 1, 1, 1, false},
    };
    // The rows run on one stage in order, so each also checks that the previous view's camera has
    // lost its 500. Lipstick raises none of the three cameras.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.view));
        ASSERT_TRUE(ClothChangingScene::setCamera);
        ClothChangingScene::setCamera(c.view);
        EXPECT_EQ(stage->outfitCamera->priority(), c.outfit);
        EXPECT_EQ(stage->haircutCamera->priority(), c.haircut);
        EXPECT_EQ(stage->makeupCamera->priority(), c.makeup);
        EXPECT_EQ(stage->outfitBG->activeSelf(), c.outfitBG);
        // The haircut background is the counterpart of the outfit one, so the makeup and lipstick
        // views show it too.
        EXPECT_EQ(stage->haircutBG->activeSelf(), !c.outfitBG);
    }
}

TEST_F(ClosetStageTest, TheDelegatesGoWithTheirStageAndANewerStageKeepsItsOwn) {
    stage->Init();
    engine::Object& second = engine::Object::Create("Second Closet");
    auto& newer = second.AddComponent<ClothChangingScene>();
    newer.Init();
    // The older stage goes after the newer one has set the shared delegates, so its cleanup must
    // not clear what it no longer owns.
    engine::Object::Destroy(stage->object());
    Frame();
    ASSERT_TRUE(ClothChangingScene::setCamera) << "the newer stage's delegates stay";
    engine::Object::Destroy(second);
    Frame();
    EXPECT_FALSE(ClothChangingScene::setCamera);
    EXPECT_FALSE(ClothChangingScene::playTimeline);
}

TEST_F(ClosetStageTest, ARequirementVisitSendsOneStartAndOneComplete) {
    DataManager::_dontSaveData.isRequirement = true;
    // The analytics instance is shared by the whole process, so earlier records would otherwise be
    // counted.
    engine::ProductAnalytics::Instance().ClearRecords();
    stage->Init();
    stage->Init();  // a second call starts nothing more
    EXPECT_EQ(ProgressionsFor("Start"), 1);
    EXPECT_EQ(ProgressionsFor("Complete"), 0);
    // Complete belongs to the end of the stage's life, not to Init, so it is expected only after
    // the destruction.
    engine::Object::Destroy(stage->object());
    Frame();
    EXPECT_EQ(ProgressionsFor("Start"), 1);
    EXPECT_EQ(ProgressionsFor("Complete"), 1);
}

TEST_F(ClosetStageTest, AShowOffsEndResumesTheIdleLoopAndRunsTheContinuationOnce) {
    engine::Object& idleObject = engine::Object::Create("Idle", &stage->object());
    stage->idleTimeline = &idleObject.AddComponent<engine::PlayableDirector>();
    stage->Init();
    int continued = 0;
    ClothChangingScene::playTimeline(View::Lipstick, [&](bool) { ++continued; });
    EXPECT_FALSE(idleObject.activeSelf()) << "the idle loop is off during the show-off";
    // This test assigns no timeline for the show-off itself, so it gives the end signal by hand.
    // The first signal uses up the continuation, which leaves nothing for the second to run.
    stage->PlayEnd();
    stage->PlayEnd();  // a stray second end signal
    EXPECT_TRUE(idleObject.activeSelf());
    EXPECT_EQ(stage->idleTimeline->state(), engine::PlayState::Playing);
    EXPECT_EQ(continued, 1);
}

}  // namespace
}  // namespace orvo
