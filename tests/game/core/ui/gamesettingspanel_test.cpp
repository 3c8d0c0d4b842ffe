/*
 * Drives the pause menu through button clicks and frame ticks, and checks what comes out: the time
 * scale, the ad calls, the stored preferences, the analytics event and the panels left open. The
 * fixture puts a player at episode 3 of a twelve-episode drama and records ad requests in a list.
 * Tests open the menu panel first, then its sheet, whose fade has to end before its continue
 * button reacts. Game data, hooks and preferences are static, so the fixture resets them before
 * and after a test.
 */
#include "PanelFixture.h"

#include "engine/device/Audio.h"
#include "engine/device/Haptics.h"
#include "engine/sdk/ProductAnalytics.h"
#include "engine/storage/Json.h"
#include "engine/storage/PrefStore.h"
#include "game/core/GameSettingsHooks.h"
#include "game/core/GameSettingsPanel.h"
#include "game/core/GameSettingsTool.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIAudio.h"
#include "game/story/SceneDataGraph.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace orvo::testing {
namespace {

// A drama whose graph has episodes 1 to `episodes`, and a player at `current` of it.
void SetDrama(const std::string& drama, int episodes, int current, const std::string& timeline = "") {
    // Node names and episode numbers both come from the loop counter, so being at 3 of 12 later
    // reads as "3/12".
    auto graph = std::make_shared<SceneDataGraph>();
    graph->AddNode<StartSceneNode>("start");
    for (int number = 1; number <= episodes; ++number) {
        SceneData data;
        data.episode = "Ep" + std::to_string(number);
        data.episodeNumber = number;
        graph->AddNode<SceneDataNode>(data.episode, data);
    }
    DramaObjectItem item;
    item.dramaName = drama;
    item.dramaNameTree = graph;
    DataManager::_allConfig.dramaObjectArray.deamaObjectArray.push_back(item);

    SceneData at;
    at.episode = "Ep" + std::to_string(current);
    at.episodeNumber = current;
    DataManager::_playerData.dramaName = drama;
    DataManager::_playerData.CreateSceneData(at, drama, timeline);
}

class PauseMenuTest : public PanelTest {
protected:
    // The order matters: the in-memory store is in place before anything is saved, Fresh runs
    // before the hooks are assigned because it resets them, and the drama is set after
    // DataManager::Reset.
    PauseMenuTest() {
        engine::Prefs::Install(engine::PrefStore::OpenInMemory());
        Fresh();
        GameSettingsHooks::showBanner = [this](const std::string& placement) { ads.push_back("show " + placement); };
        GameSettingsHooks::hideBanner = [this] { ads.push_back("hide Banner"); };
        GameSettingsHooks::showMRec = [this](const std::string& placement) { ads.push_back("show " + placement); };
        SetDrama("Tessaron", 12, 3);
        UIManager::Init();
    }
    // The hooks capture this fixture, so they are dropped here while `ads` still exists; members
    // are destroyed only after this body has run.
    ~PauseMenuTest() override {
        Fresh();
        engine::Prefs::Reset();
    }
    // These are process-wide statics, so a value left by one test would show up in the next, such
    // as paused audio or an extra event in an exact list.
    static void Fresh() {
        DataManager::Reset();
        GameSettingsTool::Reset();
        GameSettingsHooks::Reset();
        engine::Audio::Instance().Reset();
        engine::Haptics::Instance().Reset();
        engine::ProductAnalytics::Instance().ClearRecords();
    }

