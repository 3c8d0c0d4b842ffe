// The whole start-up with the bundled content: start scene, ads and SDK reports, the first episode's
// preload through the catalogue manifest, "Episode", the instantiation and the hand-off.
#include "tests/game/boot/scene/SceneFixture.h"

#include "engine/assets/Resources.h"
#include "engine/i18n/Localizer.h"
#include "engine/i18n/TermDatabase.h"
#include "game/core/templates/CoreTemplates.h"
#include "game/story/timeline/StoryTrackKinds.h"

namespace orvo::testing {
namespace {

using engine::LogLevel;

// Boots the game from the start scene with the bundled content and checks the state that the
// hand-off leaves behind. SetUp points the resource root at the content folder, installs the
// templates and the scene switch, then loads the start scene and keeps handles to the game manager
// and its boot bar. TickToHandOff drives the clock and makes the fake SDKs report; the death of
// the bar marks the end of the boot. The second test shares the set-up but loads the episodes
// straight from the catalogue.
class BootHandOffTest : public SceneTest {
protected:
    void SetUp() override {
        // The root has to be set first, because the terms on the next line are read through it.
        engine::Resources::SetRoot(std::string(ORVO_SOURCE_DIR) + "/content");
        engine::Localizer::Shared().SetTerms(engine::Resources::Load<engine::TermDatabase>("Localization/Terms"));
        GamePreload::PreloadSingletonGroup();
        RegisterStoryTrackKinds();  // the bundled timelines use them
        RegisterCoreTemplates(catalogue);
        SceneSwitch::Install(runtime.scenes(), catalogue);
        catalogue.RegisterManifest();
        // The ads facade reports ready at once; the wrappers report when the test says.
        StartUpServices::initAds = [](bool, StartUpServices::Done ready) { ready(); };
        StartSceneOptions options;
        for (int i = 1; i <= 2; ++i) {
            // The index is captured by value: the factory runs after the loop has ended. Capturing
            // the fixture lets the factory record each SDK it creates, so that the test can make
            // it report later.
            options.sdks.push_back([this, i](engine::Object& holder) -> SdkBase& {
                auto& sdk = engine::Object::Create("Sdk" + std::to_string(i), &holder)
                                .AddComponent<FakeSdk>("Sdk" + std::to_string(i));
                sdks.push_back(&sdk);
                return sdk;
            });
        }
        StartScene::Register(runtime.scenes(), std::move(options));
        runtime.scenes().LoadScene(StartScene::kName);
        // The manager is looked up without a tick in between, so loading the start scene must
        // create it synchronously.
        manager = engine::Object::FindFirstOfType<GameManager>();
        ASSERT_TRUE(manager.Alive());
        bar = manager->loadingPanel;
        ASSERT_TRUE(bar.Alive());
    }
    // The localizer is shared by the whole process. Putting an empty database back keeps the
    // bundled terms out of the tests that run afterwards.
    void TearDown() override { engine::Localizer::Shared().SetTerms(engine::TermDatabase()); }

    // Ticks until the boot bar is gone (at most a minute of game time); the highest bar value seen.
    float TickToHandOff() {
        // A listener tracks the maximum because the slider goes away with the bar and cannot be
        // read after the hand-off.
        float highest = 0;
        bar->loadingSlider->onValueChanged.AddListener([&highest](float value) { highest = std::max(highest, value); });
        // A frame is 1/16 s, so 60 * 16 = 960 ticks make one minute. The loop ends early once the
        // bar is destroyed.
        for (int i = 0; i < 60 * 16 && bar.Alive(); ++i) {
            Tick();
            // This holds in one pass only, after the eleventh tick (11/16 s), so the reports
            // arrive while the boot is already running. An SDK created after that would never
            // report.
            if (i == 10) {
                for (FakeSdk* sdk : sdks) sdk->Report();
            }
        }
        return highest;
    }

