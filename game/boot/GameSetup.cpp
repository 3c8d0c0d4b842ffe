/*
 * Wires the game's subsystems together through static hooks, registries and shared engine services
 * before the start scene runs, and clears such state between runs in one process. Install loads
 * the terms and link settings, registers templates and scenes, fills the hooks through which one
 * subsystem calls another, settles an open spin and registers the start scene last. The two
 * methods belong together: a static that Install fills needs its counterpart in ResetForNewRun, or
 * the closures and settings of one run leak into the next.
 */
#include "game/boot/GameSetup.h"

#include "game/dressup/ClothChangingPanel.h"
#include "game/dressup/ClothChangingScene.h"
#include "game/core/ui/UIMessage.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerNotices.h"
#include "engine/core/SceneManager.h"
#include "engine/dialogue/DialogueSystem.h"
#include "engine/device/Audio.h"
#include "engine/device/Device.h"
#include "engine/device/Haptics.h"
#include "engine/device/MusicVolume.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/EventAnalytics.h"
#include "engine/sdk/SecondAdNetwork.h"
#include "engine/sdk/ProductAnalytics.h"
#include "engine/storage/PrefStore.h"
#include "game/core/data/DataManager.h"
#include "game/boot/CatHooks.h"
#include "game/boot/DialogueHooks.h"
#include "game/boot/GamePreload.h"
#include "game/boot/HomeHooks.h"
#include "game/core/GameSettingsHooks.h"
#include "game/core/GameSettingsTool.h"
#include "game/core/RunStop.h"
#include "game/core/scene/LoadingCallback.h"
#include "game/core/boot/StartUpServices.h"
#include "game/core/templates/BuiltInTemplates.h"
#include "game/core/ui/AdOverlays.h"
#include "game/core/ui/UIManager.h"
#include "game/story/DialogueAction.h"
#include "game/story/DialogueActionController.h"
#include "game/story/dialogue/ConversationMixerBehaviour.h"
#include "game/story/render/SequencerCommandSetTimelineActor.h"
#include "game/story/SceneLoading.h"
#include "game/story/StoryEpisodes.h"
#include "game/story/templates/StoryTemplates.h"
#include "game/story/timeline/StoryTrackKinds.h"
#include "engine/i18n/Localizer.h"
#include "engine/i18n/TermDatabase.h"
#include "game/boot/scene/LoadingPanel.h"
#include "game/boot/scene/SceneSwitch.h"
#include "game/boot/templates/DebugPanelTemplate.h"
#include "game/boot/StartScene.h"
#include "game/core/templates/CoreTemplates.h"
#include "game/economy/ads/AdsSdk.h"
#include "game/economy/CurrencyPanel.h"
#include "game/economy/GemPopups.h"
#include "game/economy/LuckSpin.h"
#include "game/economy/ShopPanel.h"
#include "game/story/EpisodeController.h"
#include "game/economy/templates/EconomyTemplates.h"
#include "game/home/cat/RewardPanel.h"
#include "game/home/templates/KeepCatPanelTemplate.h"
#include "game/economy/sdk/SdkWrapperSettings.h"
#include "game/economy/sdk/SdkWrappers.h"

#include "engine/files/DataFolder.h"
#include "engine/images/Picture.h"
#include "game/core/LinkSettings.h"
#include "game/economy/crosspromote/DownloadGitAssets.h"
#include "game/economy/crosspromote/MoreSeriesPanel.h"
#include "game/core/ui/WelcomePanel.h"

#include <utility>

