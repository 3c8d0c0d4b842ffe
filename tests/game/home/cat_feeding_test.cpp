// The five feeding sequences on the bundled cat scene, stepped against its 10 s feeding timeline that
// the cat's graph plays, and the pieces of arithmetic they share.
#include "tests/game/home/CatSceneFixture.h"

#include <cmath>

namespace orvo::testing {
namespace {

using KeepCat::CatState;
using KeepCat::KeepCat_Cat;
using KeepCat::RewardItemType;

// Counts only parentless objects with exactly this name. Objects already marked for destruction
// are left out, so a piece counts as gone as soon as it is destroyed. The visitor returns true
// throughout so the walk covers the whole scene.
int CountRoots(const std::string& name) {
    int count = 0;
    engine::Object::VisitSceneObjects([&](engine::Object& object) {
        if (object.parent() == nullptr && object.name() == name && !object.isDestroying()) ++count;
        return true;
    });
    return count;
}

TEST_F(CatSceneTest, CatFoodIsLaidInGroupsAndEatenInStepWithTheFeedingTimeline) {
    EnteredCat();
    int done = 0;
    // Stays negative until the listener runs, which lets the later check tell "not reported" from
    // a report at time 0.
    double reported = -1;
    cat->setFeedTimelineLength.AddListener([&](float length) {
        EXPECT_FLOAT_EQ(length, 10.0f) << "the graph reports the feeding timeline's duration";
        reported = runtime.time().time();
    });
    const double start = runtime.time().time();
    // Invoke lays the first group before it returns, so the count of three is checked with no
    // frame ticked.
    cat->CatFeedingCallback.Invoke("catfood1", [&done] { ++done; });
    EXPECT_EQ(cat->catState(), CatState::Feed);
    EXPECT_EQ(CountRoots("catfood1"), 3) << "the first group of three at once";
    Frames(1, 0.05f);
    EXPECT_EQ(CountRoots("catfood1"), 6) << "groups 0.05 s apart";
    // With groups of three, ten groups make 30 pieces and the tenth is due at 0.45 s. This step
    // runs to 0.55 s, so an eleventh group would show as 33.
    Seconds(0.5, 0.05f);
    EXPECT_EQ(CountRoots("catfood1"), 30);
    Frames(2, 0.05f);
    EXPECT_EQ(GraphState(), "Feed") << "the graph took isFeed and plays the feeding timeline";
    ASSERT_GE(reported, 0.0);

    // The finer step keeps frame rounding small against the gap between pieces, and 12 s outlasts
    // the 10 s timeline.
    Seconds(12, 1.0f / 240.0f);
    ASSERT_EQ(bubbles.size(), 5u);
    EXPECT_EQ(bubbles[0].type, RewardItemType::Mood);
    EXPECT_EQ(bubbles[0].amount, 10);
    EXPECT_EQ(bubbles[1].type, RewardItemType::Feed);
    EXPECT_EQ(bubbles[1].amount, 30);
    EXPECT_NEAR(bubbles[0].time - reported, 1.0, 0.051) << "eating starts 1 s after the length report";
    for (int part = 0; part < 3; ++part) {
        EXPECT_EQ(bubbles[2 + part].type, RewardItemType::EXP);
        EXPECT_EQ(bubbles[2 + part].amount, 2);
    }
    // Pieces 0, 10 and 20, each 7/30 s apart.
    EXPECT_NEAR(bubbles[3].time - bubbles[2].time, 10 * 7.0 / 30.0, 0.06);
    EXPECT_NEAR(bubbles[4].time - bubbles[3].time, 10 * 7.0 / 30.0, 0.06);
    EXPECT_EQ(CountRoots("catfood1"), 0) << "every piece eaten";
    EXPECT_EQ(done, 1) << "the graph completes the feeding after its timeline";
    EXPECT_EQ(cat->catState(), CatState::Idle);
    EXPECT_EQ(GraphState(), "Idle");
    EXPECT_GT(runtime.time().time() - start, 10.0);
}

struct FoodCase {
    const char* food;
    const char* copy;  // the root object the routine makes
    // Feed comes before mood here, although the mood bubble is sent first. Only the fishbone row
    // (10, 1) has different values, so only that row would catch the two being swapped.
    int feed, mood;
    std::vector<int> exp;
};

class CatFoodTest : public CatSceneTest, public ::testing::WithParamInterface<FoodCase> {};

TEST_P(CatFoodTest, SendsItsMoodFeedAndExpAndLeavesNoFoodBehind) {
    const FoodCase& food = GetParam();
    EnteredCat();
    int done = 0;
    cat->CatFeedingCallback.Invoke(food.food, [&done] { ++done; });
    Seconds(16, 0.05f);
    ASSERT_GE(bubbles.size(), 2u);
    // Bubble equality also compares the time, so the recorded time is copied into the expected
    // value and only type and amount are really tested.
    EXPECT_EQ(bubbles[0], (Bubble{bubbles[0].time, RewardItemType::Mood, food.mood}));
    EXPECT_EQ(bubbles[1], (Bubble{bubbles[1].time, RewardItemType::Feed, food.feed}));
    std::vector<int> exp;
    for (std::size_t i = 2; i < bubbles.size(); ++i) exp.push_back(bubbles[i].amount);
    EXPECT_EQ(exp, food.exp);
    EXPECT_EQ(CountRoots(food.copy), 0);
    EXPECT_EQ(done, 1);
}

// The food id becomes the suffix of the test name, so ids must be unique and made of characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Foods, CatFoodTest,
    ::testing::Values(FoodCase{"fishbone", "fishbone", 10, 1, {1, 1, 1}},
                      FoodCase{"catfood2", "catfood2", 30, 30, {3, 3, 3}},
                      FoodCase{"Salami", "Slice", 45, 45, {4, 4, 4}},
                      FoodCase{"salmon", "salmon", 90, 90, {6, 6, 6}}),
    [](const ::testing::TestParamInfo<FoodCase>& info) { return std::string(info.param.food); });

TEST_F(CatSceneTest, SalamiSlicesComeOneEveryThirtyFiveHundredthsAndTheCopyGoes) {
    EnteredCat();
    cat->CatFeedingCallback.Invoke("Salami", nullptr);
    EXPECT_EQ(CountRoots("Salami"), 1);
    Seconds(0.36, 0.01f);
    EXPECT_EQ(CountRoots("Slice"), 1);
    Seconds(0.35, 0.01f);
    EXPECT_EQ(CountRoots("Slice"), 2);
    Seconds(0.35 * 4 + 0.05, 0.01f);  // 2.16 s: the sixth slice came at 2.10 s
    EXPECT_EQ(CountRoots("Slice"), 6);
    // This reaches about 2.86 s and the next step about 3.01 s. The two checks bracket 2.95 s: the
    // sixth slice at 2.10 s, a further 0.35 s wait, then the 0.5 s.
    Seconds(0.7, 0.01f);
    EXPECT_EQ(CountRoots("Salami"), 1) << "kept 0.5 s after the last wait";
    Seconds(0.15, 0.01f);
    EXPECT_EQ(CountRoots("Salami"), 0);
}

TEST_F(CatSceneTest, AnUnknownFoodOrAMissingBowlCompletesAtOnce) {
    EnteredCat();
    int done = 0;
    cat->CatFeedingCallback.Invoke("Fishbone", [&done] { ++done; });  // ids compare case included
    EXPECT_EQ(done, 1);
    EXPECT_EQ(cat->catState(), CatState::Feed) << "the state still becomes Feed";

    // Init is not called again, so this only works because feeding reads the bowl from the saved
    // record when it starts.
    Saved().bowl = "vase";  // no bowl object carries this id: there is no feeding point
    cat->CatFeedingCallback.Invoke("salmon", [&done] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_EQ(CountRoots("salmon"), 0) << "no food laid nowhere";
}

TEST_F(CatSceneTest, AShortTimelineEatsAPieceAFrameAndTheLaterLengthReportWins) {
    EnteredCat();
    // Without the graph's timeline: the length is reported by hand, twice.
    engine::Object* graph = &cat->object();
    // This must follow EnteredCat, which needs the graph to bring the cat to Idle. Once disabled,
    // the graph cannot add its own 10 s report to the two below.
    graph->GetComponent<engine::GraphOwner>()->SetEnabled(false);
    cat->CatFeedingCallback.Invoke("salmon", nullptr);
    cat->setFeedTimelineLength.Invoke(30.0f);
    cat->setFeedTimelineLength.Invoke(2.0f);
    // Stops on the very frame that brings the third bubble, so the single frame after it measures
    // one piece's wait. The cap of 200 frames ends the loop if no bubble comes.
    for (int i = 0; i < 200 && bubbles.size() < 3; ++i) Frames(1);
    ASSERT_EQ(bubbles.size(), 3u) << "mood, feed, and piece 0's EXP";
    Frames(1);
    EXPECT_EQ(bubbles.size(), 4u) << "a negative piece time waits one frame: piece 1 sends the second part";
    Frames(5);
    EXPECT_EQ(CountRoots("salmon"), 0);
}

TEST(CatFeedingArithmetic, BubbleCountsAndTheirPieces) {
    EXPECT_EQ(KeepCat_Cat::GetBubbleCounts(3, 3), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(KeepCat_Cat::GetBubbleCounts(3, 18), (std::vector<int>{6, 6, 6}));
    // Each part takes the total divided by the number of parts, rounded up, until the total runs
    // out: 10 over 3 gives 4, 4 and the remaining 2. The sum stays exact, and late parts may be 0.
    EXPECT_EQ(KeepCat_Cat::GetBubbleCounts(3, 10), (std::vector<int>{4, 4, 2}));
    EXPECT_EQ(KeepCat_Cat::GetBubbleCounts(3, 2), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(KeepCat_Cat::GetBubbleCounts(4, 5), (std::vector<int>{2, 2, 1, 0}));
    EXPECT_TRUE(KeepCat_Cat::GetBubbleCounts(0, 5).empty());

    engine::Runtime runtime;
    std::vector<std::pair<int, int>> sent;
    // The hook is not told which piece sent the bubble, so it stores -1 and the loop fills in the
    // index after the call.
    KeepCat::RewardBubbles::SetBubbleItem = [&sent](RewardItemType, int amount) { sent.emplace_back(-1, amount); };
    const std::vector<int> parts{2, 2, 2};
    // 30 pieces over 3 parts give a step of 10, so pieces 0, 10 and 20 send one part each and the
    // others send nothing.
    for (int i = 0; i < 30; ++i) {
        const std::size_t before = sent.size();
        KeepCat_Cat::GetClosestIndex(i, 30, parts);
        if (sent.size() > before) sent.back().first = i;
    }
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{0, 2}, {10, 2}, {20, 2}}));
    sent.clear();
    for (int i = 0; i < 2; ++i) {
        const std::size_t before = sent.size();
        KeepCat_Cat::GetClosestIndex(i, 2, parts);  // fewer pieces than parts: step 0
        if (sent.size() > before) sent.back().first = i;
    }
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{0, 2}})) << "only piece 0 sends, the first part";
    // The hook is static and holds a reference to the local vector, so it must be cleared before
    // the test returns. No fixture destructor does it here.
    KeepCat::RewardBubbles::SetBubbleItem = nullptr;
}

}  // namespace
}  // namespace orvo::testing
