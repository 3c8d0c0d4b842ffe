// The developer utilities: the on-screen log, folder operations, paths, the tablet test, the singleton
// base, the reachability probe and the music-volume bridge.
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/device/Device.h"
#include "engine/device/MusicVolume.h"
#include "game/core/ManagementTool.h"
#include "game/core/dev/DebugLog.h"
#include "game/core/dev/IOUtil.h"
#include "game/core/dev/NetworkDetectionTools.h"
#include "game/core/dev/SceneSingleton.h"
#include "game/core/dev/VoiceVolumnWrapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace orvo::testing {
namespace {

namespace fs = std::filesystem;

// A component with no behaviour of its own, so the singleton tests below exercise the
// SceneSingleton base and nothing else.
class Probe : public engine::Cloneable<Probe, SceneSingleton<Probe>> {
public:
    // Ends up in the name of the object Instance() makes: the singleton test expects
    // "(singleton)Probe".
    static constexpr const char* kTypeName = "Probe";
};

class DevUtilitiesTest : public ::testing::Test {
protected:
    // The device, the music volume and the Probe singleton are process-wide, so each test resets
    // them first instead of relying on how the previous test ended.
    DevUtilitiesTest() {
        engine::Device::Instance().Reset();
        engine::MusicVolume::Instance().Reset();
        // Once a Probe has been destroyed, Instance() gives null; without this reset a later test
        // could start in that state.
        Probe::ResetSingleton();
        // The process id keeps parallel runs apart, and the test name keeps tests of one process
        // apart.
        folder = fs::temp_directory_path() / ("orvo-dev-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run may have left files under the same name. remove_all accepts a path that
        // does not exist.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    // The body runs before the members are destroyed, so the runtime still exists while the shared
    // state is cleared here.
    ~DevUtilitiesTest() override {
        fs::remove_all(folder);
        engine::Device::Instance().Reset();
        engine::MusicVolume::Instance().Reset();
        DebugLog::Clear();
    }

    // An ofstream does not create folders, so the parents are made first; this lets a test write
    // "from/sub/c.txt" in one call.
    static void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // A file that cannot be opened reads as an empty string, so a copy that did not happen shows
    // up as a text mismatch, not as an exception.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    engine::Runtime runtime;
    fs::path folder;
};

TEST_F(DevUtilitiesTest, TheFirstLogLineMakesTheOneLogObjectLaterLinesOnlyAppend) {
    DebugLog::Log("one");
    DebugLog::Log("two");
    runtime.Tick(0.05f);
    EXPECT_EQ(engine::Object::FindAllOfType<DebugLog>().size(), 1u);
    ASSERT_NE(engine::Object::Find("DebugLog"), nullptr);
    // Each line is appended with a line break in front of it, so the text starts with "\n" even
    // for the first one.
    EXPECT_EQ(DebugLog::logMessage, "\none\ntwo");
    // Integer division: 1920 / 13 gives 147.
    EXPECT_EQ(DebugLog::buttonHeight, 1920 / 13);
}

TEST_F(DevUtilitiesTest, CopyingFillsInOnlyMissingFilesAndNeverMetaFilesDepthFirst) {
    Write(folder / "from/a.txt", "new a");
    Write(folder / "from/b.txt", "new b");
    Write(folder / "from/b.txt.meta", "meta");
    Write(folder / "from/sub/c.txt", "new c");
    Write(folder / "from/sub/c.meta", "meta");
    Write(folder / "to/a.txt", "old a");

    // The target already holds a.txt but has no sub folder, so one call covers a kept file, a
    // filled-in file and a folder that must be created on the way.
    IOUtil::CopyDirectory((folder / "from").string(), (folder / "to").string());
    EXPECT_EQ(Read(folder / "to/a.txt"), "old a") << "a file the target has is kept";
    EXPECT_EQ(Read(folder / "to/b.txt"), "new b");
    EXPECT_EQ(Read(folder / "to/sub/c.txt"), "new c");
    EXPECT_FALSE(fs::exists(folder / "to/b.txt.meta"));
    EXPECT_FALSE(fs::exists(folder / "to/sub/c.meta"));

    // The listing does not descend: sub/c.txt also ends in .txt but is not expected in the result.
    std::vector<std::string> texts = IOUtil::GetFolderAllFilePath((folder / "to").string(), ".txt");
    // Directory iteration has no specified order, so the paths are sorted before they are
    // compared.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{(folder / "to/a.txt").string(), (folder / "to/b.txt").string()}));

    IOUtil::DeleteDirectory((folder / "to").string());
    EXPECT_FALSE(fs::exists(folder / "to"));
}

TEST_F(DevUtilitiesTest, CopyingFromAMissingFolderLogsAndStops) {
    engine::LogCapture log;
    // The failure is reported through the log alone; an exception from the missing source would
    // fail this test.
    IOUtil::CopyDirectory((folder / "missing").string(), (folder / "to").string());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 1u);
}

TEST_F(DevUtilitiesTest, OpeningAMissingFolderLogsAndCreatesItOnlyWhenAsked) {
    engine::LogCapture log;
    const std::string missing = (folder / "new").string();
    // With false the call reports the missing folder and returns false, leaving the disk
    // untouched.
    EXPECT_FALSE(IOUtil::OpenDirectory(missing, false));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "路径不存在...\n" + missing), 1u);
    EXPECT_FALSE(fs::exists(missing));
    // The same path again, now with permission to create it: the folder is made, opened, and the
    // call returns true.
    EXPECT_TRUE(IOUtil::OpenDirectory(missing, true));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "路径不存在,尝试创建...\n" + missing), 1u);
    EXPECT_TRUE(fs::is_directory(missing));
    // An assertion that stops the test, because back() on an empty list is undefined.
    ASSERT_FALSE(engine::Device::Instance().OpenedUrls().empty());
    EXPECT_EQ(engine::Device::Instance().OpenedUrls().back(), "file://" + missing);

    ManagementTool::OpenDirectory((folder / "absent").string());  // silently ignored
    // The count is still one, so neither the refused call at the top nor this one opened anything.
    EXPECT_EQ(engine::Device::Instance().OpenedUrls().size(), 1u);
}

