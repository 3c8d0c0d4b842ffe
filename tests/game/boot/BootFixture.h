#pragma once
// A start-up on a ticked clock: a real Runtime and asset catalogue, the real UI root, stub panels, a
// one-drama catalogue, scripted SDK wrappers and scripted start-up services that record their calls and
// hold their continuations until the test releases them.
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/device/Device.h"
#include "engine/sdk/ProductAnalytics.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UICamera.h"
#include "game/core/data/DataManager.h"
#include "game/boot/GameManager.h"
#include "game/boot/GamePreload.h"
#include "game/boot/GameSetup.h"
#include "game/core/GameSettingsTool.h"
#include "game/boot/InitLoadingPanel.h"
#include "game/core/scene/LoadingCallback.h"
#include "game/boot/StartScene.h"
#include "game/core/boot/StartUpServices.h"
#include "game/core/templates/BuiltInTemplates.h"
#include "game/core/templates/UIManagerTemplate.h"
#include "game/core/ui/UIManager.h"
#include "game/story/DialogueAction.h"
#include "game/story/SceneDataGraph.h"
#include "game/story/SceneLoading.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvo::testing {

// Draws `start` for every whole-number range (the tip start).
class FixedRandom : public engine::Random {
public:
    explicit FixedRandom(int start) : start_(start) {}
    int Range(int, int) override { return start_; }

private:
    int start_;
};

// A wrapper that keeps its report handler; the test reports for it.
class FakeSdk : public engine::Cloneable<FakeSdk, SdkBase> {
public:
    explicit FakeSdk(std::string name) : name_(std::move(name)) {}
    void Init(Callback callback) override {
        ++initCalls;
        callback_ = std::move(callback);
    }
    void Report() {
        if (callback_) callback_(name_);
    }
    int initCalls = 0;

private:
    std::string name_;
    Callback callback_;
};

class StubPanel : public engine::Cloneable<StubPanel, UIBase> {};

// The services of the later subsystems, scripted: each call is counted and its continuation kept.
struct FakeServices {
    int adsInits = 0;
    bool adsDebug = false;
    StartUpServices::Done adsReady;
    int mainMenuPreloads = 0;
    int episodePreloads = 0;
    std::string preloadedDrama;
    std::string preloadedEpisode;
    StartUpServices::Done preloadDone;
    std::function<void(float)> preloadProgress;
    int instantiations = 0;
    StartUpServices::Done instantiateDone;
    std::vector<std::string> banners;
    int keeps = 0;
    int moves = 0;

    void Install() {
        StartUpServices::initAds = [this](bool isDebug, StartUpServices::Done ready) {
            ++adsInits;
            adsDebug = isDebug;
            adsReady = std::move(ready);
        };
        StartUpServices::showBanner = [this](const std::string& placement) { banners.push_back(placement); };
        StartUpServices::preloadMainMenu = [this](const std::string& drama, StartUpServices::Done done) {
            ++mainMenuPreloads;
            preloadedDrama = drama;
            preloadDone = std::move(done);
        };
        StartUpServices::preloadAssetAsync = [this](const std::string& drama, const SceneData& scene,
                                                    StartUpServices::Done done, std::function<void(float)> progress) {
            ++episodePreloads;
            preloadedDrama = drama;
            preloadedEpisode = scene.episode;
            preloadDone = std::move(done);
            preloadProgress = std::move(progress);
        };
        StartUpServices::instantiate = [this](StartUpServices::Done done) {
            ++instantiations;
            instantiateDone = std::move(done);
        };
        StartUpServices::keepSceneController = [this] { ++keeps; };
        StartUpServices::moveSceneController = [this] { ++moves; };
    }
};

// Every test starts as a fresh process and leaves one behind.
inline void FreshProcess() {
    GameSetup::ResetForNewRun();
    engine::Prefs::Install(engine::PrefStore::OpenInMemory());
}

