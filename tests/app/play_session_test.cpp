// The assembled game under `orvo play`'s input and status line, headless on a fixed step: the back key
// reaches the game (its toast shows), a suspension and return of the process brings the game back paused
// with its menu open, and the wallet is labelled by its terms in the player's language.
#include "app/GameSession.h"
#include "app/PlayControls.h"
#include "app/ScreenLayout.h"
#include "app/StatusLine.h"
#include "app/TextScreen.h"

#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameSettingsPanel.h"
#include "game/core/GameSettingsTool.h"
#include "game/boot/GameSetup.h"
#include "game/story/dialogue/ChoiceSubtitlePanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace orvo::app {
namespace {

constexpr float kStep = 0.02f;

class PlaySessionTest : public ::testing::Test {
protected:
    PlaySessionTest() {
        GameSetup::ResetForNewRun();
        dataDir = std::filesystem::path(ORVO_TEST_BINARY_DIR) / "play_session_test" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dataDir);
        options.dataDir = dataDir.string();
        options.contentDir = std::string(ORVO_SOURCE_DIR) + "/content";
        options.seed = 7;
        options.language = engine::SystemLanguage::English;
    }
    ~PlaySessionTest() override { GameSetup::ResetForNewRun(); }

    static void Run(GameSession& session, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) session.Tick(kStep);
    }
    // Ticks until the first episode plays its first line (the subtitle panel shows it).
    void RunToFirstLine(GameSession& session) {
        for (int i = 0; i < 3000; ++i) {
            session.Tick(kStep);
            const auto* subtitles = engine::Object::FindFirstOfType<ChoiceSubtitlePanel>();
            if (subtitles != nullptr && subtitles->subtitleText && !subtitles->subtitleText->text().empty() &&
                subtitles->subtitleText->object().activeInHierarchy()) {
                screen.Update(engine::EventSystem::Main());
                return;
            }
        }
        FAIL() << "no line came: " << screen.Render();
    }

    std::filesystem::path dataDir;
    Options options;
    TextScreen screen;
};

TEST_F(PlaySessionTest, EscapeReachesTheGameAsTheBackKeyAndItsToastShows) {
    GameSession session(options);
    PlayControls controls(screen);
    RunToFirstLine(session);
    const int taps = screen.ButtonCount();
    controls.Apply({KeyInput::Command::Kind::Back});
    Run(session, 0.3f);
    screen.Update(engine::EventSystem::Main());
    const std::string shown = screen.Render();
    EXPECT_NE(shown.find("Before playing this game, you have to accept our Terms of Service."), std::string::npos) << shown;
    EXPECT_EQ(screen.ButtonCount(), taps) << "the back key taps nothing";
    Run(session, 2.0f);
    screen.Update(engine::EventSystem::Main());
    EXPECT_EQ(screen.Render().find("Before playing"), std::string::npos) << "a toast goes after its 1.3 s";
}

TEST_F(PlaySessionTest, ASuspendedAndContinuedProcessComesBackPausedWithThePauseMenuOpen) {
    GameSession session(options);
    RunToFirstLine(session);
    ASSERT_GT(engine::Time::Main().timeScale(), 0.0f);
    // What the play loop does around Ctrl-Z and fg.
    session.runtime().ApplicationPause(true);
    session.runtime().ApplicationPause(false);
    Run(session, 0.5f);
    EXPECT_EQ(engine::Time::Main().timeScale(), 0.0f) << "the game waits for the player";
    EXPECT_TRUE(GameSettingsTool::pauseStatus[PauseCaller::Setting]);
    const GameSettingsPanel* panel = engine::Object::FindFirstOfType<GameSettingsPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->settingsPanel);
    EXPECT_TRUE(panel->settingsPanel->activeInHierarchy()) << "the pause menu is open";
}

TEST_F(PlaySessionTest, TheWalletIsLabelledByItsTermsInThePlayersLanguage) {
    struct Case {
        engine::SystemLanguage language;
        const char* wallet;  // a regular expression
    };
    const Case cases[] = {
        {engine::SystemLanguage::English, "^Cash [0-9]+ · Gems [0-9]+$"},
        {engine::SystemLanguage::French, "^Argent [0-9]+ · Gemmes [0-9]+$"},
        {engine::SystemLanguage::Thai, "^เงิน [0-9]+ · อัญมณี [0-9]+$"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        GameSetup::ResetForNewRun();
        std::filesystem::remove_all(dataDir);
        options.language = c.language;
        GameSession session(options);
        RunToFirstLine(session);
        StatusLine status;
        status.Update(0, {});
        EXPECT_TRUE(std::regex_search(status.wallet(), std::regex(c.wallet))) << status.wallet();
        EXPECT_NE(status.stage().find("Stage: "), std::string::npos) << "an episode's stage has a camera";
    }
}

}  // namespace
}  // namespace orvo::app
