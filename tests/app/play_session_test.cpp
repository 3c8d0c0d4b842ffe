// The assembled game under `orvo play`'s input and status line, headless on a fixed step: the back key
// reaches the game (its toast shows), a suspension and return of the process brings the game back paused
// with its menu open, and the wallet is labelled by its terms in the player's language.
#include "app/GameSession.h"
#include "app/PlayControls.h"
#include "app/ScreenLayout.h"
#include "app/StatusLine.h"
#include "app/TextScreen.h"
#include "tests/app/TestGame.h"

#include "engine/core/Time.h"
#include "engine/sdk/AdMediation.h"
#include "game/economy/ads/AdsSdk.h"
#include "engine/storage/PrefStore.h"
#include "game/core/ui/UIManager.h"
#include "engine/dialogue/DialogueSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameSettingsPanel.h"
#include "game/core/GameSettingsTool.h"
#include "game/boot/GameSetup.h"
#include "game/story/dialogue/ChoiceSubtitlePanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace orvo::app {
namespace {

// Drives a complete GameSession by hand, one fixed tick at a time, and checks what the front-end
// classes make of it. Each test builds its session from the fixture's options, ticks until the
// first dialogue line, then acts through PlayControls or the runtime and reads TextScreen,
// StatusLine or the game's own objects. The screen has to be updated after ticking and before it
// is read. Much of the game's state sits in process-wide instances, so a run is reset before a new
// session is built and again when the fixture goes.
constexpr float kStep = 0.02f;

class PlaySessionTest : public ::testing::Test {
protected:
    // Only the options are prepared here. Each test constructs its own GameSession, which leaves
    // room to change the language or plant a stored record before the game starts.
    PlaySessionTest() {
        GameSetup::ResetForNewRun();
        dataDir = testing::FreshTestDataDir("play_session_test");
        options = testing::BundledGameOptions(dataDir, 7);
    }
    // A test's session is a local of its body, so it is already destroyed when this reset runs.
    ~PlaySessionTest() override { GameSetup::ResetForNewRun(); }