    GameSettingsPanel& OpenMenuPanel() {
        UIManager::Open(PanelName::GameSettingsPanel);
        Frames(1);
        auto* panel = dynamic_cast<GameSettingsPanel*>(UIManager::GetPanel(PanelName::GameSettingsPanel));
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    // Opens the sheet and lets the fade finish (on real time: the game is frozen meanwhile).
    GameSettingsPanel& OpenSheet() {
        GameSettingsPanel& panel = OpenMenuPanel();
        panel.pauseButton->Click();
        // Twenty frames of 0.02 s make 0.4 s, longer than the 0.3 s fade.
        Frames(20);
        return panel;
    }
    float timeScale() { return runtime.time().timeScale(); }
    static bool SheetShown(const GameSettingsPanel& panel) { return panel.settingsPanel->activeSelf(); }
    static bool Shown(const engine::Handle<engine::Button>& button) { return button->object().activeSelf(); }

    std::vector<std::string> ads;
};

TEST_F(PauseMenuTest, ShowsEpisodeOfMaxAndTheSoundFace) {
    // Set before the menu opens, because the panel picks its sound icon from this flag. isVibrate
    // is not set here and still has to end up false.
    DataManager::_gameData.isAudible = false;
    GameSettingsPanel& panel = OpenMenuPanel();

    EXPECT_EQ(panel.episodeNumberText->text(), "3/12");
    EXPECT_FALSE(SheetShown(panel));
    EXPECT_FALSE(panel.soundOn->activeSelf());
    EXPECT_TRUE(panel.soundOff->activeSelf());
    EXPECT_FALSE(DataManager::_gameData.isVibrate);  // one switch for both
    EXPECT_EQ(GameSettingsPanel::GatMaxLevel("Unknown"), 0);
}

TEST_F(PauseMenuTest, SheetFadesInAndOutOnRealTimeWhileTheGameIsFrozen) {
    GameSettingsPanel& panel = OpenMenuPanel();
    int continues = 0;
    // A second listener beside the panel's own handler: it counts the clicks that the button
    // really passes on.
    panel.coutinueButton->onClick.AddListener([&continues] { ++continues; });

    panel.pauseButton->Click();
    EXPECT_TRUE(SheetShown(panel));
    EXPECT_FLOAT_EQ(panel.settingsGroup->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(ads, (std::vector<std::string>{"show MRec", "hide Banner"}));

    Frames(8);  // 0.16 s of real time, none of game time
    // Linear progress after 0.16 s of 0.3 s would be 0.53, so an eased-out fade must be above
    // that.
    const float midway = panel.settingsGroup->alpha();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    EXPECT_GT(midway, 0.16f / 0.3f);  // eased out: ahead of linear
    panel.coutinueButton->Click();  // inert while fading
    EXPECT_EQ(continues, 0);

    Frames(10);
    EXPECT_FLOAT_EQ(panel.settingsGroup->alpha(), 1.0f);
    EXPECT_FALSE(panel.IsFading());
    ads.clear();
    panel.coutinueButton->Click();
    EXPECT_EQ(continues, 1);
    EXPECT_EQ(ads, (std::vector<std::string>{"show Banner"}));  // at the press

    // After 0.16 s a linear fade would be down to 0.47; an eased-in one starts slowly and is still
    // above it.
    Frames(8);
    const float fadingOut = panel.settingsGroup->alpha();
    EXPECT_GT(fadingOut, 1.0f - 0.16f / 0.3f);  // eased in: behind linear
    EXPECT_LT(fadingOut, 1.0f);
    EXPECT_TRUE(SheetShown(panel));
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);  // still frozen until the fade ends
    panel.coutinueButton->Click();  // inert while fading
    EXPECT_EQ(continues, 1);

    Frames(10);
    EXPECT_FALSE(SheetShown(panel));
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    // The caller's entry is removed on resuming, not left behind as false.
    EXPECT_TRUE(GameSettingsTool::pauseStatus.empty());
}

// Two scene flags go in and the visibility of two buttons comes out. In the rows below restart
// follows isGameRestart alone, while exit needs both flags.
struct ButtonsCase {
    bool isGameRestart;
    bool isUnlockStory;
    bool restartShown;
    bool exitShown;
};
void PrintTo(const ButtonsCase& c, std::ostream* out) {
    *out << "isGameRestart=" << c.isGameRestart << " isUnlockStory=" << c.isUnlockStory;
}

class PauseMenuButtons : public PauseMenuTest, public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(PauseMenuButtons, RestartAndExitFollowTheScene) {
    const ButtonsCase& c = GetParam();
    DataManager::_dontSaveData.isGameRestart = c.isGameRestart;
    DataManager::_playerData.isUnlockStory = c.isUnlockStory;
    GameSettingsPanel& panel = OpenSheet();
    EXPECT_EQ(Shown(panel.restartButton), c.restartShown);
    EXPECT_EQ(Shown(panel.exitButton), c.exitShown);
}

INSTANTIATE_TEST_SUITE_P(Scenes, PauseMenuButtons,
                         ::testing::Values(ButtonsCase{false, true, false, false},  // main scene
                                           ButtonsCase{true, false, true, false},   // story not unlocked
                                           ButtonsCase{true, true, true, true}));

TEST_F(PauseMenuTest, SoundSwitchStoresGameDataAlone) {
    GameSettingsPanel& panel = OpenSheet();
    ASSERT_TRUE(DataManager::_gameData.isAudible);

    panel.settingsButton->Click();

    ASSERT_NE(UIAudio::Audio(), nullptr);  // the root's click feedback is bound to the menu's buttons
    EXPECT_EQ(UIAudio::Audio()->audioSource().OneShots().back().clip, "UI/ClickButton");
    EXPECT_FALSE(DataManager::_gameData.isAudible);
    EXPECT_FALSE(DataManager::_gameData.isVibrate);
    EXPECT_TRUE(engine::Audio::Instance().Paused());
    EXPECT_FALSE(engine::Haptics::Instance().IsActive());
    EXPECT_FALSE(panel.soundOn->activeSelf());
    EXPECT_TRUE(panel.soundOff->activeSelf());
    // The fixture's in-memory store is fresh for this test, so a missing key shows that the click
    // saved nothing under it.
    auto& store = engine::Prefs::Store();
    EXPECT_EQ(store.GetString("GameData"), engine::json::ToText(DataManager::_gameData));
    EXPECT_FALSE(store.HasKey("PlayerData"));
    EXPECT_FALSE(store.HasKey("AdData"));

    panel.settingsButton->Click();
    EXPECT_TRUE(DataManager::_gameData.isAudible);
    EXPECT_FALSE(engine::Audio::Instance().Paused());
    EXPECT_TRUE(engine::Haptics::Instance().IsActive());
}

TEST_F(PauseMenuTest, AppReturnOpensTheMenuUnlessAPlayAreaScreenIsOpen) {
    RegisterPanel(PanelName::CurrencyPanel, 1, 0);
    RegisterPanel(PanelName::ShopPanel, 2, 0);
    GameSettingsPanel& panel = OpenMenuPanel();
    UIManager::Open(PanelName::CurrencyPanel);  // the wallet bar does not count
    UIManager::Open(PanelName::ShopPanel);
    Frames(1);

    runtime.ApplicationPause(true);
    runtime.ApplicationPause(false);
    EXPECT_FALSE(SheetShown(panel));
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    // One banner request and nothing else: the swap to the MRec that goes with the sheet has not
    // run.
    EXPECT_EQ(ads, (std::vector<std::string>{"show Banner"}));

    UIManager::Close(PanelName::ShopPanel);
    runtime.ApplicationPause(true);
    EXPECT_FALSE(SheetShown(panel));  // going to the background does nothing
    runtime.ApplicationPause(false);
    EXPECT_TRUE(SheetShown(panel));
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    // at() throws when the key is absent, so this also checks that the pause is booked under this
    // caller.
    EXPECT_TRUE(GameSettingsTool::pauseStatus.at(PauseCaller::Setting));
}

TEST_F(PauseMenuTest, RestartReloadsTheEpisodeThroughTheLoadingScreen) {
    // The timeline name becomes the end of the analytics id: drama "Tessaron", episode "Ep3" and
    // timeline "B" give "Tessaron:Restart:Ep3_B".
    DataManager::_playerData.GetDramaSchedul()->timelineName = "B";
    RegisterPanel(PanelName::LoadingPanel, 3, 0);
    RegisterPanel(PanelName::ClothChangingPanel, 0, 0);
    std::vector<std::string> steps;
    GameSettingsHooks::stopAllConversations = [&steps] { steps.push_back("stop"); };
    // The hook looks at the loading panel at the moment it is called, so choosing the style after
    // that panel was requested yields "style late" and fails the comparison below.
    GameSettingsHooks::useEpisodeLoadingStyle = [&steps] {
        steps.push_back(UIManager::IsLoading(PanelName::LoadingPanel) ? "style late" : "style");
    };
    UIManager::Open(PanelName::ClothChangingPanel);
    GameSettingsPanel& panel = OpenSheet();

    panel.restartButton->Click();

    EXPECT_EQ(steps, (std::vector<std::string>{"stop", "style"}));
    // Checked with no frame in between: restart hides the sheet and unfreezes the game at once,
    // without the fade that continue uses.
    EXPECT_FALSE(SheetShown(panel));
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::ClothChangingPanel));
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::GameSettingsPanel));
    EXPECT_EQ(DataManager::_dontSaveData.loadingScene, LoadingScene::Story);
    EXPECT_EQ(engine::ProductAnalytics::Instance().DesignEventIds(),
              (std::vector<std::string>{"Tessaron:Restart:Ep3_B"}));
    Frames(1);
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::LoadingPanel));
}

TEST_F(PauseMenuTest, ExitLeavesForTheMainScene) {
    DataManager::_playerData.isUnlockStory = true;
    RegisterPanel(PanelName::LoadingPanel, 3, 0);
    GameSettingsPanel& panel = OpenSheet();

    panel.exitButton->Click();

    EXPECT_FALSE(SheetShown(panel));
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(DataManager::_dontSaveData.loadingScene, LoadingScene::MainMenu);
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::GameSettingsPanel));
    // Only the last call is compared, because those made on opening the sheet are still in the
    // list.
    EXPECT_EQ(ads.back(), "show Banner");
    Frames(1);
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::LoadingPanel));
}

}  // namespace
}  // namespace orvo::testing
