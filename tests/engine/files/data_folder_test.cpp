#include "engine/files/DataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("orvo-files-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST(PlainFileName, AcceptsOnlyNamesThatStayInTheirFolder) {
    const std::pair<const char*, bool> cases[] = {
        {"banner.png", true}, {"a b.png", true}, {".hidden", true}, {"", false}, {".", false}, {"..", false},
        {"...", false}, {"../x.png", false}, {"a/b", false}, {"/etc/passwd", false}, {"a\\b", false},
    };
    for (const auto& [name, plain] : cases) EXPECT_EQ(engine::IsPlainFileName(name), plain) << name;
    EXPECT_FALSE(engine::IsPlainFileName(std::string("a\0b", 3)));
    EXPECT_FALSE(engine::IsPlainFileName(std::string(256, 'a')));
}

TEST_F(DataFolderTest, AtomicWriteReplacesWholeAndLeavesNoTemporaryFile) {
    const auto target = dir_ / "sub" / "file.bin";
    ASSERT_TRUE(engine::WriteFileAtomic(target, "first"));
    ASSERT_TRUE(engine::WriteFileAtomic(target, "second, longer"));
    EXPECT_EQ(engine::ReadFile(target, 100).value_or(""), "second, longer");
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_ / "sub")) {
        ++entries;
        EXPECT_EQ(entry.path().filename(), "file.bin");
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(DataFolderTest, AFailedWriteKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
    const auto target = dir_ / "file.bin";
    ASSERT_TRUE(engine::WriteFileAtomic(target, "kept"));
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    std::string error;
    EXPECT_FALSE(engine::WriteFileAtomic(target, "lost", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(engine::ReadFile(target, 100).value_or(""), "kept");
}

TEST_F(DataFolderTest, ReadRefusesMissingAndOversizedFiles) {
    std::string error;
    EXPECT_FALSE(engine::ReadFile(dir_ / "none", 10, &error));
    EXPECT_NE(error.find("not a file"), std::string::npos);
    std::ofstream(dir_ / "big") << std::string(11, 'x');
    EXPECT_FALSE(engine::ReadFile(dir_ / "big", 10, &error));
    EXPECT_NE(error.find("more than the 10"), std::string::npos);
    EXPECT_EQ(engine::ReadFile(dir_ / "big", 11).value_or("").size(), 11u);
}

}  // namespace
