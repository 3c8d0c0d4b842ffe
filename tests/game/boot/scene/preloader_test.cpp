// The preloader: keys, completion counting in any order, instantiation order, failed and stale loads.
#include "tests/game/boot/scene/SceneFixture.h"

#include "engine/assets/Resources.h"
#include "game/dressup/templates/MainMenuTemplate.h"
#include "game/core/boot/LoadPrefabUtil.h"

namespace orvo::testing {
namespace {

using engine::LogLevel;

// Checks how the asset manager turns an episode and its dependents into loads, counts their
// completions and creates the objects. The fixture registers small templates under the catalogue
// keys, and Preload starts a preload whose completion bumps a counter. The tests hold, release or
// fail single loads by key, which fixes the order in which they finish. Instantiate then creates
// what was loaded, and the shared list of CreationRecorder shows what came up and in which order.
const std::string kA = "Tessaron/ScenePrefabs/A.prefab";
const std::string kB = "Tessaron/ScenePrefabs/B.prefab";

TEST(LoadPrefabUtilTest, KeysFollowTheEpisodesFolderScheme) {
    EXPECT_EQ(LoadPrefabUtil::GetEpisodesTimelintPath("Tessaron", "Ep01"),
              "Assets/Project Folder/Orvo_MAC/Prefabs/Episodes/Tessaron/TimelinePrefabs/Ep01.prefab");
    EXPECT_EQ(LoadPrefabUtil::GetEpisodesScenePath("Velkane", "Tessaron/ScenePrefabs/Sky Box.prefab"),
              "Assets/Project Folder/Orvo_MAC/Prefabs/Episodes/Tessaron/ScenePrefabs/Sky Box.prefab")
        << "the drama folder of a dependent comes from its relative path";
    // The slash is added only where it is missing, so both forms give the same key and never
    // "a//b".
    EXPECT_EQ(LoadPrefabUtil::Combine("a/", "b"), "a/b");
    EXPECT_EQ(LoadPrefabUtil::Combine("a", "b"), "a/b");
}

class PreloaderTest : public SceneTest {
protected:
    // This runs after the constructor of SceneTest, so the templates are registered on a freshly
    // reset process and an empty creation list.
    PreloaderTest() {
        runtime.scenes().Register("Test", [](engine::Scene&) {});
        runtime.scenes().LoadScene("Test");  // an empty active scene to instantiate into
        RegisterAsset(TimelineKey("Ep01"), "Ep01");
        RegisterAsset(TimelineKey("Ep02"), "Ep02");
        RegisterAsset(SceneKey(kA), "A");
        RegisterAsset(SceneKey(kB), "B");
    }
    // Both pointers are captured by the callbacks and must outlive the loads. The counter is
    // incremented rather than set, so a completion reported twice would show as 2.
    void Preload(const std::string& episode, std::vector<std::string> depends, int* done,
                 std::vector<float>* progress = nullptr) {
        // Without a vector the function stays empty, and the preload gets no progress callback.
        std::function<void(float)> onProgress;
        if (progress != nullptr) onProgress = [progress](float value) { progress->push_back(value); };
        LoadAssetManager::I().PreloadAssetAsync(kDrama, Episode(episode, std::move(depends)), [done] { ++*done; },
                                                onProgress);
    }
};

TEST_F(PreloaderTest, LoadsFinishingOutOfOrderStillInstantiateInListOrderThenTheTimeline) {
    catalogue.HoldCompletions(true);
    int done = 0;
    std::vector<float> progress;
    Preload("Ep01", {kA, kB}, &done, &progress);
    LoadAssetManager& loader = LoadAssetManager::I();
    // Two dependents plus the episode itself.
    EXPECT_EQ(loader.maxCount, 3);
    Tick(2);
    for (const std::string& key : {SceneKey(kB), TimelineKey("Ep01"), SceneKey(kA)}) {
        // Checked before each release: after one and after two of the three completions the
        // preload must still be open.
        EXPECT_EQ(done, 0);
        catalogue.Release(key);
        Tick();
    }
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(loader.isPreload);
    // The step is an integer division, 20 / 3 = 6, so three completions report 6, 12 and 18 and
    // the sum stops short of 20.
    EXPECT_EQ(progress, (std::vector<float>{6, 12, 18})) << "(20 div 3) x count";

    int instantiated = 0;
    loader.Instantiate([&] { ++instantiated; });
    EXPECT_EQ(instantiated, 1);
    // The release order was B, Ep01, A, yet creation follows the dependents' list and puts the
    // episode last.
    EXPECT_EQ(CreationRecorder::created, (std::vector<std::string>{"A", "B", "Ep01"}));
    // Instantiate uses up the completed preload, which is why the second call below creates
    // nothing and skips its callback.
    EXPECT_FALSE(loader.isPreload);

    loader.Instantiate([&] { ++instantiated; });
    EXPECT_EQ(instantiated, 1) << "without a completed preload Instantiate does nothing";
    EXPECT_EQ(CreationRecorder::created.size(), 3u);
}

struct FailureCase {
    std::string failingKey;
    std::vector<std::string> created;  // what still comes up
    std::string emptyLog;              // what Instantiate reports
};

class PreloaderFailure : public PreloaderTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PreloaderFailure, AFailedLoadCountsAsCompletedAndIsReportedEmpty) {
    const FailureCase& c = GetParam();
    // The failure has to be set before the preload asks for the key.
    catalogue.SetFailure(c.failingKey, true);
    int done = 0;
    Preload("Ep01", {kA, kB}, &done);
    Tick(3);
    ASSERT_EQ(done, 1) << "the preload must not wait for good on a failed load";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "failed to load"));
    LoadAssetManager::I().Instantiate(nullptr);
    // The assets that did load still come up, in list order: without A that is B and then Ep01.
    EXPECT_EQ(CreationRecorder::created, c.created);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.emptyLog));
}

