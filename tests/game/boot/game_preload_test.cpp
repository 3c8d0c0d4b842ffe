// What runs before the first scene: the settings asset, the records and the current episode.
#include "tests/game/boot/BootFixture.h"

#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"

#include <filesystem>
#include <fstream>

namespace orvo::testing {
namespace {

// Checks the work done before the first scene, then a few static helpers of GameManager. The
// fixture tests point the global resource root either at the bundled content or at a private copy
// with chosen settings, and then run PreloadSingletonGroup. That call reads the settings and
// records, selects the current episode and logs its completion last, so a missing log line means
// it stopped early. The root, settings and records are process-wide, so the destructor restores
// them.
class GamePreloadTest : public ::testing::Test {
protected:
    GamePreloadTest() { FreshProcess(); }
    // The root goes back to the bundled content before the folder is deleted, so it does not point
    // at a missing directory. Tests that made no copy are fine too: remove_all on an absent path
    // does nothing.
    ~GamePreloadTest() override {
        engine::Resources::SetRoot(ORVO_SOURCE_DIR "/content");
        FreshProcess();
        GamePreload::settingsConfig = {};
        std::filesystem::remove_all(dir_);
    }

    // A copy of the bundled content whose manifest also lists the settings asset with `settings`.
    void ContentWithSettings(const std::string& settings) {
        // Leftovers of an earlier run go first, because a copy without an overwrite option fails
        // on files that already exist.
        std::filesystem::remove_all(dir_);
        // The recursive copy creates only the last folder of the path, so its parent has to exist.
        std::filesystem::create_directories(dir_.parent_path());
        std::filesystem::copy(ORVO_SOURCE_DIR "/content", dir_, std::filesystem::copy_options::recursive);
        auto manifest = engine::Resources::ParseText(Read(dir_ / "resources.json"), "resources.json");
        manifest["Editor Settings Config"] = "settings.json";
        // Each temporary stream closes at the end of its statement, so both files are complete on
        // disk before the root is switched to them.
        std::ofstream(dir_ / "resources.json") << manifest.dump();
        std::ofstream(dir_ / "settings.json") << settings;
        engine::Resources::SetRoot(dir_);
    }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path);
        // Reads from the stream to its end, the empty braces being the end iterator. A file that
        // cannot be opened gives an empty string.
        return {std::istreambuf_iterator<char>(in), {}};
    }

    engine::LogCapture log;
    // One folder per test: CTest runs the tests of this suite in parallel processes.
    std::filesystem::path dir_ = std::filesystem::path(ORVO_TEST_BINARY_DIR) / "boot-preload-content" /
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
};

TEST_F(GamePreloadTest, LoadsRecordsAndTheCurrentEpisodeThenLogs) {
    engine::Resources::SetRoot(ORVO_SOURCE_DIR "/content");
    // Set beforehand to show that the preload itself turns the switch off.
    GamePreload::settingsConfig.isLocalLoad = true;
    GamePreload::PreloadSingletonGroup();
    EXPECT_FALSE(GamePreload::settingsConfig.isLocalLoad);
    EXPECT_FALSE(DataManager::_allConfig.dramaObjectArray.deamaObjectArray.empty());
    // Asserted, not just expected, because the next line dereferences the node.
    ASSERT_NE(SceneLoading::GetCurrentlyScene(), nullptr);
    EXPECT_EQ(SceneLoading::GetCurrentlyScene()->sceneData.episode, "Ep01");
    EXPECT_TRUE(log.Contains("游戏预加载完成..."));
    EXPECT_TRUE(GamePreload::isMainScene);
}

TEST_F(GamePreloadTest, ListedSettingsAreReadAndTheDeveloperSwitchTurnedOff) {
    // The file says true, so the false checked below shows that the switch is cleared after
    // reading and not merely left at its default.
    ContentWithSettings(R"({"isLocalLoad": true})");
    GamePreload::PreloadSingletonGroup();
    EXPECT_FALSE(GamePreload::settingsConfig.isLocalLoad);
    EXPECT_TRUE(log.Contains("游戏预加载完成..."));
}

TEST_F(GamePreloadTest, DamagedSettingsStopStartUpNamingTheFile) {
    // A string where a boolean belongs must raise an error that names the file, not fall back to a
    // default.
    ContentWithSettings(R"({"isLocalLoad": "yes"})");
    try {
        GamePreload::PreloadSingletonGroup();
        FAIL() << "a damaged settings file was accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.File(), "settings.json");
    }
    EXPECT_FALSE(log.Contains("游戏预加载完成..."));
}

TEST_F(GamePreloadTest, BundledSettingsFileReads) {
    // The fixture lists the bundled file under the settings name, so its real text goes through
    // the same strict reading as the cases above.
    ContentWithSettings(Read(ORVO_SOURCE_DIR "/content/settings.json"));
    EXPECT_NO_THROW(GamePreload::PreloadSingletonGroup());
}

TEST(GameManagerStatic, ClothChangingDataCopiesTheClosetStart) {
    struct Case {
        bool closet;
        bool requirement;
        bool isRequirement;
    };
    for (const Case& c : {Case{false, false, false}, Case{false, true, false}, Case{true, true, true},
                          Case{true, false, false}}) {
        // The third case leaves a requirement behind, so without this reset the fourth would start
        // from its result.
        DataManager::Reset();
        auto graph = OneEpisodeGraph(c.closet, c.requirement);
        // A missing node and one of another type both give null here, and the assertion below
        // catches either.
        const auto* node = dynamic_cast<const SceneDataNode*>(graph->FindNode("Ep01"));
        ASSERT_NE(node, nullptr);
        GameManager::ClothChangingData(*node);
        EXPECT_EQ(DataManager::_dontSaveData.isRequirement, c.isRequirement) << c.closet << c.requirement;
        EXPECT_EQ(DataManager::_dontSaveData.requirement.has_value(), c.closet && c.requirement);
    }
    DataManager::Reset();
}

// The formula is 10 + 20 ÷ n × k: one report of four gives 15, one of three 16.6667, and the last
// of any count 30. Counting an empty list as one also avoids a division by zero.
TEST(GameManagerStatic, SdkProgressTargets) {
    EXPECT_FLOAT_EQ(GameManager::SdkProgress(1, 4), 15);
    EXPECT_NEAR(GameManager::SdkProgress(1, 3), 16.6667f, 1e-4);
    EXPECT_FLOAT_EQ(GameManager::SdkProgress(3, 3), 30);
    EXPECT_FLOAT_EQ(GameManager::SdkProgress(1, 0), 30) << "an empty list counts as one wrapper";
}

TEST(GameManagerStatic, SelectDramaNameListsTheCatalogueInOrder) {
    // There is no fixture here, so the test sets the root itself and does not rely on what ran
    // before it.
    engine::Resources::SetRoot(ORVO_SOURCE_DIR "/content");
    const auto names = GameManager::SelectDramaName();
    // Guards the two index reads below. Only the first two names are checked, so the catalogue can
    // grow at its end.
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "Tessaron");
    EXPECT_EQ(names[1], "Velkane");
}

}  // namespace
}  // namespace orvo::testing
