#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

TEST(LogCapture, KeepsTextsVerbatimWithLevels) {
    engine::LogCapture capture;
    engine::Log::Error("获取剧情场景名称集合失败，剧情名为:Nowhere");
    engine::Log::Info("当前的场景:Ep01 {not a format}");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "获取剧情场景名称集合失败，剧情名为:Nowhere"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "{not a format}"));
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, "当前的场景"));
    EXPECT_EQ(capture.Lines().size(), 2u);
}

namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LogFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvo-log-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        engine::Log::ResetSinks();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

}  // namespace

// A warning or an error is whole in the file as soon as it is logged (a kill right after loses
// nothing of it), and so is every line before it.
TEST_F(LogFile, WarningsAndErrorsReachTheFileAtOnce) {
    const auto file = dir_ / "orvo.log";
    engine::Log::ToFile(file.string());
    engine::Log::Info("PlayerData--> {\"starCount\":3}");
    engine::Log::Warning("preference store: folding the log into the database failed");
    std::string text = ReadFile(file);
    EXPECT_NE(text.find("[info] PlayerData--> {\"starCount\":3}\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[warning] preference store: folding the log into the database failed\n"), std::string::npos)
        << text;
    engine::Log::Error("DataManager: the game could not be saved");
    EXPECT_NE(ReadFile(file).find("[error] DataManager: the game could not be saved\n"), std::string::npos);
}

// The file rotates at its size limit and keeps a bounded number of files, the newest lines in the
// current one.
TEST_F(LogFile, RotatesAtItsLimitKeepingAFewFiles) {
    const auto file = dir_ / "orvo.log";
    constexpr std::size_t kLimit = 16 * 1024;
    engine::Log::ToFile(file.string(), kLimit, 3);
    const std::string record(500, 'r');
    for (int i = 0; i < 400; ++i) engine::Log::Info("PlayerData--> " + std::to_string(i) + record);
    engine::Log::Warning("the last line");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
        names.push_back(entry.path().filename().string());
        EXPECT_LE(entry.file_size(), kLimit) << entry.path();
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"orvo.1.log", "orvo.2.log", "orvo.log"}));
    EXPECT_NE(ReadFile(file).find("the last line"), std::string::npos);
    EXPECT_NE(ReadFile(dir_ / "orvo.1.log").find("PlayerData--> 3"), std::string::npos);
}

// A place where the file cannot be made is a clear error, not an escaping logging exception; the
// captures keep working.
TEST_F(LogFile, UnusablePlaceThrowsLogFileErrorNamingTheFile) {
    std::filesystem::create_directories(dir_ / "orvo.log");
    std::ofstream(dir_ / "plain") << "a file where a folder should be";
    for (const auto& file : {dir_ / "orvo.log", dir_ / "plain" / "orvo.log"}) {
        SCOPED_TRACE(file.string());
        try {
            engine::Log::ToFile(file.string());
            ADD_FAILURE() << "opened " << file;
        } catch (const engine::LogFileError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
    }
    engine::LogCapture capture;
    engine::Log::Error("still logged");
    EXPECT_TRUE(capture.Contains("still logged"));
}