    static void Run(GameSession& session, float seconds) {
        // Adding 0.5 before the cast rounds to the nearest whole tick, so a float quotient just
        // under a whole number does not lose one: 0.3 s gives 15 ticks and 2.0 s gives 100.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) session.Tick(kStep);
    }
    // Ticks until the first episode plays its first line (the subtitle panel shows it).
    void RunToFirstLine(GameSession& session) {
        // The limit is 60 s of game time (3000 x 0.02), so a game that stalls fails the test
        // instead of hanging it.
        for (int i = 0; i < 3000; ++i) {
            session.Tick(kStep);
            // Looked up again on every tick because the panel may not exist yet. Text alone is not
            // enough: its object must also be active in the hierarchy for the line to count as
            // shown.
            const auto* subtitles = engine::Object::FindFirstOfType<ChoiceSubtitlePanel>();
            if (subtitles != nullptr && subtitles->subtitleText && !subtitles->subtitleText->text().empty() &&
                subtitles->subtitleText->object().activeInHierarchy()) {
                // Callers count and tap controls straight after this returns, so the screen is
                // read here at the moment the line appears.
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
    // Taken before the key press, to show later that neither the key nor the toast changed the
    // number of controls.
    const int taps = screen.ButtonCount();
    controls.Apply({KeyInput::Command::Kind::Back});
    // Long enough for the key to be handled, yet well inside the toast's 1.3 s. The later 2.0 s
    // brings the total to 2.3 s, past its end.
    Run(session, 0.3f);
    screen.Update(engine::EventSystem::Main());
    const std::string shown = screen.Render();
    EXPECT_NE(shown.find("Before playing this game, you have to accept our Terms of Service."), std::string::npos) << shown;
    EXPECT_EQ(screen.ButtonCount(), taps) << "the back key taps nothing";
    Run(session, 2.0f);
    screen.Update(engine::EventSystem::Main());
    EXPECT_EQ(screen.Render().find("Before playing"), std::string::npos) << "a toast goes after its 1.3 s";
}

TEST_F(PlaySessionTest, WhileAFullScreenAdIsUpTheControlsUnderItAreNotTouched) {
    GameSession session(options);
    PlayControls controls(screen);
    RunToFirstLine(session);
    engine::AdMediation& sdk = engine::AdMediation::Instance();
    // A rewarded video is not ready at once, so the game is ticked until one is, for at most 60 s.
    for (int i = 0; i < 3000 && !sdk.IsRewardedVideoAvailable(); ++i) session.Tick(kStep);
    AdsSdk::AD().ShowRewardedAd("DialogueRV", [] {});
    ASSERT_TRUE(sdk.CurrentShow()) << "the video did not start";
    screen.Update(engine::EventSystem::Main());
    // Kept as a pointer and compared by identity at the end: a touch that got through and advanced
    // the dialogue would change the current entry.
    const engine::DialogueEntry* line = engine::DialogueSystem::Shared().CurrentEntry();
    ASSERT_GT(screen.ButtonCount(), 0);
    // Controls are numbered from 1, so the count is asserted above zero before the first one is
    // dereferenced. The point is copied for the click and wheel cases.
    const engine::Vec2 onAControl = screen.Button(1)->screenPoint;

    struct Case {
        const char* name;
        std::function<void()> touch;
    };
    const std::vector<Case> cases = {
        {"a control's number", [&] { controls.Apply({KeyInput::Command::Kind::Tap, 1}); }},
        {"a click on it", [&] { controls.Pointer(onAControl, true, true); }},
        {"a scroll key", [&] { controls.Apply({KeyInput::Command::Kind::Down}); }},
        {"a drag key", [&] { controls.Apply({KeyInput::Command::Kind::Left}); }},
        {"the wheel", [&] { controls.Wheel(onAControl, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.touch();
        EXPECT_EQ(controls.message(), "The ad covers the screen until it closes.");
    }
    // A tap may take effect only on a later tick, so 25 ticks pass before checking that nothing
    // happened.
    Run(session, 0.5f);
    EXPECT_EQ(engine::DialogueSystem::Shared().CurrentEntry(), line) << "the line under the ad stays";
    // Loading is checked as well as open, since a tapped shop panel might still be on its way.
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::ShopPanel) || UIManager::IsLoading(PanelName::ShopPanel))
        << "the wallet's + under the ad was not tapped";
}

TEST_F(PlaySessionTest, ASuspendedAndContinuedProcessComesBackPausedWithThePauseMenuOpen) {
    GameSession session(options);
    RunToFirstLine(session);
    // Shows that time was running beforehand, so the zero found later comes from the suspension.
    ASSERT_GT(engine::Time::Main().timeScale(), 0.0f);
    // What the play loop does around Ctrl-Z and fg.
    session.runtime().ApplicationPause(true);
    // No tick separates the two calls, just as a stopped process runs no frames.
    session.runtime().ApplicationPause(false);
    // Run counts ticks, not scaled game time, so it finishes even though the time scale is zero.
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
        // Anchored at both ends, so nothing else may stand in the wallet text, while the amounts
        // may be any digits.
        const char* wallet;  // a regular expression
        const char* stage;   // how the stage line starts with a camera live
    };
    const Case cases[] = {
        {engine::SystemLanguage::English, "^Cash [0-9]+ · Gems [0-9]+$", "Stage: "},
        {engine::SystemLanguage::French, "^Argent [0-9]+ · Gemmes [0-9]+$", "Scène : caméra "},
        {engine::SystemLanguage::Thai, "^เงิน [0-9]+ · อัญมณี [0-9]+$", "ฉาก: กล้อง "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        // Every language starts as a new player: the reset clears the previous run and deleting
        // the directory drops what it saved. The language must be set before the session is
        // constructed.
        GameSetup::ResetForNewRun();
        std::filesystem::remove_all(dataDir);
        options.language = c.language;
        GameSession session(options);
        RunToFirstLine(session);
        StatusLine status;
        // Zero means no hinted control, so no pointer to one is added to the notices.
        status.Update(0, {});
        EXPECT_TRUE(std::regex_search(status.wallet(), std::regex(c.wallet))) << status.wallet();
        // rfind with position 0 matches only at the start, which makes this a prefix test; the
        // rest of the stage text is left open.
        EXPECT_EQ(status.stage().rfind(c.stage, 0), 0u) << "an episode's stage has a camera: " << status.stage();
    }
}

// The front-end's own words, and the notice of a record found damaged before the terms were read, in
// the player's language; the parts that are names or numbers go in as they are.
TEST_F(PlaySessionTest, TheFrontEndsOwnTextsAndTheDamageNoticeAreInThePlayersLanguage) {
    struct Case {
        engine::SystemLanguage language;
        const char* notANumber;
        const char* noControl;    // for the number 99
        const char* tapped;       // how a tap's answer starts, for control 1
        const char* tooSmall;     // at 20 x 10
        const char* keysHelp;     // its start
        const char* damage;       // how the damaged record's notice starts
        const char* rewarded;     // how a rewarded video's countdown starts
    };
    const Case cases[] = {
        {engine::SystemLanguage::English,
         "Not a number on the screen: type a control's number and Enter, or q to quit.",
         "There is no control 99 on the screen.", "Tapped [1] ",
         "The terminal is too small (20 x 10): the game needs 40 x 16.", "number + Enter, a click: tap",
         "The saved record PlayerData was damaged: starCount was reset to its default, the rest was kept; the "
         "original is kept under \"PlayerData.damaged\" in ",
         "Rewarded video playing, "},
        {engine::SystemLanguage::French,
         "Ce n'est pas un numéro à l'écran : tapez le numéro d'une commande puis Entrée, ou q pour quitter.",
         "Il n'y a pas de commande 99 à l'écran.", "Touché [1] ",
         "Le terminal est trop petit (20 x 10) : le jeu a besoin de 40 x 16.", "numéro + Entrée",
         "L'enregistrement sauvegardé PlayerData était endommagé : starCount a repris sa valeur par défaut, le "
         "reste est conservé ; l'original est conservé sous « PlayerData.damaged » dans ",
         "Vidéo récompensée en cours, encore "},
        {engine::SystemLanguage::Thai, "ไม่ใช่หมายเลขบนหน้าจอ: พิมพ์หมายเลขของปุ่มแล้วกด Enter หรือ q เพื่อออก",
         "ไม่มีปุ่ม 99 บนหน้าจอ", "แตะ [1] ", "เทอร์มินัลเล็กเกินไป (20 x 10): เกมต้องการ 40 x 16",
         "หมายเลข + Enter", "ข้อมูลที่บันทึกไว้ PlayerData เสียหาย: starCount ถูกรีเซ็ตเป็นค่าเริ่มต้น",
         "กำลังเล่นวิดีโอรับรางวัล เหลือ "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        GameSetup::ResetForNewRun();
        std::filesystem::remove_all(dataDir);
        // The directory was just deleted and must exist again before the store can create its file
        // in it.
        std::filesystem::create_directories(dataDir);
        // Valid JSON with a wrong type: starCount holds text instead of a number, so just that
        // field is reset. It has to be written before the session starts, or the game would not
        // find it while loading.
        ASSERT_TRUE(engine::PrefStore::Open(dataDir / "prefs.db")->SetString("PlayerData", R"({"starCount":"many"})"));
        options.language = c.language;
        GameSession session(options);
        RunToFirstLine(session);
        PlayControls controls(screen);

        controls.Apply({KeyInput::Command::Kind::Unknown});
        EXPECT_EQ(controls.message(), c.notANumber);
        controls.Apply({KeyInput::Command::Kind::Tap, 99});
        EXPECT_EQ(controls.message(), c.noControl);
        ASSERT_GE(screen.ButtonCount(), 1);
        controls.Apply({KeyInput::Command::Kind::Tap, 1});
        EXPECT_EQ(controls.message().rfind(c.tapped, 0), 0u) << controls.message();
        // The prefix alone would pass the check above, so the message must also be longer than it.
        EXPECT_GT(controls.message().size(), std::string(c.tapped).size()) << "the control's label follows";

        std::string tooSmall;
        ScreenLayout::AppendTooSmall(tooSmall, 20, 10);
        EXPECT_EQ(tooSmall, c.tooSmall);
        EXPECT_EQ(ScreenLayout::KeysHelp().rfind(c.keysHelp, 0), 0u) << ScreenLayout::KeysHelp();

        StatusLine status;
        status.Update(0, {});
        // Searched for anywhere in the text, because other notices may stand before it.
        EXPECT_NE(status.notices().find(c.damage), std::string::npos) << status.notices();
        // An untranslated term would appear as its key, which begins with this prefix.
        EXPECT_EQ(status.notices().find("Notice/"), std::string::npos) << "no key shows: " << status.notices();

        engine::AdMediation& sdk = engine::AdMediation::Instance();
        for (int i = 0; i < 3000 && !sdk.IsRewardedVideoAvailable(); ++i) session.Tick(kStep);
        AdsSdk::AD().ShowRewardedAd("DialogueRV", [] {});
        ASSERT_TRUE(sdk.CurrentShow()) << "the video did not start";
        // The notices are rebuilt by Update, so a second call is needed to pick up the ad. The
        // countdown must come first, and just its opening words are compared because the time left
        // varies.
        status.Update(0, {});
        EXPECT_EQ(status.notices().rfind(c.rewarded, 0), 0u) << status.notices();
    }
}

}  // namespace
}  // namespace orvo::app
