#include "game/boot/GamePreload.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "game/core/data/DataManager.h"
#include "game/story/SceneLoading.h"
#include "game/story/completed/GameCompletedPanel.h"

namespace orvo {
namespace {

// A content folder without the settings entry is a normal build (the asset holds only a developer
// switch that start-up turns off anyway); a listed file that cannot be read is a broken build.
EditorSettingsConfig LoadSettings() {
    const engine::ResourceFile manifest(engine::Resources::Root(), "resources.json");
    const engine::json::Json entries = manifest.ReadJson("resources.json");
    if (!entries.is_object() || !entries.contains(EditorSettingsConfig::kResourcePath)) return EditorSettingsConfig{};
    return engine::Resources::Load<EditorSettingsConfig>(EditorSettingsConfig::kResourcePath);
}

}  // namespace

void GamePreload::PreloadSingletonGroup() {
    settingsConfig = LoadSettings();
    settingsConfig.isLocalLoad = false;
    DataManager::Init();
    GameCompletedPanel::SettlePendingReward();  // what a run that ended on the end screen still owed
    SceneLoading::Init();
    engine::Log::Info("游戏预加载完成...");
}

int GamePreload::QualityLevelFor(bool handheld, int systemMemoryMb) {
    if (!handheld) return 2;
    return systemMemoryMb < 4096 ? 1 : 2;
}

void GamePreload::SetQualityLevel() {
    engine::Device& device = engine::Device::Instance();
    const bool handheld = device.Type() == engine::DeviceType::Handheld;
    device.SetQualityLevel(QualityLevelFor(handheld, device.SystemMemorySize()), true);
}

}  // namespace orvo
