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
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/EventAnalytics.h"
#include "engine/sdk/SecondAdNetwork.h"
#include "engine/sdk/ProductAnalytics.h"
#include "engine/storage/PrefStore.h"
#include "game/core/data/DataManager.h"
#include "game/boot/DialogueHooks.h"
#include "game/boot/GamePreload.h"
#include "game/core/GameSettingsHooks.h"
#include "game/core/GameSettingsTool.h"
#include "game/core/RunStop.h"
#include "game/core/scene/LoadingCallback.h"
#include "game/core/boot/StartUpServices.h"
#include "game/core/templates/BuiltInTemplates.h"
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
#include "game/boot/StartScene.h"
#include "game/core/templates/CoreTemplates.h"
#include "game/economy/ads/AdsSdk.h"
#include "game/economy/CurrencyPanel.h"
#include "game/economy/GemPopups.h"
#include "game/story/EpisodeController.h"
#include "game/economy/templates/EconomyTemplates.h"
#include "game/economy/sdk/SdkWrapperSettings.h"
#include "game/economy/sdk/SdkWrappers.h"

#include <utility>

namespace orvo {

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
    LoadingPanel::stopConversation = nullptr;
    CurrencyPanel::ResetDelegates();
    NeedGemsPanel::needGemsBuy = nullptr;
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
    engine::Localizer::Shared().SetTerms(engine::TermDatabase());
    GamePreload::isMainScene = true;
    engine::PlayerNotices::Reset();
    RunStop::Reset();
    ClothChangingScene::ResetStatics();
    UIMessage::Reset();
    ClothChangingPanel::GuideCount = 0;
    engine::Log::ResetSinks();
}

void GameSetup::Install(engine::SceneManager& scenes, engine::AssetCatalogue& catalogue,
                        const GameSetupOptions& options) {
    // The terms first: the boot bar's tips show from the start scene's first frame.
    engine::Localizer::Shared().SetTerms(engine::Resources::Load<engine::TermDatabase>("Localization/Terms"));
    RegisterCoreTemplates(catalogue);
    RegisterEconomyTemplates(catalogue);
    RegisterStoryTemplates(catalogue);
    RegisterStoryTrackKinds();  // before any timeline content is read
    ConversationMixerBehaviour::Install();
    RegisterSetTimelineActorCommand(engine::DialogueSystem::Shared().sequencer());
    SceneSwitch::Install(scenes, catalogue);
    catalogue.RegisterManifest();
    // Episodes load only when they are played: read every one now, so that a damaged file stops the
    // start naming itself instead of leaving an episode without its screen later.
    CheckStoryEpisodes(DataManager::_allConfig.dramaObjectArray, catalogue);
    InstallAdsSeams();
    DialogueHooks::Install(engine::DialogueSystem::Shared());
    // A paid need-gems video restarts the running episode's out-of-gems rotation.
    NeedGemsPanel::needGemsBuy = [] {
        if (engine::Object::FindFirstOfType<EpisodeController>() != nullptr) EpisodeController::NeedGemsBuy();
    };

    StartSceneOptions start;
    start.isDebug = options.isDebug;
    start.sdks = DefaultSdkWrappers(SdkWrapperSettings::Load());
    StartScene::Register(scenes, std::move(start));
}

}  // namespace orvo
