/*
 * Checks playback sources against the single shared engine::Audio instance, which finds them by
 * id, lists those alive and can silence or stop them all at once. Each test makes its sources as
 * locals, changes them and reads their state back. The shared instance outlives a test, so the
 * fixture resets it before and after each one.
 */
#include "engine/device/Audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { audio.Reset(); }
    void TearDown() override { audio.Reset(); }
    engine::Audio& audio = engine::Audio::Instance();
};

TEST_F(AudioTest, GlobalPauseSilencesEverySourceWithoutStoppingIt) {
    engine::AudioSource music;
    engine::AudioSource ui;
    music.SetClip("bgm_home");
    music.SetLoop(true);
    music.Play();

    audio.SetPaused(true);
    EXPECT_TRUE(music.IsPlaying());  // still playing, only not heard
    EXPECT_FALSE(music.IsHeard());
    ui.PlayOneShot("click");
    EXPECT_FALSE(ui.OneShots().back().heard);

    audio.SetPaused(false);
    EXPECT_TRUE(music.IsHeard());
    ui.PlayOneShot("click", 0.5f);
    EXPECT_TRUE(ui.OneShots().back().heard);
    EXPECT_FLOAT_EQ(ui.OneShots().back().volumeScale, 0.5f);
    // The silenced click still counts: one during the pause plus one after it makes 2. Being heard
    // is a mark on a one-shot, not a condition for recording it.
    EXPECT_EQ(ui.OneShotCount(), 2);
    EXPECT_FALSE(ui.IsPlaying());  // one-shots leave the source's own state alone
}

TEST_F(AudioTest, SourcePlaybackStates) {
    engine::AudioSource source;
    source.SetClip("a");
    source.Play();
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    source.SetClip("b");  // a new clip ends the old one
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Clip(), "b");
    source.Play();
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(source.IsPaused());
    source.Pause();  // nothing to hold
    EXPECT_FALSE(source.IsPaused());
    // Play ran once for "a" and once for "b". UnPause resumes without counting as a new start.
    EXPECT_EQ(source.PlayCount(), 2);
}

TEST_F(AudioTest, VolumeStaysWithinRange) {
    engine::AudioSource source;
    // Too high clamps to 1 and below zero to 0. Comparisons with NaN are false, so a simple range
    // check could let it through; it has to come out as 0.
    const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.1f, 0.0f}, {std::nanf(""), 0.0f}};
    for (const auto& [set, expected] : cases) {
        source.SetVolume(set);
        EXPECT_FLOAT_EQ(source.Volume(), expected) << set;
    }
}

TEST_F(AudioTest, SourcesAreFoundByIdOnlyWhileTheyLive) {
    auto first = std::make_unique<engine::AudioSource>();
    engine::AudioSource second;
    std::uint64_t firstId = first->Id();
    EXPECT_NE(firstId, second.Id());
    EXPECT_EQ(audio.Find(firstId), first.get());
    first.reset();
    EXPECT_EQ(audio.Find(firstId), nullptr);
    EXPECT_EQ(audio.Find(second.Id()), &second);
    ASSERT_EQ(audio.Sources().size(), 1u);
    auto third = std::make_unique<engine::AudioSource>();
    EXPECT_NE(third->Id(), firstId);  // ids are never reused
}

TEST_F(AudioTest, ResettingTheOutputStopsEverySource) {
    engine::AudioSource music;
    engine::AudioSource voice;
    music.Play();
    voice.Play();
    // One source playing and one on hold, because the reset must clear the paused state as well.
    voice.Pause();
    audio.ResetOutput();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_FALSE(voice.IsPaused());
    EXPECT_EQ(audio.OutputResets(), 1);
}

}  // namespace