    // Borrowed pointers, filled by the factories in SetUp; the components belong to objects under
    // the holder.
    std::vector<FakeSdk*> sdks;
    engine::Handle<GameManager> manager;
    engine::Handle<InitLoadingPanel> bar;
};

TEST_F(BootHandOffTest, TheBundledFirstEpisodeIsPreloadedInstantiatedAndStarted) {
    const float highest = TickToHandOff();
    ASSERT_FALSE(bar.Alive()) << "the boot bar never finished";
    EXPECT_FLOAT_EQ(highest, 100);

    engine::Object* screen = LoadAssetManager::I().timelinePrefabs.Get();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->name(), "Ep01");
    auto* controller = screen->GetComponent<EpisodeController>();
    ASSERT_NE(controller, nullptr);
    // The size is asserted, not just expected, because the next line indexes the first group.
    ASSERT_EQ(controller->episodeGroups.size(), 1u);
    EXPECT_EQ(controller->episodeGroups[0]->state(), engine::PlayState::Playing) << "EpisodePlay ran";

    // Each entry is a pair whose second part is the created object, and the entries keep the order
    // of the episode's dependents.
    const LoadAssetManager::AssetList& depends = LoadAssetManager::I().prafabs;
    ASSERT_EQ(depends.size(), 2u);
    EXPECT_EQ(depends[0].second->name(), "Sky Box");
    EXPECT_EQ(depends[1].second->name(), "Apartment");
    EXPECT_EQ(screen->scene(), &runtime.scenes().activeScene());
    EXPECT_EQ(runtime.scenes().activeScene().name(), "Episode");

    ASSERT_NE(SceneController::I(), nullptr);
    EXPECT_EQ(engine::Object::FindAllOfType<SceneController>().size(), 1u);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "为空"));
    for (const engine::LogLine& line : log.Lines()) {
        // A line passes if it is not a load failure or if it mentions a panel. A failed episode or
        // dependent therefore still fails the test.
        EXPECT_TRUE(line.text.find("failed to load") == std::string::npos || line.text.find("Panel") != std::string::npos)
            << "only panels of later subsystems may be missing: " << line.text;
    }
    EXPECT_FALSE(DataManager::_playerData.isFirstStartUp);
}

TEST_F(BootHandOffTest, EveryBundledEpisodeAndItsDependentsLoad) {
    for (const DramaObjectItem& drama : DataManager::_allConfig.dramaObjectArray.deamaObjectArray) {
        ASSERT_TRUE(drama.dramaNameTree);
        for (const auto& node : drama.dramaNameTree->Nodes()) {
            // The graph also holds nodes that carry no scene data, such as the start node; the
            // cast filters them out.
            const auto* episode = dynamic_cast<const SceneDataNode*>(node.get());
            if (episode == nullptr) continue;
            std::vector<std::shared_ptr<engine::AssetOperation>> loads;
            // The episode goes in first, so loads[0] below is the episode and the rest are its
            // dependents.
            loads.push_back(catalogue.LoadAssetAsync(LoadAssetManager::TimelinePath(drama.dramaName,
                                                                                    episode->sceneData.episode)));
            for (const std::string& path : episode->sceneData.dependPrefabs) {
                loads.push_back(catalogue.LoadAssetAsync(LoadAssetManager::PrafabsPath(drama.dramaName, path)));
            }
            Tick(2);
            // These are expectations, so every missing asset of an episode is reported before the
            // assertion below can stop the test.
            for (const auto& load : loads) EXPECT_TRUE(load->result()) << drama.dramaName << " " << episode->Id();
            ASSERT_NE(loads[0]->result(), nullptr) << "the episode did not build";
            const auto* controller = loads[0]->result()->GetComponent<EpisodeController>();
            ASSERT_NE(controller, nullptr);
            EXPECT_EQ(controller->episodeGroups.size(), episode->sceneData.timelinePrefabs.size());
        }
    }
    // The main scene is no node of a drama's graph, so the loop above does not cover it.
    auto hub = catalogue.LoadAssetAsync(LoadAssetManager::TimelinePath("Tessaron", "MainMenuController"));
    Tick(2);
    EXPECT_TRUE(hub->result());
}

}  // namespace
}  // namespace orvo::testing