// One episode node per entry, linked in order; `closet` marks the first as a closet start.
inline std::shared_ptr<SceneDataGraph> OneEpisodeGraph(bool closetStart, bool withRequirement) {
    auto graph = std::make_shared<SceneDataGraph>();
    graph->AddNode<StartSceneNode>("start");
    SceneData ep;
    ep.episode = "Ep01";
    ep.episodeNumber = 1;
    ep.isStartClothChanging = closetStart;
    if (withRequirement) ep.requirement = ClothChangingRequirement{};
    graph->AddNode<SceneDataNode>("Ep01", ep);
    graph->Connect(*graph->FindNode("start"), "_output", *graph->FindNode("Ep01"), "_input");
    return graph;
}

class BootTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;  // one fixed step per frame

    BootTest() {
        FreshProcess();
        services.Install();
    }
    ~BootTest() override { FreshProcess(); }

    // The drama "Tessaron" with Ep01 as the current episode.
    void InstallDrama(bool closetStart = false, bool withRequirement = true) {
        DramaObjectItem item;
        item.dramaName = "Tessaron";
        item.dramaNameTree = OneEpisodeGraph(closetStart, withRequirement);
        DataManager::_allConfig.dramaObjectArray.deamaObjectArray.push_back(std::move(item));
        SceneLoading::Init();
    }

    // The start scene with `count` fake wrappers named "Sdk1".."SdkN", loaded at once.
    void Start(int count, bool isDebug = false, int tipStart = 3) {
        runtime.SetRandom(std::make_unique<FixedRandom>(tipStart));
        runtime.time().SetFixedDeltaTime(kStep);
        BuiltInTemplates::Register(UIManager::kRootPath, BuildUIManagerTemplate);
        for (PanelName name : {PanelName::FavorabilityPanel, PanelName::RewardsPanel, PanelName::PlotPromptPanel,
                               PanelName::ShopPanel, PanelName::NetworkDetectionPanel, PanelName::MessageBoxPanel,
                               PanelName::DebugPanel}) {
            catalogue.RegisterTemplate(std::string(PanelNameText(name)), [name]() -> engine::Object& {
                engine::Object& root = engine::Object::CreateTemplate(std::string(PanelNameText(name)));
                root.AddComponent<StubPanel>()._sortingLayer = 2;
                return root;
            });
        }
        StartSceneOptions options;
        options.isDebug = isDebug;
        for (int i = 1; i <= count; ++i) {
            options.sdks.push_back([this, i](engine::Object& holder) -> SdkBase& {
                auto& sdk = engine::Object::Create("Sdk" + std::to_string(i), &holder)
                                .AddComponent<FakeSdk>("Sdk" + std::to_string(i));
                sdks.push_back(&sdk);
                return sdk;
            });
        }
        runtime.scenes().Register(GameManager::kEpisodeScene, [](engine::Scene&) {});
        StartScene::Register(runtime.scenes(), std::move(options));
        runtime.scenes().LoadScene(StartScene::kName);
        manager = engine::Object::FindFirstOfType<GameManager>();
        ASSERT_NE(manager.Get(), nullptr);
        panel = manager->loadingPanel;
        ASSERT_TRUE(panel.Alive());
    }

    void Ticks(int count, float dt = kStep) {
        for (int i = 0; i < count; ++i) runtime.Tick(dt);
    }
    void Seconds(float seconds) { Ticks(static_cast<int>(seconds / kStep + 0.5f)); }

    // Past the 0.5 s wait, the ads facade reported ready: the wrappers have been started.
    void ToSdkStage() {
        Seconds(0.6f);
        ASSERT_TRUE(services.adsReady) << "the ads facade was not started";
        services.adsReady();
    }

    // The boot bar's slider value.
    float Bar() const { return panel->loadingSlider->value(); }

    engine::LogCapture log;
    engine::Runtime runtime;
    engine::AssetCatalogue catalogue;
    FakeServices services;
    std::vector<FakeSdk*> sdks;
    engine::Handle<GameManager> manager;
    engine::Handle<InitLoadingPanel> panel;
};

}  // namespace orvo::testing