// One row fails a dependent, whose message starts with its full key; the other fails the episode,
// whose message is a fixed text without a key.
INSTANTIATE_TEST_SUITE_P(
    Loads, PreloaderFailure,
    ::testing::Values(FailureCase{SceneKey(kA), {"B", "Ep01"}, SceneKey(kA) + "为空！"},
                      FailureCase{TimelineKey("Ep01"), {"A", "B"}, "剧情场景为空！"}));

TEST_F(PreloaderTest, ALateCompletionOfAnEarlierPreloadDoesNotCountIntoTheNewOne) {
    catalogue.HoldCompletions(true);
    int first = 0;
    int second = 0;
    Preload("Ep01", {kA}, &first);
    Tick(2);
    Preload("Ep02", {kB}, &second);
    Tick(2);
    catalogue.Release(TimelineKey("Ep01"));
    catalogue.Release(SceneKey(kA));
    Tick(2);
    LoadAssetManager& loader = LoadAssetManager::I();
    // Each preload has two loads. If the two stale completions counted, the count would reach 2
    // and the second preload would finish with none of its own assets loaded.
    EXPECT_EQ(loader.count, 0) << "the first preload's loads are stale";
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "after a newer preload began"));

    catalogue.ReleaseAll();
    Tick(2);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
    loader.Instantiate(nullptr);
    // A and Ep01 finished loading too, but nothing of the replaced preload is created.
    EXPECT_EQ(CreationRecorder::created, (std::vector<std::string>{"B", "Ep02"}));
}

TEST_F(PreloaderTest, CollectDestroysTheScreenAndOrphansThePreloadInFlight) {
    int done = 0;
    Preload("Ep01", {kA}, &done);
    Tick(2);
    LoadAssetManager& loader = LoadAssetManager::I();
    loader.Instantiate(nullptr);
    // The handles are copied before Collect, which empties the loader's own list; only the copies
    // can show afterwards that the objects are gone.
    const engine::Handle<engine::Object> timeline = loader.timelinePrefabs;
    const engine::Handle<engine::Object> a = loader.prafabs.at(0).second;
    ASSERT_TRUE(timeline && a);
    EXPECT_TRUE(loader.object().isKept());
    EXPECT_EQ(loader.object().name(), "Load Assets");

    // Holding completions keeps the second preload in flight while Collect runs.
    catalogue.HoldCompletions(true);
    Preload("Ep02", {kB}, &done);
    loader.Collect();
    Tick();
    EXPECT_FALSE(timeline.Alive());
    EXPECT_FALSE(a.Alive());
    EXPECT_TRUE(loader.prafabs.empty());
    catalogue.ReleaseAll();
    Tick(2);
    // Both preloads share this counter, so a completion of the orphaned one would make it 2.
    EXPECT_EQ(done, 1) << "only the first preload completed";
    EXPECT_FALSE(loader.isPreload);
}

TEST_F(PreloaderTest, MainMenuComesFromTheTessaronFolderForEveryDrama) {
    engine::Resources::SetRoot(std::string(ORVO_SOURCE_DIR) + "/content");
    const ClosetStageContent closet = engine::Resources::Load<ClosetStageContent>(ClosetStageContent::kResourcePath);
    // The template exists only under the Tessaron key, while the preload below names another
    // drama; it can succeed only by ignoring that name. The content is captured by reference and
    // must live until the template is built.
    catalogue.RegisterTemplate(TimelineKey("MainMenuController"),
                               [&closet]() -> engine::Object& { return BuildMainMenuTemplate(closet); });
    int done = 0;
    LoadAssetManager::I().PreloadMainMenu("Velkane", [&] { ++done; });
    // The main scene is a single load without dependents.
    EXPECT_EQ(LoadAssetManager::I().maxCount, 1);
    Tick(2);
    EXPECT_EQ(done, 1);
    // This is the loaded asset, not an instance: Instantiate is not called here.
    EXPECT_TRUE(LoadAssetManager::I().timelinePreload.Alive());
}

}  // namespace
}  // namespace orvo::testing
