#pragma once
// The game manager of the start scene: it takes the game from the start scene to the first playable
// screen and then stays for the whole run.
//
// When created it builds the UI root, puts up the boot bar and starts the remote configuration. Once
// the UI root is ready it opens the favourability popup, applies the saved sound and haptics switches
// and the device language and preloads three panels; 0.5 s of game time later it starts the ads
// facade, and when that reports ready, the SDK wrappers in list order. The first wrapper report starts
// the preload of the first screen: the main scene when the current episode starts in the closet, the
// episode's assets otherwise. Then the story scene "Episode" is loaded, the preloaded screen is
// instantiated there, and its controller hands over through LoadingCallback. Each step moves the boot
// bar's target (InitLoadingPanel). No step has a time-out.
//
// The services of other subsystems are reached through StartUpServices.
#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/core/GA_RemoteConfigs.h"
#include "game/boot/InitLoadingPanel.h"
#include "game/economy/sdk/SdkBase.h"

#include <memory>
#include <string>
#include <vector>

namespace orvo {

class SceneDataNode;

class GameManager : public engine::Cloneable<GameManager, engine::Behaviour> {
public:
    // ---- set in the start scene -------------------------------------------------------------------
    // Developer mode: the developer panel opens after start-up and the ads facade runs in debug mode.
    bool isDebug = false;
    // A developer's drama picker; nothing reads them at run time.
    bool isOpenDramaName = false;
    std::string dramaName;
    engine::Handle<GA_RemoteConfigs> ga_RemoteConfigs;
    // The SDK start-up wrappers, in start order.
    std::vector<engine::Handle<SdkBase>> sdks;

    // ---- state ------------------------------------------------------------------------------------
    engine::Handle<InitLoadingPanel> loadingPanel;  // the boot bar
    int sdkInitCount = 0;                           // SDK reports received
    bool isPreloadAssetAsync = false;               // the first-screen preload has started
    bool isPastSdkStage = false;                    // "Episode" is loading: SDK reports no longer set the bar
    std::shared_ptr<engine::AsyncOperation<void>> asyncOperation;  // the load of "Episode"

    // The scene the first screen is instantiated in.
    static constexpr const char* kEpisodeScene = "Episode";

    // ---- start-up steps ---------------------------------------------------------------------------
    // The UI root is ready: Init, sound, haptics and language, three panels preloaded.
    void UIInitCallback();
    // Opens the favourability popup, raises the bar to 10 and starts the wait before the ads start.
    void Init();
    // Starts the ads facade; the SDK wrappers follow when it reports ready.
    void InitAllSdk();
    // One SDK wrapper's report.
    void SdkCallback(const std::string& name);
    // Preloads the first screen, once.
    void PreloadAssetAsync();
    void InstantiateAsset();

    // Copies the dress-up start of an episode node into the run-only record (the loading screen uses it
    // too): isRequirement = the node's isStartClothChanging, and the requirement with it; a closet start
    // without a requirement is no closet start.
    static void ClothChangingData(const SceneDataNode& node);
    // The drama names of the catalogue, in catalogue order (the developer's drama picker).
    static std::vector<std::string> SelectDramaName();

    // The bar target after report number `k` of `n` wrappers: 10 + 20 ÷ n × k, an empty list counting
    // as one wrapper.
    static float SdkProgress(int k, std::size_t n);

    // ---- engine hooks -----------------------------------------------------------------------------
    void OnCreated() override;
    void OnBeforeFirstFrame() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void SetUpLoadingPanel();
    void AdsReady();
    engine::Routine WaitUserAuthority();
    engine::Routine LoadingSceneAsync(std::string sceneName);
    void OnSceneLoaded();
};

}  // namespace orvo