namespace orvo {

// The dialogue is stopped first, so that no conversation is still playing while the data, hooks
// and UI around it are emptied. DataManager is reset as well, so
// GamePreload::PreloadSingletonGroup has to run again before the next Install, which reads
// DataManager::_allConfig.
void GameSetup::ResetForNewRun() {
    engine::DialogueSystem::Shared().StopConversation();
    engine::DialogueSystem::Shared().SetDialogueUI(nullptr);
    engine::Prefs::Reset();
    DataManager::Reset();
    SceneLoading::Reset();
    LoadingCallback::Reset();
    StartUpServices::Reset();
    UIManager::Reset();
    BuiltInTemplates::Reset();
    GameSettingsTool::Reset();
    GameSettingsHooks::Reset();
    // The hooks emptied one by one here still hold what the last Install put in; this one keeps a
    // reference to the dialogue system it was given.
    LoadingPanel::stopConversation = nullptr;
    CurrencyPanel::ResetDelegates();
    NeedGemsPanel::needGemsBuy = nullptr;
    ShopPanel::luckSpinButtonHandler = nullptr;
    ShopPanel::prepareLuckSpin = nullptr;
    KeepCat::RewardPanel::Reset();
    // The story track kinds and the conversation mixer are taken out here because the next Install
    // registers them again.
    UnregisterStoryTrackKinds();
    DialogueAction::Reset();
    ConversationMixerBehaviour::Uninstall();
    DialogueActionController::showShopType = DialogueActionController::ShowShopType::NeedGems;
    engine::ProductAnalytics::Instance().Reset();
    engine::EventAnalytics::Instance().Reset();
    engine::AdMediation::Instance().Reset();
    engine::SecondAdNetwork::Instance().Reset();
    engine::Audio::Instance().Reset();
    engine::Haptics::Instance().Reset();
    engine::Device::Instance().Reset();
    engine::MusicVolume::Instance().Reset();
    // An empty database replaces the loaded terms until Install loads them again.
    engine::Localizer::Shared().SetTerms(engine::TermDatabase());
    GamePreload::isMainScene = true;
    HomeHooks::Reset();
    engine::PlayerNotices::Reset();
    RunStop::Reset();
    CatHooks::Reset();
    ClothChangingScene::ResetStatics();
    UIMessage::Reset();
    // A plain static lives as long as the process, so without this the count would carry over into
    // the next run.
    ClothChangingPanel::GuideCount = 0;
    ClothChangingPanel::openAdPanels = nullptr;
    ClothChangingPanel::closeAdPanels = nullptr;
    engine::Log::ResetSinks();
    DownloadGitAssets::Reset();
    MoreSeries::MoreSeriesPanel::isClosePanel = false;
    WelcomePanel::ads = {};
    engine::PictureStore::Reset();
    engine::DataFolder::Reset();
    LinkSettings::Reset();
}

// The order of the calls carries dependencies: templates and manifest are registered before
// CheckStoryEpisodes is handed the catalogue, and the hooks are filled before the start scene is
// registered. An exception on the way leaves the earlier registrations in place, so a caller that
// wants to try again in the same process has to reset first.
void GameSetup::Install(engine::SceneManager& scenes, engine::AssetCatalogue& catalogue,
                        const GameSetupOptions& options) {
    // The terms first: the boot bar's tips show from the start scene's first frame.
    engine::Localizer::Shared().SetTerms(engine::Resources::Load<engine::TermDatabase>("Localization/Terms"));
    // The content's settings are loaded first, a non-empty option then replaces the address, and
    // only after that is the result passed to DownloadGitAssets. With the last step any earlier,
    // the override would not reach the downloads.
    LinkSettings::Current() = LinkSettings::Load();
    if (!options.crossPromoteBaseURL.empty()) LinkSettings::Current().crossPromoteBaseURL = WithTrailingSlash(options.crossPromoteBaseURL);
    DownloadGitAssets::DefaultBaseURL() = LinkSettings::Current().crossPromoteBaseURL;
    RegisterCoreTemplates(catalogue);
    RegisterEconomyTemplates(catalogue);
    RegisterStoryTemplates(catalogue);
    RegisterDebugPanelTemplate(catalogue);
    RegisterCatRoomTemplates(catalogue);
    RegisterStoryTrackKinds();  // before any timeline content is read
    ConversationMixerBehaviour::Install();
    RegisterSetTimelineActorCommand(engine::DialogueSystem::Shared().sequencer());
    HomeHooks::Install(catalogue);  // before the main scene's template is registered with the switch
    SceneSwitch::Install(scenes, catalogue);
    CatHooks::Install(catalogue);
    catalogue.RegisterManifest();
    // Episodes load only when they are played: read every one now, so that a damaged file stops the
    // start naming itself instead of leaving an episode without its screen later.
    CheckStoryEpisodes(DataManager::_allConfig.dramaObjectArray, catalogue);
    InstallAdsSeams();
    // The welcome panel swaps the medium rectangle for the banner while it is up.
    WelcomePanel::ads.isShowMRec = [] { return AdsSdk::AD().IsShowMRec; };
    // AdsSdk::AD() is looked up on each call instead of being captured, so the closures hold no
    // reference of their own to the facade.
    WelcomePanel::ads.showBanner = [](const std::string& placement) { AdsSdk::AD().ShowBanner(placement); };
    WelcomePanel::ads.showMRec = [](const std::string& placement) { AdsSdk::AD().ShowMRec(placement); };
    DialogueHooks::Install(engine::DialogueSystem::Shared());
    // A paid need-gems video restarts the running episode's out-of-gems rotation.
    NeedGemsPanel::needGemsBuy = [] {
        // NeedGemsBuy is called on the class, not on an object, so the lookup serves only as a
        // test: with no EpisodeController present there is no rotation to restart.
        if (engine::Object::FindFirstOfType<EpisodeController>() != nullptr) EpisodeController::NeedGemsBuy();
    };

    // The shop's lucky wheel.
    ShopPanel::luckSpinButtonHandler = LuckSpin::LuckSpinButton;
    // The closet shows the ad bubble and the ad break beside itself once its tutorial is over.
    ClothChangingPanel::openAdPanels = AdOverlays::Open;
    ClothChangingPanel::closeAdPanels = AdOverlays::Close;
    ShopPanel::prepareLuckSpin = LuckSpin::Prepare;
    // A spin reward that a dead run drew but never credited; after the terms, as it tells the player.
    LuckSpin::SettlePendingSpin();

    // Comes last because the game manager of this scene calls hooks that have to be filled by
    // then. The order of the wrapper list is the order in which GameManager starts them. Settings
    // that cannot be used throw before the scene is registered.
    StartSceneOptions start;
    start.isDebug = options.isDebug;
    start.sdks = DefaultSdkWrappers(SdkWrapperSettings::Load());
    StartScene::Register(scenes, std::move(start));
}

}  // namespace orvo