TEST_F(DevUtilitiesTest, PathsAreStandardisedAndCutAtTheProjectFolder) {
    // Spaces and tabs are trimmed at both ends and backslashes become forward slashes.
    EXPECT_EQ(IOUtil::GetStandardPath("  C:\\Game\\Assets\\Art\\x.png \t"), "C:/Game/Assets/Art/x.png");
    EXPECT_EQ(IOUtil::GetStandardPath(""), "");
    // The part before "Assets" is dropped, while "Assets" itself stays at the front of the result.
    EXPECT_EQ(IOUtil::GetProjectPath("/home/dev/game/Assets/Art/x.png"), "Assets/Art/x.png");
    EXPECT_EQ(IOUtil::GetProjectPath(""), "");
}

TEST_F(DevUtilitiesTest, ATabletHasADiagonalOfSevenInchesOrMore) {
    struct Case {
        int width, height;
        float dpi;
        bool pad;
    };
    // The diagonal in pixels divided by the dpi: 1080x1920 is about 2203 pixels, or 5.0 inches at
    // 440; 1600x2560 gives 10.1 inches at 300; 1200x1920 gives 7.08 at 320, just over the limit.
    const Case cases[] = {{1080, 1920, 440.0f, false}, {1600, 2560, 300.0f, true}, {1200, 1920, 320.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Device::Instance().SetScreenSize(c.width, c.height);
        engine::Device::Instance().SetScreenDpi(c.dpi);
        // A new capture for each case, so the count of one cannot include the line logged by the
        // case before.
        engine::LogCapture log;
        EXPECT_EQ(ManagementTool::IsPad(), c.pad);
        // The two answers are logged at different levels, the tablet as an error and the phone as
        // information.
        if (c.pad) {
            EXPECT_EQ(log.Count(engine::LogLevel::Error, "这是一台安卓平板"), 1u);
        } else {
            EXPECT_EQ(log.Count(engine::LogLevel::Info, "这是一台安卓手机"), 1u);
        }
    }
}

TEST_F(DevUtilitiesTest, TheSingletonIsFoundOrMadeOnceAndIsNoneAfterItWasDestroyed) {
    Probe* made = Probe::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->object().name(), "(singleton)Probe");
    EXPECT_EQ(Probe::Instance(), made);

    engine::Object::Destroy(made->object());
    // The test lets a tick pass after Destroy before it looks at the singleton again.
    runtime.Tick(0.05f);
    EXPECT_EQ(Probe::Instance(), nullptr) << "quitting: none until one is made again";

    engine::Object& placed = engine::Object::Create("Placed");
    // Adding the component by hand ends the "none" state: Instance() then gives this one instead
    // of making another.
    Probe& own = placed.AddComponent<Probe>();
    EXPECT_EQ(Probe::Instance(), &own);
}

TEST_F(DevUtilitiesTest, TwoSingletonsInTheSceneAreAnErrorAndTheFirstIsGiven) {
    engine::Object& first = engine::Object::Create("First");
    Probe& a = first.AddComponent<Probe>();
    engine::Object::Create("Second").AddComponent<Probe>();
    // The capture starts after both components exist, so the counted error comes from the
    // Instance() call and not from adding the second one.
    engine::LogCapture log;
    EXPECT_EQ(Probe::Instance(), &a);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "不应该存在多个单例！"), 1u);
}

TEST_F(DevUtilitiesTest, TheReachabilityProbeFollowsTheDevice) {
    // Relies on the reset device being reachable. Each call returns the answer and also stores it
    // in CurrentNetworkStatus, so both are checked.
    EXPECT_TRUE(NetworkDetectionTools::NetworkDetection());
    EXPECT_EQ(NetworkDetectionTools::CurrentNetworkStatus, NetworkState::Connect);
    engine::Device::Instance().SetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(NetworkDetectionTools::NetworkDetection());
    EXPECT_EQ(NetworkDetectionTools::CurrentNetworkStatus, NetworkState::Not);
}

TEST_F(DevUtilitiesTest, TheVolumeBridgeReportsChangesUntilItIsDestroyed) {
    auto* wrapper = AndroidWrapper::VoiceVolumnWrapper::Instance();
    ASSERT_NE(wrapper, nullptr);
    std::vector<int> heard;
    // The callback refers to a local vector, so the wrapper must not report anything after this
    // test has ended.
    wrapper->Init([&heard](int value) { heard.push_back(value); });
    wrapper->SetMusicVoiceVolumn(12);
    wrapper->SetMusicVoiceVolumn(99);  // clamped to the maximum
    // The listener hears the clamped value, 15, and not the requested 99.
    EXPECT_EQ(heard, (std::vector<int>{12, 15}));
    EXPECT_EQ(wrapper->GetMusicVoiceCurrentValue(), 15);
    EXPECT_EQ(wrapper->GetMusicVoiceMin(), 0);

    engine::Object::Destroy(wrapper->object());
    runtime.Tick(0.05f);
    // The listener must go with the wrapper, or the process-wide music volume would keep calling
    // into a destroyed object.
    EXPECT_FALSE(engine::MusicVolume::Instance().HasListener());
}

}  // namespace
}  // namespace orvo::testing
