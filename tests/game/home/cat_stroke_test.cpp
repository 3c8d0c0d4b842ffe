// Stroking: a scripted finger trace over the cat's collider, through the main camera, in the bundled
// cat scene and on one StrokingCat task alone.
#include "engine/device/Haptics.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/home/cat/graph/CatGraphTasks.h"
#include "tests/game/home/CatSceneFixture.h"

namespace orvo::testing {
namespace {

using KeepCat::CatState;
using KeepCat::RewardItemType;

// The count is a running total kept by a shared instance, so a test must take it before and after
// and compare the difference.
int SoftBuzzes() { return engine::Haptics::Instance().CallCount(engine::HapticPreset::SoftImpact); }

TEST_F(CatSceneTest, StrokingTheCatThreeTimesGivesMoodAndEverySharesOfExpThenEnds) {
    EnteredCat();
    int done = 0;
    // Starts the interaction as the room would. The callback counts how often it ends, which also
    // stops the loop below.
    cat->CatInteractCallback.Invoke("icon_hand", [&done] { ++done; });
    Frames(2);
    ASSERT_EQ(GraphState(), "Stroke");
    engine::Input& input = engine::Input::Main();
    const engine::Vec2 centre{540, 960};
    const int buzzes = SoftBuzzes();
    input.BeginTouch(0, centre);
    // In 1 s the buzzes fall at about 0.3, 0.6 and 0.9 s, which makes three.
    Seconds(1.0);
    EXPECT_EQ(SoftBuzzes() - buzzes, 3) << "a finger resting on the cat buzzes every 0.3 s";
    EXPECT_TRUE(bubbles.empty()) << "a still finger strokes nothing";

    // Alternates between two points 30 pixels apart, so each frame brings a move. Three moves make
    // a stroke and three strokes need nine, so twelve leaves some slack.
    for (int move = 0; move < 12 && done == 0; ++move) {
        input.MoveTouch(0, centre + engine::Vec2{0, move % 2 == 0 ? 30.0f : 0.0f});
        Frames(1);
    }
    input.EndTouch(0, centre);
    Frames(2);
    ASSERT_EQ(bubbles.size(), 6u);
    // EXP is paid in fours up to a total of 10, so the third stroke gives only the remaining 2: 4
    // + 4 + 2. Mood is not cut and gives 3 each time.
    const std::vector<std::pair<RewardItemType, int>> expected{{RewardItemType::Mood, 3}, {RewardItemType::EXP, 4},
                                                               {RewardItemType::Mood, 3}, {RewardItemType::EXP, 4},
                                                               {RewardItemType::Mood, 3}, {RewardItemType::EXP, 2}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(bubbles[i].type, expected[i].first) << i;
        EXPECT_EQ(bubbles[i].amount, expected[i].second) << i;
    }
    EXPECT_EQ(done, 1) << "the graph ends the interaction after the third stroke";
    EXPECT_FALSE(cat->isInteract);
    EXPECT_EQ(cat->catState(), CatState::Idle);
    EXPECT_EQ(LiveName(), "CatClothesCamera");
}

// One StrokingCat on a flat box one unit before a camera whose screen maps 1 pixel to 0.002 units.
class StrokeTaskTest : public ::testing::Test {
protected:
    // Builds the smallest scene a stroke needs: a main camera, one collider on the cat's layer,
    // and a graph that sets "done" after the task succeeds.
    void SetUp() override {
        KeepCat::RegisterCatGraph();
        // The task's "catLayer" names the layer, so the name must belong to number 9, the layer
        // given to the collider.
        engine::Layers::Name(9, "Cat");
        screenWidth = engine::Device::Instance().ScreenWidth();
        screenHeight = engine::Device::Instance().ScreenHeight();
        // The device is shared, so the old size is kept above and restored in TearDown. A square
        // screen gives both axes the same scale.
        engine::Device::Instance().SetScreenSize(1000, 1000);
        engine::Object& cameraObject = engine::Object::Create("Main Camera");
        cameraObject.AddComponent<engine::Transform>();
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.isMain = true;
        // At distance 1 a 90 degree view reaches tan 45 = 1 unit to each side, so 2 units cover
        // 1000 pixels and one pixel is 0.002 units.
        camera.fieldOfView = 90.0f;
        engine::Object& box = engine::Object::Create("cat");
        box.AddComponent<engine::Transform>().SetPosition(engine::Vec3{0, 0, 1.5f});
        auto& collider = box.AddComponent<engine::BoxCollider>();
        collider.layer = 9;
        // The centre at 1.5 less half the size gives 1. The face is 1 unit wide, so it covers
        // columns 250 to 750.
        collider.size = engine::Vec3{1.0f, 1.0f, 1.0f};  // its near face is at z = 1

        engine::Object& agent = engine::Object::Create("agent");
        auto& owner = agent.AddComponent<engine::GraphOwner>();
        owner.graph = engine::GraphAsset::ParseText(R"({
          "variables": [{"name": "exp", "type": "int", "value": 0}, {"name": "done", "type": "bool"}],
          "start": "Stroke",
          "states": [{"name": "Stroke",
                      "actions": [{"task": "StrokingCat", "catLayer": "Cat", "exp": "$exp", "maxMood": 10, "maxEXP": 10},
                                  {"task": "SetBool", "variable": "$done", "value": true}]}]})",
                                                    "graphs/stroke.json");
        board = &agent.AddComponent<engine::Blackboard>();
        engine::Input::Main().forwardToEventSystem = false;
        // Records the bubbles in the order they are sent. It captures this fixture, so TearDown
        // must clear it.
        KeepCat::RewardBubbles::SetBubbleItem = [this](RewardItemType type, int amount) { sent.emplace_back(type, amount); };
        runtime.Tick(1.0f / 60.0f);  // the graph starts
    }
    void TearDown() override {
        KeepCat::RewardBubbles::SetBubbleItem = nullptr;
        engine::Device::Instance().SetScreenSize(screenWidth, screenHeight);
    }
    // Pixel x = 500 is the screen's middle column; each pixel is 0.002 units on the box.
    void Touch(float x) {
        engine::Input& input = engine::Input::Main();
        // The first call after a lift begins a touch and later ones move it. The tick that follows
        // lets the task see each position separately.
        if (!down) input.BeginTouch(0, engine::Vec2{x, 500});
        else input.MoveTouch(0, engine::Vec2{x, 500});
        down = true;
        runtime.Tick(1.0f / 60.0f);
    }
    void Lift() {
        engine::Input::Main().EndTouch(0, engine::Vec2{500, 500});
        down = false;
        runtime.Tick(1.0f / 60.0f);
    }
    bool Done() const { return board->GetBool("done"); }

