// The scene helpers that templates and timeline signals call: the music fade, the button press from a
// signal, and the material swap.
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/device/AudioSourceComponent.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/core/helpers/BGMController.h"
#include "game/core/helpers/ButtonClickSimulation.h"
#include "game/core/helpers/MaterialReplacer.h"

#include <gtest/gtest.h>

#include <memory>

namespace orvo::testing {
namespace {

class SceneHelpersTest : public ::testing::Test {
protected:
    // Adding 0.5 rounds to the nearest number of ticks, so a quotient such as 9.9999 still gives
    // 10 ticks for half a second instead of 9.
    void Seconds(float seconds, float dt = 0.05f) {
        for (int i = 0; i < static_cast<int>(seconds / dt + 0.5f); ++i) runtime.Tick(dt);
    }

    engine::Runtime runtime;
};

// Both pointers are borrowed; the components belong to the object that MakeMusic creates.
struct Music {
    engine::AudioSourceComponent* source;
    BGMController* bgm;
};

Music MakeMusic(float volume) {
    engine::Object& object = engine::Object::Create("Music");
    auto& source = object.AddComponent<engine::AudioSourceComponent>();
    // The volume has to be set before the first tick, when the controller takes it as the level to
    // return to after a fade.
    source.source().SetVolume(volume);
    auto& bgm = object.AddComponent<BGMController>();
    bgm.bgmSource = &source;
    return {&source, &bgm};
}

TEST_F(SceneHelpersTest, TheFadeSilencesAndStopsOnTimeThenLeavesFullVolumeForTheNextTune) {
    Music music = MakeMusic(0.8f);
    runtime.Tick(0.05f);  // before the first frame: the initial volume is taken
    music.bgm->PlayBGM("Theme");
    ASSERT_TRUE(music.source->source().IsPlaying());

    music.bgm->FadeOutAndStopBGM();
    // Halfway through a fade of one second the volume is half of 0.8. The tolerance of 0.05 covers
    // one tick, which moves it by 0.04.
    Seconds(0.5f);
    music.bgm->FadeOutAndStopBGM();  // a second call keeps the first start
    EXPECT_NEAR(music.source->source().Volume(), 0.4f, 0.05f);
    // This brings the total to 1.05 seconds since the first call. Had the second call restarted
    // the fade, only 0.55 seconds of it would be over and the music would still be playing.
    Seconds(0.55f);
    EXPECT_FALSE(music.bgm->isFadingOut);
    EXPECT_FALSE(music.source->source().IsPlaying());
    EXPECT_FLOAT_EQ(music.source->source().Volume(), 0.8f) << "back at the initial volume for the next PlayBGM";
}

TEST_F(SceneHelpersTest, ANewTuneDuringAFadeEndsItAtTheVolumeReached) {
    Music music = MakeMusic(1.0f);
    runtime.Tick(0.05f);
    music.bgm->PlayBGM("Theme");
    music.bgm->FadeOutAndStopBGM();
    Seconds(0.25f);
    const float reached = music.source->source().Volume();
    music.bgm->PlayBGM("Other");
    // Long enough for the old fade to have finished, so a fade that was still running would have
    // stopped the new tune or lowered its volume further.
    Seconds(1.0f);
    EXPECT_TRUE(music.source->source().IsPlaying());
    EXPECT_EQ(music.source->source().Clip(), "Other");
    // The volume stays where the fade was interrupted, about 0.75; it does not jump back to 1.0.
    EXPECT_FLOAT_EQ(music.source->source().Volume(), reached);
}

TEST_F(SceneHelpersTest, ASimulatedClickPressesOnlyAnInteractableButton) {
    engine::Object& object = engine::Object::Create("Signal");
    auto& button = object.AddComponent<engine::Button>();
    auto& simulation = object.AddComponent<ButtonClickSimulation>();
    simulation.button = &button;
    int clicks = 0;
    button.onClick.AddListener([&clicks] { ++clicks; });
    runtime.Tick(0.05f);

    engine::LogCapture log;
    simulation.SimulateButtonClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Button clicked!"), 1u);

    // A disabled button and a missing one take the same path: no click, and one warning each,
    // which makes the two counted below.
    button.interactable = false;
    simulation.SimulateButtonClick();
    simulation.button = nullptr;
    simulation.SimulateButtonClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Button is not interactable or reference is null."), 2u);
}

TEST_F(SceneHelpersTest, MaterialsSwapEveryOccurrenceAndComeBackAsTheyWereBeforeTheFirstFrame) {
    auto plain = std::make_shared<engine::Material>("Plain");
    auto glow = std::make_shared<engine::Material>("Glow");
    auto other = std::make_shared<engine::Material>("Other");
    engine::Object& object = engine::Object::Create("Props");
    auto& renderer = object.AddComponent<engine::SkinnedMeshRenderer>();
    renderer.SetSharedMaterials({plain, other, plain});
    auto& replacer = object.AddComponent<MaterialReplacer>();
    replacer.materialReplacements.push_back({&renderer, plain, glow});
    replacer.materialReplacements.push_back({nullptr, other, glow});  // no renderer: skipped
    // The first tick records the renderer's list as the original, so it must come after
    // SetSharedMaterials and before the first replacement.
    runtime.Tick(0.05f);

    replacer.ReplaceMaterials();
    EXPECT_EQ(renderer.sharedMaterials(), (std::vector<std::shared_ptr<engine::Material>>{glow, other, glow}));
    // Changes the list behind the replacer's back. Restoring must still bring back the three
    // materials seen at the first frame, not the single one present before the latest replacement.
    renderer.SetSharedMaterials({other});
    replacer.ReplaceMaterials();
    replacer.RestoreOriginalMaterials();
    EXPECT_EQ(renderer.sharedMaterials(), (std::vector<std::shared_ptr<engine::Material>>{plain, other, plain}));
}

}  // namespace
}  // namespace orvo::testing
