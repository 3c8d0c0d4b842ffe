// What a player reads, in the assembled game on the bundled content: Ep01 played by the robot finger in
// several languages, with the pause menu opened on the way and the end screen read before its collect.
// Every text on screen comes from the terms or the content in the chosen language: no term key, and
// the speakers by their actors' localised names.
#include "app/Autoplay.h"
#include "app/GameSession.h"

#include "engine/core/Object.h"
#include "engine/dialogue/DialogueSystem.h"
#include "engine/dialogue/StandardUISubtitlePanel.h"
#include "engine/i18n/Localizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/core/GameSettingsPanel.h"
#include "game/boot/GameSetup.h"
#include "game/core/ui/UIManager.h"
#include "game/story/completed/GameCompletedPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace orvo::app {
namespace {

constexpr float kStep = 1.0f / 30.0f;
constexpr int kTapEveryFrames = 6;
constexpr int kFrameLimit = 30 * 600;

using Texts = std::vector<std::string>;

// The visible texts under `object`, in hierarchy order.
void CollectTexts(const engine::Object& object, Texts& out) {
    if (!object.activeInHierarchy()) return;
    if (object.GetComponent<engine::CanvasGroup>() != nullptr && engine::CanvasGroup::Combined(object).alpha <= 0.0f) {
        return;
    }
    for (const auto& component : object.components()) {
        const auto* text = dynamic_cast<const engine::Text*>(component.get());
        if (text != nullptr && text->enabled() && !text->text().empty()) out.push_back(text->text());
    }
    for (const engine::Object* child : object.children()) CollectTexts(*child, out);
}

Texts PanelTexts(PanelName name) {
    Texts texts;
    if (UIBase* panel = UIManager::GetPanel(name)) CollectTexts(panel->object(), texts);
    return texts;
}

// Texts on screen that are term keys with a different text: a key shown instead of its text.
Texts ShownKeys() {
    Texts keys;
    std::vector<engine::Canvas*> canvases;
    engine::EventSystem::Main().VisibleCanvases(canvases);
    const engine::Localizer& localizer = engine::Localizer::Shared();
    for (const engine::Canvas* canvas : canvases) {
        Texts texts;
        CollectTexts(canvas->object(), texts);
        for (const std::string& text : texts) {
            if (localizer.Terms().HasTerm(text) && localizer.Translate(text) != text) keys.push_back(text);
        }
    }
    return keys;
}

bool Contains(const Texts& texts, const std::string& wanted) {
    return std::find(texts.begin(), texts.end(), wanted) != texts.end();
}

struct Case {
    engine::SystemLanguage language;
    std::string speaker;  // Leo's name on the subtitles
    Texts pauseMenu;      // all the visible texts of the open pause menu, in order
    // Texts the end screen shows (among others): title, episode, stars, cash and multiplier labels, ...
    Texts endScreen;
};

class ScreenTextsTest : public ::testing::TestWithParam<Case> {
protected:
    ScreenTextsTest() {
        GameSetup::ResetForNewRun();
        dataDir = std::filesystem::path(ORVO_TEST_BINARY_DIR) / "screen_texts_test" /
                  std::to_string(static_cast<int>(GetParam().language));
        std::filesystem::remove_all(dataDir);
        options.dataDir = dataDir.string();
        options.contentDir = std::string(ORVO_SOURCE_DIR) + "/content";
        options.seed = 5;
        options.language = GetParam().language;
    }
    ~ScreenTextsTest() override { GameSetup::ResetForNewRun(); }