    engine::Runtime runtime;
    engine::Blackboard* board = nullptr;
    std::vector<std::pair<RewardItemType, int>> sent;
    bool down = false;
    int screenWidth = 0;
    int screenHeight = 0;
};

TEST_F(StrokeTaskTest, ThreeMovesOfAHundredthSucceedAndSmallerOnesDoNot) {
    Touch(500);
    // Back and forth 0.009 units from the start point: never a move.
    for (int i = 1; i <= 6; ++i) Touch(i % 2 == 1 ? 504.5f : 500.0f);
    EXPECT_FALSE(Done());
    float x = 500;
    // 5.05 pixels is 0.0101 units, just over the 0.01 limit; 5 pixels would lie exactly on it.
    // Each counted move becomes the start point for the next.
    for (int i = 0; i < 2; ++i) Touch(x += 5.05f);  // 0.0101 units each
    EXPECT_FALSE(Done());
    Touch(x += 5.05f);
    EXPECT_TRUE(Done());
    EXPECT_EQ(sent, (std::vector<std::pair<RewardItemType, int>>{{RewardItemType::Mood, 3}, {RewardItemType::EXP, 4}}));
}

// The count of moves survives a lift while the start point does not: one move before it and two
// after it add up to three.
TEST_F(StrokeTaskTest, ALiftSetsANewStartAndMissesAreIgnored) {
    Touch(500);
    Touch(510);  // one move
    Lift();
    Touch(700);  // a new start: no move counted for the jump
    Touch(710);  // two
    Touch(2000); // off the box: ignored, the start point stays
    // 10 pixels from 710 is 0.02 units, a full move. Had the miss cleared the start point, this
    // touch would only set a new one and the stroke would not finish.
    Touch(720);  // three, measured from 710
    EXPECT_TRUE(Done());
}

TEST_F(StrokeTaskTest, AtFullExpAStrokeGivesOnlyMood) {
    // Equal to maxEXP, so there is nothing left to give, and no bubble with a zero amount is sent
    // either. The graph is already running, so the task must read the variable after its start.
    board->SetVariableValue("exp", 10);
    Touch(500);
    for (int i = 1; i <= 3; ++i) Touch(500 + 10.0f * static_cast<float>(i));
    EXPECT_TRUE(Done());
    EXPECT_EQ(sent, (std::vector<std::pair<RewardItemType, int>>{{RewardItemType::Mood, 3}}));
    EXPECT_EQ(board->Find("exp")->GetInt(), 10);
}

}  // namespace
}  // namespace orvo::testing
