/*
 * Turns per-requester flags into one freeze of time, timelines and dialogue. Pause and Resume edit
 * the map, while GamePause and GameResume do the switching and return early when there is nothing
 * to change. The flags are booleans, not counters, so one Resume undoes repeated Pause calls with
 * the same key.
 */
#include "game/core/GameSettingsTool.h"

#include "engine/core/Time.h"
#include "engine/device/Audio.h"
#include "engine/device/Haptics.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIMessage.h"

#include <algorithm>

namespace orvo {

namespace {
bool AnyFlagRaised() {
    const auto& status = GameSettingsTool::pauseStatus;
    return std::any_of(status.begin(), status.end(), [](const auto& entry) { return entry.second; });
}
}  // namespace

void GameSettingsTool::Pause(PauseCaller key) {
    if (key == PauseCaller::AD) ADPause(false);
    isPause = true;
    pauseStatus[key] = true;
    GamePause();
}

void GameSettingsTool::Resume(PauseCaller key) {
    if (key == PauseCaller::AD) ADPause(true);
    pauseStatus[key] = false;
    // With AD and Setting both raised, Resume(AD) leaves Setting up and the game stays frozen
    // until Resume(Setting).
    if (AnyFlagRaised()) return;
    GameResume();
    isPause = false;
    pauseStatus.clear();
}

void GameSettingsTool::Play() {
    if (!isPause) return;
    GameResume();
    isPause = false;
    pauseStatus.clear();
    ADPause(true);
}

void GameSettingsTool::GamePause() {
    engine::Time& time = engine::Time::Main();
    if (time.timeScale() == 0) return;
    time.SetTimeScale(0);
    frozen_ = true;
    UIMessage::Invoke(UIMessageName::SettingPaused, nullptr);
    if (pauseDialogue) pauseDialogue(true);
}

void GameSettingsTool::GameResume() {
    engine::Time& time = engine::Time::Main();
    // A scale of 1 is not enough to stop here: if something else restored it during our freeze,
    // frozen_ is still true and the message and dialogue must still be released.
    if (time.timeScale() == 1 && !frozen_) return;
    time.SetTimeScale(1);
    frozen_ = false;
    UIMessage::Invoke(UIMessageName::SettingPlaying, nullptr);
    if (pauseDialogue) pauseDialogue(false);
}

void GameSettingsTool::ADPause(bool value) {
    const GameData& settings = DataManager::_gameData;
    // A sound the player switched off is left alone, so the end of an ad cannot turn it on.
    if (settings.isAudible) engine::Audio::Instance().SetPaused(!value);
    if (settings.isVibrate) engine::Haptics::Instance().SetActive(value);
}

void GameSettingsTool::AudioEnabled(bool value) { engine::Audio::Instance().SetPaused(!value); }

void GameSettingsTool::VibrateEnabled(bool value) { engine::Haptics::Instance().SetActive(value); }

void GameSettingsTool::Reset() {
    isPause = true;
    pauseStatus.clear();
    frozen_ = false;
    pauseDialogue = nullptr;
}

}  // namespace orvo