    std::filesystem::path dataDir;
    Options options;
};

TEST_P(ScreenTextsTest, PauseMenuEndScreenAndSpeakersReadInTheChosenLanguage) {
    const Case& c = GetParam();
    GameSession session(options);
    RobotFinger robot(ChoicePolicy::First, 5);
    engine::EventSystem& events = engine::EventSystem::Main();

    Texts pauseMenu;
    std::set<std::string> leoNames;
    std::set<std::string> keys;
    bool paused = false;
    bool endScreen = false;
    for (int frame = 0; frame < kFrameLimit && !endScreen; ++frame) {
        session.Tick(kStep);
        if (!session.FirstScreenTookOver() || session.BootBarValue()) continue;
        for (const std::string& key : ShownKeys()) keys.insert(key);

        const engine::Subtitle* line = engine::DialogueSystem::Shared().CurrentSubtitle();
        if (line != nullptr && line->speakerName() == "Leo") {
            for (const auto* panel : engine::Object::FindAllOfType<engine::StandardUISubtitlePanel>()) {
                if (panel->object().activeInHierarchy() && panel->portraitName) {
                    leoNames.insert(panel->portraitName->text());
                }
            }
        }

        // Once into the episode: the pause menu, opened and closed as a player would.
        if (!paused && line != nullptr && UIManager::PanelIsOpen(PanelName::GameSettingsPanel)) {
            paused = true;
            auto* settings = static_cast<GameSettingsPanel*>(UIManager::GetPanel(PanelName::GameSettingsPanel));
            settings->pauseButton->Click();
            for (int i = 0; i < 20; ++i) session.Tick(kStep);  // the sheet fades in on real time
            pauseMenu = PanelTexts(PanelName::GameSettingsPanel);
            for (const std::string& key : ShownKeys()) keys.insert(key);
            settings->coutinueButton->Click();
            for (int i = 0; i < 20; ++i) session.Tick(kStep);
            continue;
        }

        if (UIManager::PanelIsOpen(PanelName::GameCompletedPanel)) {
            for (int i = 0; i < 45; ++i) session.Tick(kStep);  // past the entrance
            endScreen = true;
            break;
        }
        if (frame % kTapEveryFrames == 0) robot.Step(events);
    }
    ASSERT_TRUE(paused) << "the pause menu was never offered";
    ASSERT_TRUE(endScreen) << "Ep01 did not reach its end screen";

    EXPECT_EQ(pauseMenu, c.pauseMenu);
    const Texts shown = PanelTexts(PanelName::GameCompletedPanel);
    for (const std::string& text : c.endScreen) EXPECT_TRUE(Contains(shown, text)) << text;
    // The counters under their names, the multiplier after its label (the slider swings: any X).
    const auto stars = std::find(shown.begin(), shown.end(), c.endScreen[2]);
    ASSERT_TRUE(stars != shown.end() && stars + 1 != shown.end());
    EXPECT_GT(std::stoi(*(stars + 1)), 0) << "the star count follows its label";
    const auto bonus = std::find(shown.begin(), shown.end(), c.endScreen[4]);
    ASSERT_TRUE(bonus != shown.end() && bonus + 1 != shown.end());
    EXPECT_EQ((bonus + 1)->front(), 'X') << "the multiplier follows its label";
    EXPECT_EQ(leoNames, std::set<std::string>{c.speaker});
    for (const std::string& key : ShownKeys()) keys.insert(key);
    EXPECT_TRUE(keys.empty()) << "a term key on screen: " << *keys.begin();
}

// Ep01 of Tessaron: episode 1 of 9; the restart button shows in an episode, the exit button only once
// the story selection is unlocked.
INSTANTIATE_TEST_SUITE_P(
    Languages, ScreenTextsTest,
    ::testing::Values(
        Case{engine::SystemLanguage::English, "Leo",
             {"Pause", "Episode", "1/9", "Sound: On", "Continue", "Restart episode", "Terms of Use", "Privacy Policy"},
             {"Episode complete!", "1/9", "Stars", "Cash", "Video bonus", "Collect", "Collect with video"}},
        Case{engine::SystemLanguage::French, "Léo",
             {"Pause", "Épisode", "1/9", "Son\u00a0: activé", "Reprendre", "Recommencer l'épisode", "Conditions d'utilisation",
              "Politique de confidentialité"},
             {"Épisode terminé !", "1/9", "Étoiles", "Argent", "Bonus vidéo", "Récupérer"}},
        Case{engine::SystemLanguage::Thai, "Leo",
             {"หยุดชั่วคราว", "ตอน", "1/9", "เสียง: เปิด", "เล่นต่อ", "เริ่มตอนนี้ใหม่", "ข้อกำหนดการใช้งาน", "นโยบายความเป็นส่วนตัว"},
             {"จบตอนแล้ว!", "1/9", "ดาว", "เงิน", "โบนัสวิดีโอ", "รับ"}}),
    [](const ::testing::TestParamInfo<Case>& info) {
        return std::string(engine::LanguageName(info.param.language));
    });

}  // namespace
}  // namespace orvo::app
