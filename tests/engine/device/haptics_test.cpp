/*
 * Checks the haptics switch, its counters and its call history on the shared engine::Haptics
 * instance. Each Play is counted and recorded whether or not the switch lets it through; only the
 * played figures depend on the switch. The fixture resets the instance around each test, because
 * counts and switch would otherwise carry over.
 */
#include "engine/device/Haptics.h"

#include <gtest/gtest.h>

namespace {

using engine::HapticPreset;

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override { haptics.Reset(); }
    void TearDown() override { haptics.Reset(); }
    engine::Haptics& haptics = engine::Haptics::Instance();
};

TEST_F(HapticsTest, SwitchGatesWhatIsFeltButEveryCallIsCounted) {
    haptics.Play(HapticPreset::Selection);
    haptics.SetActive(false);  // an ad is up
    haptics.Play(HapticPreset::Selection);
    haptics.Play(HapticPreset::HeavyImpact);
    haptics.SetActive(true);
    haptics.Play(HapticPreset::HeavyImpact);

    // Four calls went in with the switch on, off, off, on. Each preset was therefore called twice
    // and played once, and the history marks the first and last entries as played.
    EXPECT_EQ(haptics.CallCount(HapticPreset::Selection), 2);
    EXPECT_EQ(haptics.PlayedCount(HapticPreset::Selection), 1);
    EXPECT_EQ(haptics.CallCount(HapticPreset::HeavyImpact), 2);
    EXPECT_EQ(haptics.PlayedCount(HapticPreset::HeavyImpact), 1);
    EXPECT_EQ(haptics.TotalCalls(), 4);
    EXPECT_EQ(haptics.TotalPlayed(), 2);
    ASSERT_EQ(haptics.History().size(), 4u);
    EXPECT_TRUE(haptics.History()[0].played);
    EXPECT_FALSE(haptics.History()[1].played);
    EXPECT_FALSE(haptics.History()[2].played);
    EXPECT_EQ(haptics.History()[3].preset, HapticPreset::HeavyImpact);
    EXPECT_TRUE(haptics.History()[3].played);
}

TEST_F(HapticsTest, NinePresetsByName) {
    const std::pair<HapticPreset, const char*> names[] = {
        {HapticPreset::Selection, "Selection"},       {HapticPreset::Success, "Success"},
        {HapticPreset::Warning, "Warning"},           {HapticPreset::Failure, "Failure"},
        {HapticPreset::LightImpact, "LightImpact"},   {HapticPreset::MediumImpact, "MediumImpact"},
        {HapticPreset::HeavyImpact, "HeavyImpact"},   {HapticPreset::RigidImpact, "RigidImpact"},
        {HapticPreset::SoftImpact, "SoftImpact"},
    };
    // Ties the table to the number of presets: a new preset stops the build until it is listed
    // here.
    static_assert(std::size(names) == engine::kHapticPresetCount);
    for (const auto& [preset, name] : names) {
        EXPECT_EQ(engine::HapticPresetName(preset), name);
        haptics.Play(preset);
        // A count of exactly 1 also shows that no preset is listed twice or counted under another
        // one.
        EXPECT_EQ(haptics.PlayedCount(preset), 1) << name;
    }
}

TEST_F(HapticsTest, APresetOutsideTheListPlaysAsTheFirst) {
    haptics.Play(static_cast<HapticPreset>(42));  // a damaged preset number in content
    EXPECT_EQ(haptics.PlayedCount(HapticPreset::Selection), 1);
    EXPECT_EQ(haptics.History().back().preset, HapticPreset::Selection);
}

TEST_F(HapticsTest, HistoryKeepsTheMostRecentCalls) {
    for (std::size_t i = 0; i < engine::Haptics::kHistoryLimit + 5; ++i) haptics.Play(HapticPreset::Success);
    haptics.Play(HapticPreset::Failure);
    // The calls are limit + 5 successes and one failure, so the six oldest records have been
    // dropped. The total still reads limit + 6, so it must not be taken from the history's size.
    EXPECT_EQ(haptics.History().size(), engine::Haptics::kHistoryLimit);
    EXPECT_EQ(haptics.History().back().preset, HapticPreset::Failure);
    EXPECT_EQ(haptics.TotalCalls(), static_cast<int>(engine::Haptics::kHistoryLimit) + 6);
}

TEST_F(HapticsTest, ResetTurnsTheSwitchBackOn) {
    haptics.SetActive(false);
    haptics.Reset();
    // A switch left off would mute whatever runs after the reset.
    EXPECT_TRUE(haptics.IsActive());
    EXPECT_EQ(haptics.TotalCalls(), 0);
}

}  // namespace
