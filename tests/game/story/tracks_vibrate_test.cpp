// The vibrate track: one haptic preset at a clip's start, under the director's pause and resume and the
// global haptics switch.
#include "TracksFixture.h"

#include "engine/assets/ContentError.h"

#include <string>

namespace orvo::testing {
namespace {

using engine::HapticPreset;

// Clips over [0.5, 1.5) and [2, 2.25).
constexpr const char* kVibrations = R"({"duration": 3, "tracks": [{"name": "Vibrate", "kind": "VibrateTrack", "clips": [
    {"start": 0.5, "duration": 1, "presetType": 6}, {"start": 2, "duration": 0.25}]}]})";

// The one shared instance, so the tests read the same counters that the track's calls reach.
engine::Haptics& Haptics() { return engine::Haptics::Instance(); }

// With quarter-second ticks the checks fall at 0.25, 0.5, 1.5, 2.0 and 3.0. The last one lies past
// the second clip's end at 2.25 and shows that this end is silent too.
TEST_F(TracksTest, AVibrateClipPlaysItsPresetOnceAtItsStartAndNothingAtItsEnd) {
    Play(kVibrations);
    Tick();
    EXPECT_EQ(Haptics().TotalCalls(), 0);
    Tick();
    EXPECT_EQ(Haptics().PlayedCount(HapticPreset::HeavyImpact), 1);
    Tick(4);  // through the clip's end at 1.5
    EXPECT_EQ(Haptics().TotalCalls(), 1);
    Tick(2);
    EXPECT_EQ(Haptics().PlayedCount(HapticPreset::Selection), 1) << "an unset preset plays the first one";
    Tick(4);
    EXPECT_EQ(Haptics().TotalCalls(), 2);
}

// The pause comes at 0.75, inside the first clip. Three more ticks reach only 1.5, before the
// second clip starts, so the total must stay at two.
TEST_F(TracksTest, ResumingInsideAVibrateClipPlaysItsPresetAgainAndPausingPlaysNothing) {
    Play(kVibrations);
    Tick(3);
    ASSERT_EQ(Haptics().TotalCalls(), 1);
    director->Pause();
    EXPECT_EQ(Haptics().TotalCalls(), 1);
    director->Resume();
    EXPECT_EQ(Haptics().CallCount(HapticPreset::HeavyImpact), 2) << "a resume is a play notification";
    Tick(3);
    EXPECT_EQ(Haptics().TotalCalls(), 2);
}

// CallCount includes requests made while the switch is off, and TotalPlayed does not. Checking
// both shows that the clip did fire and that the switch silenced it.
TEST_F(TracksTest, TheHapticsSwitchSilencesAVibrateClip) {
    Haptics().SetActive(false);
    Play(kVibrations);
    Tick(2);
    EXPECT_EQ(Haptics().CallCount(HapticPreset::HeavyImpact), 1);
    EXPECT_EQ(Haptics().TotalPlayed(), 0);
}

TEST_F(TracksTest, TheLoaderRefusesAPresetOutsideTheList) {
    // Each text goes into the JSON as it stands, so the escaped quotes make a string value: a
    // preset is accepted only as a whole number within the list, not by name.
    for (const char* preset : {"9", "-1", "\"HeavyImpact\"", "1.5"}) {
        SCOPED_TRACE(preset);
        const std::string text = std::string(R"({"duration": 1, "tracks": [{"name": "V", "kind": "VibrateTrack",
            "clips": [{"start": 0, "duration": 1, "presetType": )") + preset + "}]}]}";
        EXPECT_THROW(engine::TimelineAsset::FromJson(engine::json::Json::parse(text), "episode.json"),
                     engine::ContentError);
    }
}

}  // namespace
}  // namespace orvo::testing
