/*
 * Drives a DramaSchedule through its calls and reads its public fields after each step. Moving on
 * records the episode being left, repeated names raise a count or are dropped, and the record is
 * written to JSON text and read back. Steps within a test build on the state left by earlier ones,
 * so their order matters.
 */
#include "game/story/DramaSchedule.h"

#include "engine/storage/Json.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvo {
namespace {

SceneData Scene(const std::string& episode) {
    SceneData s;
    s.episode = episode;
    return s;
}

TEST(DramaSchedule, ModifyRecordsTheEpisodeBeingLeftOnce) {
    DramaSchedule r("Tessaron", "", Scene("Ep01"));
    EXPECT_EQ(r.dramaLevel, 1);
    EXPECT_TRUE(r.playDramas.empty());  // constructing records no departure

    r.Modify("Alt", Scene("Ep02"));
    r.Modify("", Scene("Ep01"));
    r.Modify("", Scene("Ep02"));
    // Departures run Ep01, Ep02, Ep01; the second Ep01 is already listed, so two names remain in
    // first-left order.
    EXPECT_EQ(r.playDramas, (std::vector<std::string>{"Ep01", "Ep02"}));
    EXPECT_EQ(r.sceneData->episode, "Ep02");

    // No new episode: nothing recorded, and the record holds none.
    r.Modify("Alt", std::nullopt);
    EXPECT_EQ(r.playDramas.size(), 2u);
    EXPECT_FALSE(r.sceneData.has_value());
    EXPECT_EQ(r.timelineName, "Alt");

    // An unnamed episode is never listed.
    r.sceneData = Scene("");
    r.AddPlayDrama();
    EXPECT_EQ(r.playDramas.size(), 2u);
}

TEST(DramaSchedule, FavourabilityAndUnlockLists) {
    DramaSchedule r("Tessaron", "", std::nullopt);
    r.PlusFavorability("Leo");
    r.PlusFavorability("Max");
    r.PlusFavorability("Leo");
    ASSERT_EQ(r.favorabilities.size(), 2u);
    EXPECT_EQ(r.favorabilities[0].name, "Leo");
    EXPECT_EQ(r.favorabilities[0].value, 2);
    EXPECT_EQ(r.favorabilities[1].value, 1);
    // Names compare by case, so "leo" starts a third entry instead of raising Leo's count.
    r.PlusFavorability("leo");
    EXPECT_EQ(r.favorabilities.size(), 3u);

    // A stored count at the top stays there rather than wrapping.
    r.favorabilities[0].value = std::numeric_limits<int>::max();
    r.PlusFavorability("Leo");
    EXPECT_EQ(r.favorabilities[0].value, std::numeric_limits<int>::max());

    r.AddUnliockDrama("Ep09/Main");
    r.AddUnliockDrama("Ep09/Main");
    EXPECT_EQ(r.unliockDramas.size(), 1u);
    EXPECT_TRUE(r.IsUnliockDrama("Ep09/Main"));
    EXPECT_FALSE(r.IsUnliockDrama("Ep09/Alt"));
}

TEST(DramaSchedule, StoredFormKeepsFieldOrderAndBranchAsInteger) {
    SceneData s = Scene("Ep04B");
    s.plotBranch = PlotBranch::B;
    DramaSchedule r("Tessaron", "", s);
    const std::string text = engine::json::ToText(r);
    // rfind with position 0 can match only at the very start, so this is a prefix test and leaves
    // the later fields free.
    EXPECT_EQ(text.rfind(R"({"dramaName":"Tessaron","timelineName":"","dramaLevel":1,"rewardIndex":0,"sceneData":{"plotBranch":1,)", 0), 0u)
        << text;
    DramaSchedule back;
    engine::json::FromText(text, back);
    EXPECT_EQ(back.sceneData->plotBranch, PlotBranch::B);
    EXPECT_EQ(back.sceneData->episode, "Ep04B");
}

TEST(PlotBranchName, LettersThenNumbers) {
    EXPECT_EQ(PlotBranchName(PlotBranch::A), "A");
    EXPECT_EQ(PlotBranchName(PlotBranch::D), "D");
    // 7 has no letter of its own, so the name falls back to the number.
    EXPECT_EQ(PlotBranchName(static_cast<PlotBranch>(7)), "7");
}

}  // namespace
}  // namespace orvo
