/*
 * Runs the pause button and its sheet on top of GameSettingsTool's pause flags. PauseButton shows
 * the sheet, starts the fade-in and raises the Setting flag. CoutinueButton lowers that flag when
 * the fade-out completes, while RestartButton and ExitButton drop the sheet at once and lower it
 * themselves. The fades share the tween fade_, which Fade and HideSheet kill before doing anything
 * else. The sound state lives in DataManager::_gameData, so the panel merely mirrors it.
 */
#include "game/core/GameSettingsPanel.h"

#include "engine/sdk/ProductAnalytics.h"
#include "engine/tween/TweenRunner.h"
#include "game/core/GameSettingsHooks.h"
#include "game/core/GameSettingsTool.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIManager.h"
#include "game/story/SceneDataGraph.h"

#include <algorithm>
#include <array>

namespace orvo {
namespace {

// If one of these is open when the app returns, OnApplicationPause brings back the banner instead
// of the menu. A new screen that must not be covered by the menu belongs in this list.
constexpr std::array kPlayAreaPanels{
    PanelName::ShopPanel,          PanelName::GameCompletedPanel, PanelName::LoadingPanel,
    PanelName::ClothChangingPanel, PanelName::KeepCatPanel,       PanelName::DecoRoomPanel,
    PanelName::EpisodesListPanel,  PanelName::EpUnlockPanel,      PanelName::EpisodesPanel,
};

void ShowBanner() {
    if (GameSettingsHooks::showBanner) GameSettingsHooks::showBanner("Banner");
}

// An empty handle is skipped, so a template without the object does not break the callers.
void SetShown(const engine::Handle<engine::Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Hides the button's whole object, not just its response to taps.
void SetShown(const engine::Handle<engine::Button>& button, bool shown) {
    if (button) button->object().SetActive(shown);
}

}  // namespace

// ---- the panel cycle ------------------------------------------------------------------------------------

void GameSettingsPanel::Init() {
    UIBase::Init();
    // The click feedback that every button of the menu gives; listeners are not copied with the
    // template, so it is bound here on the copy. The buttons are children of this panel, so they never
    // outlive it.
    for (const auto* button : {&pauseButton, &settingsButton, &coutinueButton, &restartButton, &exitButton}) {
        if (*button) (*button)->onClick.AddListener([this] { ClickButton(); });
    }
    // These listeners come on top of the click feedback, so Init must run once per panel: bound
    // twice, one tap on settingsButton would flip the sound and flip it straight back.
    if (pauseButton) pauseButton->onClick.AddListener([this] { PauseButton(); });
    if (settingsButton) settingsButton->onClick.AddListener([this] { SettingsButton(); });
    if (coutinueButton) coutinueButton->onClick.AddListener([this] { CoutinueButton(); });
    if (restartButton) restartButton->onClick.AddListener([this] { RestartButton(); });
    if (exitButton) exitButton->onClick.AddListener([this] { ExitButton(); });
}

void GameSettingsPanel::Show() {
    UIBase::Show();
    HideSheet();
    if (episodeNumberText) episodeNumberText->SetText(GetEpisodeNumber());
    // Writes the stored value back to itself, which refreshes the icons and also pulls isVibrate
    // into line with isAudible. Nothing is saved and no device is touched here.
    SetSound(DataManager::_gameData.isAudible);
}

void GameSettingsPanel::Hide() { UIBase::Hide(); }

// ---- content ---------------------------------------------------------------------------------------------

std::string GameSettingsPanel::GetEpisodeNumber() const {
    const PlayerData& player = DataManager::_playerData;
    const DramaSchedule* schedule = player.GetDramaSchedul();
    // Without a schedule or a scene the number is 0. With a highest episode of 12, stored episode
    // 3 gives "3/12" and no schedule gives "0/12".
    const int episode = schedule != nullptr && schedule->sceneData ? schedule->sceneData->episodeNumber : 0;
    return std::to_string(episode) + "/" + std::to_string(GatMaxLevel(player.dramaName));
}

int GameSettingsPanel::GatMaxLevel(const std::string& dramaName) {
    const SceneDataGraph* graph = DataManager::_allConfig.dramaObjectArray.GetDramaNameTree(dramaName);
    if (graph == nullptr) return 0;
    int highest = 0;
    for (const auto& node : graph->Nodes()) {
        // The graph may hold other node types; the cast yields null for them and they are skipped.
        if (const auto* episode = dynamic_cast<const SceneDataNode*>(node.get())) {
            // Takes the highest number, not a count, so node order and gaps do not matter:
            // episodes 1, 5 and 2 give 5.
            highest = std::max(highest, episode->sceneData.episodeNumber);
        }
    }
    return highest;
}

// Changes the data in memory and the two icons. SettingsButton is the caller that passes the
// values on to the devices and saves them.
void GameSettingsPanel::SetSound(bool value) {
    DataManager::_gameData.isAudible = value;
    DataManager::_gameData.isVibrate = value;
    SetShown(soundOn, value);
    SetShown(soundOff, !value);
}

bool GameSettingsPanel::IsOpenSettingsPanel() {
    return std::none_of(kPlayAreaPanels.begin(), kPlayAreaPanels.end(),
                        [](PanelName name) { return UIManager::PanelIsOpen(name); });
}

// ---- buttons ---------------------------------------------------------------------------------------------

void GameSettingsPanel::PauseButton() {
    SetShown(settingsPanel, true);
    // The fade starts from the group's current alpha, so it is set to zero first to get a full
    // fade-in.
    if (settingsGroup) settingsGroup->SetAlpha(0.0f);
    // Also kills a fade-out still in progress, so its completion cannot later hide the sheet and
    // lower the flag raised on the next line.
    Fade(1.0f, engine::Ease::OutQuart, false);
    // Raising a flag that is already up changes nothing, so coming back to the app with the menu
    // open still needs a single Resume.
    GameSettingsTool::Pause(PauseCaller::Setting);
    if (GameSettingsHooks::showMRec) GameSettingsHooks::showMRec("MRec");
    if (GameSettingsHooks::hideBanner) GameSettingsHooks::hideBanner();
    const bool restart = DataManager::_dontSaveData.isGameRestart;
    SetShown(restartButton, restart);
    // Exit needs both conditions: with isGameRestart false it stays hidden even when isUnlockStory
    // is true.
    SetShown(exitButton, restart && DataManager::_playerData.isUnlockStory);
}

void GameSettingsPanel::SettingsButton() {
    SetSound(!DataManager::_gameData.isAudible);
    // SetSound has already flipped the data, so the devices receive the new values: from sound on,
    // both calls get false.
    GameSettingsTool::AudioEnabled(DataManager::_gameData.isAudible);
    GameSettingsTool::VibrateEnabled(DataManager::_gameData.isVibrate);
    DataManager::ToJsonAndSave<GameData>(DataManager::_gameData);
}

void GameSettingsPanel::CoutinueButton() {
    // The game stays frozen during the fade; its completion hides the sheet and calls Resume. The
    // banner does not wait for that.
    Fade(0.0f, engine::Ease::InQuart, true);
    ShowBanner();
}

void GameSettingsPanel::RestartButton() {
    // Must come before Resume, which can unpause the dialogue engine and let the old conversation
    // run on.
    if (GameSettingsHooks::stopAllConversations) GameSettingsHooks::stopAllConversations();
    HideSheet();
    // HideSheet has killed any fade and does not lower the flag itself, so it is lowered here.
    GameSettingsTool::Resume(PauseCaller::Setting);
    ClosePlayPanels();
    if (GameSettingsHooks::useEpisodeLoadingStyle) GameSettingsHooks::useEpisodeLoadingStyle();
    UIManager::Open(PanelName::LoadingPanel);
    ShowBanner();

    const PlayerData& player = DataManager::_playerData;
    std::string episode;
    if (const DramaSchedule* schedule = player.GetDramaSchedul()) {
        if (schedule->sceneData) episode = schedule->sceneData->episode;
        // For scene "ep3" and timeline "t2" the event ends in ":Restart:ep3_t2"; with no timeline
        // it ends in "ep3", and with no schedule nothing follows the last colon.
        if (!schedule->timelineName.empty()) episode += "_" + schedule->timelineName;
    }
    engine::ProductAnalytics::Instance().DesignEvent(player.dramaName + ":Restart:" + episode);
}

void GameSettingsPanel::ExitButton() {
    ShowBanner();
    HideSheet();
    GameSettingsTool::Resume(PauseCaller::Setting);
    // Set before LoadingPanel opens, so the destination is already in place when that screen comes
    // up.
    DataManager::_dontSaveData.loadingScene = LoadingScene::MainMenu;
    ClosePlayPanels();
    UIManager::Close(PanelName::GameSettingsPanel);
    UIManager::Open(PanelName::LoadingPanel);
}

// ---- hooks -----------------------------------------------------------------------------------------------

void GameSettingsPanel::OnApplicationPause(bool paused) {
    // Going to the background needs no action; the work is done on return.
    if (paused) return;
    if (IsOpenSettingsPanel()) {
        PauseButton();
    } else {
        ShowBanner();
    }
}

// Points the copied handles at the clone's own parts instead of the template's. A handle added to
// the class needs a line here too, or the clone would act on the template's object.
void GameSettingsPanel::RemapReferences(const engine::CloneMap& map) {
    pauseButton = map.Remap(pauseButton);
    settingsButton = map.Remap(settingsButton);
    coutinueButton = map.Remap(coutinueButton);
    restartButton = map.Remap(restartButton);
    exitButton = map.Remap(exitButton);
    episodeNumberText = map.Remap(episodeNumberText);
    settingsPanel = map.Remap(settingsPanel);
    settingsGroup = map.Remap(settingsGroup);
    soundOn = map.Remap(soundOn);
    soundOff = map.Remap(soundOff);
}

// ---- the sheet -------------------------------------------------------------------------------------------

void GameSettingsPanel::Fade(float alpha, engine::Ease ease, bool hideWhenDone) {
    // Two tweens must not drive the same alpha, so the previous one ends first.
    fade_.Kill();
    engine::CanvasGroup* group = settingsGroup.Get();
    if (group == nullptr) return;
    // Taps on the sheet are ignored until the fade in ends; a fading-out sheet stays inert.
    group->interactable = false;
    engine::Handle<engine::HandleTarget> owner(group);
    // Starts from the current alpha. Unscaled time is essential: the fade-out runs at time scale 0
    // and its completion is what resumes the game, so on game time it would never finish.
    fade_ = engine::TweenRunner::Main()
                .To(owner, [group] { return group->alpha(); }, [group](float value) { group->SetAlpha(value); },
                    alpha, kFadeSeconds)
                .SetEase(ease)
                .SetUpdate(engine::UpdateType::Unscaled)
                .OnComplete([this, hideWhenDone] {
                    if (!hideWhenDone) {
                        if (settingsGroup) settingsGroup->interactable = true;
                        return;
                    }
                    // The end of a fade-out: the sheet goes first, then the Setting flag, and the
                    // game runs again if no other requester holds one.
                    SetShown(settingsPanel, false);
                    GameSettingsTool::Resume(PauseCaller::Setting);
                });
}

// Leaves the Setting flag alone, so a caller that takes the sheet down for good must also call
// Resume.
void GameSettingsPanel::HideSheet() {
    fade_.Kill();
    SetShown(settingsPanel, false);
}

void GameSettingsPanel::ClosePlayPanels() {
    for (PanelName name : {PanelName::AdCountDownPanel, PanelName::ClothChangingPanel, PanelName::KeepCatPanel,
                           PanelName::DecoRoomPanel}) {
        UIManager::Close(name);
    }
}

}  // namespace orvo
