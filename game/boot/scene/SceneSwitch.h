#pragma once
// Installs the scene switch for a run: the story scene "Episode", the loading screen's template, the
// content builders of the screens' scene assets ("episode", "scene": game/story/templates/
// EpisodeTemplates.h), the main-scene template, and the start-up's seams (StartUpServices) for the
// first-screen preload, its instantiation and the scene controller's moves, plus the pause menu's
// loading-style seam (GameSettingsHooks).
//
// Call it once after the asset catalogue exists and before its manifest is read
// (catalogue.RegisterManifest(), which names the builder kinds registered here).
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/SceneManager.h"

namespace orvo {

class SceneSwitch {
public:
    // std::logic_error when one of its keys or kinds is registered already.
    static void Install(engine::SceneManager& scenes, engine::AssetCatalogue& catalogue);
    // Fills the seams only (tests that register their own templates).
    static void InstallSeams();
};

}  // namespace orvo
