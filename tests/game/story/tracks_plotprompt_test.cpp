// The plot-prompt track: the banner's show and hide at a clip's ends, under the director's pause and
// resume, for each prompt state, and the clip settings the loader refuses.
#include "TracksFixture.h"

#include "engine/assets/ContentError.h"
#include "engine/math/Color.h"

#include <string>

namespace orvo::testing {
namespace {

// One clip over [0.5, 1.5) with the given extra settings.
std::string OneClip(const std::string& settings) {
    // The settings are pasted straight after the term's closing quote, so they must be empty or
    // begin with a comma. Leaving out plotPromptState gives the clip that both shows and hides its
    // banner.
    return R"({"duration": 3, "tracks": [{"name": "Prompt", "kind": "PlotPromptTrack", "clips": [
        {"start": 0.5, "duration": 1, "term": "Ep01_Time")" + settings + "}]}]}";
}

// Each tick moves the play head a quarter second, so the second tick reaches the start at 0.5 and
// the sixth the end at 1.5.
TEST_F(TracksTest, AnOutInClipShowsItsTranslatedCaptionAtItsStartAndClosesTheBannerAfterItsEnd) {
    Play(OneClip(R"(, "baseColor": {"r": 0.2, "g": 0.1, "b": 0, "a": 0.8}, "textColor": {"r": 1, "g": 0.9, "b": 0.5})"));
    Tick();
    EXPECT_FALSE(BannerOpen());
    Tick();
    ASSERT_TRUE(BannerOpen()) << "the clip starts at 0.5";
    PlotPromptPanel& banner = *Banner();
    EXPECT_LT(BannerAlpha(), 1.0f) << "it fades in from transparent";
    EXPECT_TRUE(banner.poltText->object().activeSelf());
    EXPECT_EQ(banner.poltText->text(), "Monday, 8 a.m.");
    // The fade runs on the banner's own alpha, apart from these colours: the background already
    // reads its full 0.8 while the banner is still partly transparent.
    EXPECT_EQ(banner.basePanel->color(), (engine::Color{0.2f, 0.1f, 0.0f, 0.8f}));
    EXPECT_EQ(banner.poltText->color(), (engine::Color{1.0f, 0.9f, 0.5f, 1.0f})) << "an unwritten channel keeps its default";
    Tick(2);
    EXPECT_FLOAT_EQ(BannerAlpha(), 1.0f);

    Tick(2);  // the play head reaches the clip's end at 1.5
    EXPECT_TRUE(BannerOpen()) << "the fade-out runs before the close";
    // Two ticks past the end, at 2.0, the default fade-out must have finished.
    Tick(2);
    EXPECT_FALSE(BannerOpen());
    EXPECT_FLOAT_EQ(BannerAlpha(), 0.0f);
}

TEST_F(TracksTest, HiddenTextShowsTheBackgroundOnly) {
    Play(OneClip(R"(, "isHideText": true)"));
    Tick(2);
    ASSERT_TRUE(BannerOpen());
    EXPECT_FALSE(Banner()->poltText->object().activeSelf());
    EXPECT_EQ(Banner()->basePanel->color(), (engine::Color{0.0f, 0.0f, 0.0f, 1.0f})) << "opaque black by default";
}

// Pausing acts on the clip like reaching its end, and resuming like reaching its start. The pause
// comes at 1.0, halfway through the clip.
TEST_F(TracksTest, PausingTheDirectorInsideAnOutInClipFadesTheBannerOutAndResumingShowsItAgain) {
    Play(OneClip(""));
    Tick(4);
    ASSERT_TRUE(BannerOpen());
    director->Pause();
    // The banner's fade has to keep running while the director stands still, or it would never
    // close here.
    Tick(2);
    EXPECT_FALSE(BannerOpen()) << "the game paused during the clip: the banner went away";

    director->Resume();
    // Checked before any tick, because the resume itself must reopen the banner.
    ASSERT_TRUE(BannerOpen());
    EXPECT_FLOAT_EQ(BannerAlpha(), 0.0f) << "shown again from transparent";
    EXPECT_EQ(Banner()->poltText->text(), "Monday, 8 a.m.");
    Tick();
    EXPECT_TRUE(BannerOpen());
    // Five ticks after the resume the play head is at 2.25, which leaves 0.75 seconds for the
    // fade-out from 1.5.
    Tick(4);
    EXPECT_FALSE(BannerOpen()) << "and hidden at the clip's end as before";
}

