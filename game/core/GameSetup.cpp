/*
 * Wires up the game before its first scene: text terms, templates, scene switching, the asset
 * manifest and the ads seams, then the start scene. The registrations share the caller's scene
 * manager and catalogue.
 */
#include "game/core/GameSetup.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/i18n/Localizer.h"
#include "engine/i18n/TermDatabase.h"
#include "game/core/SceneSwitch.h"
#include "game/core/StartScene.h"
#include "game/core/templates/CoreTemplates.h"
#include "game/economy/AdsSdk.h"
#include "game/economy/SdkWrapperSettings.h"
#include "game/economy/SdkWrappers.h"

#include <utility>

namespace orvo {

void GameSetup::Install(engine::SceneManager& scenes, engine::AssetCatalogue& catalogue,
                        const GameSetupOptions& options) {
    // The terms first: the boot bar's tips show from the start scene's first frame.
    engine::Localizer::Shared().SetTerms(engine::Resources::Load<engine::TermDatabase>("Localization/Terms"));
    RegisterCoreTemplates(catalogue);
    SceneSwitch::Install(scenes, catalogue);
    catalogue.RegisterManifest();
    InstallAdsSeams();

    StartSceneOptions start;
    start.isDebug = options.isDebug;
    start.sdks = DefaultSdkWrappers(SdkWrapperSettings::Load());
    // Comes last because the options are moved away here; the debug flag and the SDK wrappers must
    // already be filled in.
    StartScene::Register(scenes, std::move(start));
}

}  // namespace orvo
