/*
 * Checks the device facade: memory size parsing, settings the game makes, opened links and key
 * presses. The parser and the file reader are static and are tested with plain text and a scratch
 * file. The rest goes through the one shared Device instance, where values can be injected and
 * Reset must bring back the defaults. Key presses also need a Runtime, since its Tick is what
 * moves a press into a frame.
 */
#include "engine/device/Device.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Device::Instance().Reset(); }
    void TearDown() override { engine::Device::Instance().Reset(); }
    engine::Device& device = engine::Device::Instance();
};

TEST(DeviceMemory, ParsesMemTotal) {
    // Kilobytes are divided by 1024 and the rest is dropped: 16318500 / 1024 is 15936.04, giving
    // 15936. In the same way 4194303 kB, one short of 4096 MB, gives 4095.
    EXPECT_EQ(engine::Device::ParseMemTotalMb("MemTotal:       16318500 kB\nMemFree: 1 kB\n"), 15936);
    EXPECT_EQ(engine::Device::ParseMemTotalMb("MemFree: 1 kB\nMemTotal: 4194304 kB\n"), 4096);
    EXPECT_EQ(engine::Device::ParseMemTotalMb("MemTotal: 4194303 kB"), 4095);
    EXPECT_EQ(engine::Device::ParseMemTotalMb(""), std::nullopt);
    EXPECT_EQ(engine::Device::ParseMemTotalMb("MemTotal: lots kB\n"), std::nullopt);
    EXPECT_EQ(engine::Device::ParseMemTotalMb("MemTotal: 123\nMemFree: 1 kB\n"), std::nullopt);  // no unit
    // The label has to match from the start of the line. A longer name that merely ends in
    // MemTotal is passed over, and the search goes on to the lines after it.
    EXPECT_EQ(engine::Device::ParseMemTotalMb("HugeMemTotal: 5 kB\n"), std::nullopt);
    EXPECT_EQ(engine::Device::ParseMemTotalMb("HugeMemTotal: 5 kB\nMemTotal: 2048 kB\n"), 2);
    // A number too large for the integer type gives no value instead of a wrapped or clamped one.
    EXPECT_EQ(engine::Device::ParseMemTotalMb("MemTotal: 99999999999999999999999 kB\n"), std::nullopt);
}

TEST(DeviceMemory, UnreadableFileGivesZeroWithWarning) {
    // The capture has to exist before the read, or the warning would be logged with nobody
    // listening.
    engine::LogCapture capture;
    auto missing = std::filesystem::path(ORVO_TEST_BINARY_DIR) / "no-such-dir" / "meminfo";
    EXPECT_EQ(engine::Device::ReadSystemMemorySize(missing), 0);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "memory size"));
}

TEST(DeviceMemory, ReadsAFile) {
    auto file = std::filesystem::path(ORVO_TEST_BINARY_DIR) / "device_test_meminfo";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file. With a named stream the read below could find it still empty.
    std::ofstream(file) << "MemTotal:        8388608 kB\n";
    EXPECT_EQ(engine::Device::ReadSystemMemorySize(file), 8192);
    std::filesystem::remove(file);
}

TEST_F(DeviceTest, StartsAsAnOnlineDesktop) {
    EXPECT_EQ(device.Type(), engine::DeviceType::Desktop);
    EXPECT_EQ(device.Reachability(), engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(device.ScreenWidth(), 1080);
    EXPECT_EQ(device.ScreenHeight(), 1920);
    EXPECT_FALSE(device.NeverSleep());
    EXPECT_TRUE(device.QualityChanges().empty());
}

TEST_F(DeviceTest, RecordsWhatTheGameSetsAndResetForgetsIt) {
    // Both calls are kept in order with their own flag, while the current level is that of the
    // last call, 1.
    device.SetQualityLevel(2, true);
    device.SetQualityLevel(1, false);
    device.SetNeverSleep(true);
    device.SetReachability(engine::NetworkReachability::NotReachable);
    device.SetSystemMemorySize(4095);
    device.SetLanguage(engine::SystemLanguage::Thai);
    ASSERT_EQ(device.QualityChanges().size(), 2u);
    EXPECT_EQ(device.QualityLevel(), 1);
    EXPECT_TRUE(device.QualityChanges()[0].applyExpensiveChanges);
    EXPECT_FALSE(device.QualityChanges()[1].applyExpensiveChanges);

    device.Reset();
    EXPECT_EQ(device.QualityLevel(), 0);
    EXPECT_TRUE(device.QualityChanges().empty());
    EXPECT_FALSE(device.NeverSleep());
    EXPECT_EQ(device.Reachability(), engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Reset drops the injected 4095 and goes back to the machine's own figure. That differs from
    // host to host, so the expectation is read afresh; the language below is compared with the
    // environment for the same reason.
    EXPECT_EQ(device.SystemMemorySize(), engine::Device::ReadSystemMemorySize());
    EXPECT_EQ(device.Language(), engine::LanguageFromEnvironment());
}

TEST_F(DeviceTest, OpenedLinksAreKeptAndHandedOverOnce) {
    device.OpenUrl("https://example.org/terms");
    device.OpenUrl("https://example.org/privacy");
    // Taking empties the queue of links not yet handed over but leaves the full record alone. So
    // the second take is empty, the third gives only the link opened since, and OpenedUrls ends
    // with 2 + 1 = 3.
    EXPECT_EQ(device.TakeOpenedUrls(), (std::vector<std::string>{"https://example.org/terms", "https://example.org/privacy"}));
    EXPECT_TRUE(device.TakeOpenedUrls().empty());
    device.OpenUrl("https://example.org/terms");
    EXPECT_EQ(device.TakeOpenedUrls(), (std::vector<std::string>{"https://example.org/terms"}));
    EXPECT_EQ(device.OpenedUrls().size(), 3u);
}

TEST_F(DeviceTest, AllocatedMemoryCanBeInjected) {
    device.SetAllocatedMemoryBytes(3 * 1048576u);
    EXPECT_EQ(device.AllocatedMemoryBytes(), 3u * 1048576u);
    // No value ends the injection and the real figure returns. It cannot be known here, so the
    // test asks only that it is not the injected 3145728 bytes.
    device.SetAllocatedMemoryBytes(std::nullopt);
    EXPECT_NE(device.AllocatedMemoryBytes(), 3u * 1048576u);
}

}  // namespace

// A key pressed between frames reads as down in every update of the next frame, and only then.
TEST(DeviceKeys, APressIsDownForTheWholeNextFrameOnly) {
    engine::Runtime runtime;
    engine::Device& device = engine::Device::Instance();
    // This test stands outside the fixture, so it clears the shared device itself.
    device.Reset();
    runtime.Tick(0.02f);
    EXPECT_FALSE(device.GetKeyDown(engine::KeyCode::Escape));
    device.PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(device.GetKeyDown(engine::KeyCode::Escape)) << "not before its frame";
    runtime.Tick(0.02f);
    EXPECT_TRUE(device.GetKeyDown(engine::KeyCode::Escape));
    EXPECT_FALSE(device.GetKeyDown(engine::KeyCode::Q)) << "keys are apart";
    runtime.Tick(0.02f);
    EXPECT_FALSE(device.GetKeyDown(engine::KeyCode::Escape)) << "one press, one frame";
    device.PressKey(engine::KeyCode::Q);
    // The press of Q is still waiting for its frame here. Reset must drop it, or the next Tick
    // would report it as down.
    device.Reset();
    runtime.Tick(0.02f);
    EXPECT_FALSE(device.GetKeyDown(engine::KeyCode::Q)) << "a reset forgets a press";
}