// State 2 shows at the start and ignores the hide that a pause or the clip's end would otherwise
// bring.
TEST_F(TracksTest, PausingInsideAnInClipKeepsTheBannerAndResumingShowsItAgain) {
    Play(OneClip(R"(, "plotPromptState": 2)"));
    Tick(4);
    ASSERT_TRUE(BannerOpen());
    director->Pause();
    Tick(2);
    EXPECT_TRUE(BannerOpen());
    EXPECT_FLOAT_EQ(BannerAlpha(), 1.0f);
    director->Resume();
    EXPECT_FLOAT_EQ(BannerAlpha(), 0.0f) << "the show starts over";
    Tick(8);
    EXPECT_TRUE(BannerOpen()) << "an In clip leaves its banner up after its end";
    EXPECT_FLOAT_EQ(BannerAlpha(), 1.0f);
}

// The second clip has no term because state 1 only hides, and it does so at its end, not its
// start. The banner must therefore survive from 1.0, where the first clip ends, to 2.5.
TEST_F(TracksTest, AnInClipThenAnOutClipKeepTheBannerThroughTheGapAndCloseItAtTheSecondsEnd) {
    Play(R"({"duration": 4, "tracks": [{"name": "Prompt", "kind": "PlotPromptTrack", "clips": [
        {"start": 0.5, "duration": 0.5, "term": "Ep01_Place", "plotPromptState": 2},
        {"start": 2, "duration": 0.5, "plotPromptState": 1, "hideTime": 0.5}]}]})");
    Tick(2);
    ASSERT_TRUE(BannerOpen());
    EXPECT_EQ(Banner()->poltText->text(), "The harbour");
    Tick(6);  // through the gap and the second clip's start at 2
    EXPECT_TRUE(BannerOpen());
    EXPECT_FLOAT_EQ(BannerAlpha(), 1.0f);
    EXPECT_EQ(Banner()->poltText->text(), "The harbour") << "an Out clip does not show anything";
    Tick(2);  // 2.5: the second clip ends, a half-second fade-out
    EXPECT_TRUE(BannerOpen());
    // The fade-out is due to finish at 3.0; the third tick, to 3.25, is a spare one.
    Tick(3);
    EXPECT_FALSE(BannerOpen());
}

// The clips meet at 1.0, so a hide and a show fall in the same tick and the show must win.
TEST_F(TracksTest, AShowDuringTheFadeOutCancelsThePendingClose) {
    Play(R"({"duration": 4, "tracks": [{"name": "Prompt", "kind": "PlotPromptTrack", "clips": [
        {"start": 0.5, "duration": 0.5, "term": "Ep01_Time", "hideTime": 1},
        {"start": 1, "duration": 1, "term": "Ep01_Place"}]}]})");
    Tick(4);  // at 1 the first clip hides and the second shows
    ASSERT_TRUE(BannerOpen());
    EXPECT_EQ(Banner()->poltText->text(), "The harbour");
    // This stops at 1.75, still inside the second clip, so its own hide cannot affect the result.
    Tick(3);
    EXPECT_TRUE(BannerOpen()) << "the first clip's fade-out would have closed it by 1.75";
    EXPECT_FLOAT_EQ(BannerAlpha(), 1.0f);
}

// The delegates belong to the class and outlive the panel, so a listener left behind would be
// called on a destroyed banner. The fixture has the banner ready before anything plays.
TEST_F(TracksTest, TheDelegatesAreSilentOnceTheBannerIsDestroyed) {
    ASSERT_NE(Banner(), nullptr);
    EXPECT_EQ(PlotPromptPanel::ShowPlotPrompt.listenerCount(), 1u);
    UIManager::UnloadUI(PanelName::PlotPromptPanel);
    Tick();
    EXPECT_EQ(PlotPromptPanel::ShowPlotPrompt.listenerCount(), 0u);
    EXPECT_EQ(PlotPromptPanel::HidePlotPrompt.listenerCount(), 0u);
}

TEST_F(TracksTest, TheLoaderRefusesBadPromptSettingsNamingTheField) {
    struct Case {
        const char* settings;
        const char* field;
    };
    // Between them the cases cover a state past the last one, wrong types, a negative time and a
    // colour written as an array instead of named channels. The term case writes its key a second
    // time, after the valid one from OneClip, and expects the later value to be refused.
    const Case cases[] = {
        {R"(, "plotPromptState": 3)", "plotPromptState"},
        {R"(, "plotPromptState": "In")", "plotPromptState"},
        {R"(, "showTime": -1)", "showTime"},
        {R"(, "hideTime": "slow")", "hideTime"},
        {R"(, "baseColor": [0, 0, 0, 1])", "baseColor"},
        {R"(, "textColor": {"r": "white"})", "textColor"},
        {R"(, "isHideText": 1)", "isHideText"},
        {R"(, "term": 12)", "term"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        try {
            engine::TimelineAsset::FromJson(engine::json::Json::parse(OneClip(c.settings)), "episode.json");
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("episode.json"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace orvo::testing
