#pragma once
// What runs before the first scene: the settings asset, the catalogues and saved records, and the
// current episode; and the quality level the boot bar sets once the first screen is up.
#include "game/core/data/EditorSettingsConfig.h"

namespace orvo {

class GamePreload {
public:
    // ---- state ------------------------------------------------------------------------------------
    // The game starts in the start scene; nothing changes it (the boot bar's dismiss-at-once path of a
    // start outside it is kept for that case).
    static inline bool isMainScene = true;
    static inline EditorSettingsConfig settingsConfig;

    // ---- start-up ---------------------------------------------------------------------------------
    // Run once before the first scene loads: loads "Editor Settings Config" (its defaults when the
    // resource manifest has no such entry), turns isLocalLoad off, DataManager::Init, SceneLoading::Init,
    // then logs "游戏预加载完成...". A catalogue or settings file that cannot be read throws
    // engine::ContentError.
    static void PreloadSingletonGroup();

    // Handheld devices: quality level 1 below 4096 MB of memory, 2 from there; any other device: 2.
    // Expensive changes are applied at once.
    static void SetQualityLevel();
    // The level SetQualityLevel picks.
    static int QualityLevelFor(bool handheld, int systemMemoryMb);
};

}  // namespace orvo
