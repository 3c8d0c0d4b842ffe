#pragma once
// A scene switch on a ticked clock: a real Runtime, asset catalogue and UI root, the loading screen, the
// story scene "Episode", and episode / main-scene templates registered in code whose creation the tests
// can watch. Frames are 1/16 s, so game-time sums are exact.
#include "tests/game/boot/BootFixture.h"

#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "game/core/boot/LoadAssetManager.h"
#include "game/boot/scene/LoadingPanel.h"
#include "game/boot/scene/SceneSwitch.h"
#include "game/boot/templates/LoadingPanelTemplate.h"
#include "game/dressup/MainMenuController.h"
#include "game/dressup/templates/MainMenuTemplate.h"
#include "game/story/AllTimelineController.h"
#include "game/story/EpisodeController.h"
#include "game/story/EpisodeScene.h"
#include "game/story/SceneController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace orvo::testing {

// Notes the name of its object and the frame when it is created.
class CreationRecorder : public engine::Cloneable<CreationRecorder, engine::Behaviour> {
public:
    static inline std::vector<std::string> created;
    static inline std::vector<std::uint64_t> frames;
    void OnCreated() override {
        created.push_back(object().name());
        frames.push_back(engine::Time::Main().frameCount());
    }
};

inline const std::string kDrama = "Tessaron";
inline std::string TimelineKey(const std::string& name) { return LoadAssetManager::TimelinePath(kDrama, name); }
inline std::string SceneKey(const std::string& relative) { return LoadAssetManager::PrafabsPath(kDrama, relative); }

class SceneTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 16.0f;

    SceneTest() {
        FreshProcess();
        CreationRecorder::created.clear();
        CreationRecorder::frames.clear();
        LoadingPanel::stopConversation = nullptr;
        runtime.time().SetFixedDeltaTime(kFrame);
    }
    ~SceneTest() override { FreshProcess(); }

    // A plain template that records its creation.
    void RegisterAsset(const std::string& key, const std::string& name) {
        catalogue.RegisterTemplate(key, [name]() -> engine::Object& {
            engine::Object& root = engine::Object::CreateTemplate(name);
            root.AddComponent<CreationRecorder>();
            return root;
        });
    }
    // An episode template: the controller, the pause component and one 20 s group "Main".
    void RegisterEpisode(const std::string& name) {
        catalogue.RegisterTemplate(TimelineKey(name), [name]() -> engine::Object& {
            engine::Object& root = engine::Object::CreateTemplate(name);
            root.AddComponent<CreationRecorder>();
            auto& controller = root.AddComponent<EpisodeController>();
            root.AddComponent<AllTimelineController>();
            auto& director = engine::Object::Create("Main", &root).AddComponent<engine::PlayableDirector>();
            director.duration = 20;
            controller.episodeGroups.emplace_back(&director);
            return root;
        });
    }

    // The drama with `episodes` linked in order (`closet` marks closet starts), the current one first.
    void InstallDrama(const std::vector<SceneData>& episodes) {
        auto graph = std::make_shared<SceneDataGraph>();
        graph->AddNode<StartSceneNode>("start");
        std::string last = "start";
        for (const SceneData& ep : episodes) {
            graph->AddNode<SceneDataNode>(ep.episode, ep);
            graph->Connect(*graph->FindNode(last), "_output", *graph->FindNode(ep.episode), "_input");
            last = ep.episode;
        }
        DramaObjectItem item;
        item.dramaName = kDrama;
        item.dramaNameTree = graph;
        DataManager::_allConfig.dramaObjectArray.deamaObjectArray.push_back(std::move(item));
        DataManager::_playerData.dramaName = kDrama;
        SceneLoading::Init();
    }
    static SceneData Episode(const std::string& name, std::vector<std::string> depends = {}, bool closet = false) {
        SceneData ep;
        ep.episode = name;
        ep.episodeNumber = 1;
        ep.dependPrefabs = std::move(depends);
        ep.isStartClothChanging = closet;
        if (closet) ep.requirement = ClothChangingRequirement{};
        return ep;
    }

    // The UI root, the loading screen, "Episode" and the main scene; the start-up seams.
    void SetUpSwitch() {
        BuiltInTemplates::Register(UIManager::kRootPath, BuildUIManagerTemplate);
        for (PanelName name : {PanelName::CurrencyPanel, PanelName::GameSettingsPanel}) {
            catalogue.RegisterTemplate(std::string(PanelNameText(name)), [name]() -> engine::Object& {
                engine::Object& root = engine::Object::CreateTemplate(std::string(PanelNameText(name)));
                root.AddComponent<StubPanel>()._sortingLayer = 1;
                return root;
            });
        }
        RegisterLoadingPanelTemplate(catalogue);
        // The main scene's closet stage is bundled content; the test's own content folder stays.
        const std::filesystem::path root = engine::Resources::Root();
        engine::Resources::SetRoot(std::string(ORVO_SOURCE_DIR) + "/content");
        RegisterMainMenuTemplate(catalogue);
        engine::Resources::SetRoot(root);
        EpisodeScene::Register(runtime.scenes());
        SceneSwitch::InstallSeams();
        runtime.scenes().LoadScene(EpisodeScene::kName);
        UIManager::Init();
    }

    // Opens the loading screen and ticks until its panel exists.
    void OpenLoading() {
        UIManager::Open(PanelName::LoadingPanel);
        for (int i = 0; i < 5 && !UIManager::PanelIsOpen(PanelName::LoadingPanel); ++i) Tick();
        ASSERT_TRUE(UIManager::PanelIsOpen(PanelName::LoadingPanel));
        panel = dynamic_cast<LoadingPanel*>(UIManager::GetPanel(PanelName::LoadingPanel));
        ASSERT_TRUE(panel.Alive());
    }
    // Ticks until the preload has started (ToLoading ran); returns that frame.
    std::uint64_t TickToPreload() {
        for (int i = 0; i < 200 && !panel->isCountDown; ++i) Tick();
        EXPECT_TRUE(panel->isCountDown) << "the switch never reached its preload";
        return Frame();
    }
    // Ticks until the loading screen closes (the new screen started), at most `limit` frames.
    bool TickToClose(int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            if (!UIManager::PanelIsOpen(PanelName::LoadingPanel)) return true;
            Tick();
        }
        return !UIManager::PanelIsOpen(PanelName::LoadingPanel);
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Tick(kFrame);
    }
    std::uint64_t Frame() { return runtime.time().frameCount(); }

    engine::LogCapture log;
    engine::Runtime runtime;
    engine::AssetCatalogue catalogue;
    engine::Handle<LoadingPanel> panel;
};

}  // namespace orvo::testing
