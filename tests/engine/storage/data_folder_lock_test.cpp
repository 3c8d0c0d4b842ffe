/*
 * Checks that a data folder has one holder at a time, that the lock ends with its owner or its
 * process, and that an unusable folder gives a readable error. RefusalOf turns an attempt into
 * text, so that the tests can probe a folder repeatedly: empty means the lock was obtained and
 * given back at once. Each test works in its own temporary folder.
 */
#include "engine/storage/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::DataFolderLock;
using engine::StorageError;

class DataFolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "orvo-lock-XXXXXX").string();
        // mkdtemp writes the generated name over the X's in pattern, so dir_ is taken from it
        // afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string RefusalOf(const fs::path& folder) {
        try {
            DataFolderLock::Acquire(folder);
        } catch (const StorageError& e) {
            return e.what();
        }
        return "";
    }

    fs::path dir_;
};

TEST_F(DataFolderLockTest, ASecondHolderIsRefusedNamingTheFolderUntilTheFirstLetsGo) {
    const fs::path folder = dir_ / "new" / "data";
    auto first = DataFolderLock::Acquire(folder);
    EXPECT_TRUE(fs::is_directory(folder));
    const std::string refusal = RefusalOf(folder);
    EXPECT_NE(refusal.find(folder.string()), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("another copy of the game uses it"), std::string::npos) << refusal;
    EXPECT_EQ(RefusalOf(dir_ / "elsewhere"), "") << "another folder is free";
    first.reset();
    EXPECT_EQ(RefusalOf(folder), "");
}

// The lock goes with its process, however the process ends.
TEST_F(DataFolderLockTest, AKilledHolderFreesTheFolder) {
    const fs::path folder = dir_ / "data";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Ties the child to the parent, so a test that aborts leaves no process waiting with the
        // lock.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        close(ready[0]);
        try {
            auto lock = DataFolderLock::Acquire(folder);
            (void)!write(ready[1], "k", 1);
            pause();
        } catch (...) {
        }
        _exit(1);
    }
    // With its own write end closed, the parent's read returns 0 if the child dies before it has
    // the lock, instead of blocking.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    EXPECT_NE(RefusalOf(folder).find("another copy"), std::string::npos);
    kill(pid, SIGKILL);
    int status = 0;
    // The next probe has to wait until the child is reaped, because kill can return before the
    // process is really gone.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_EQ(RefusalOf(folder), "");
}

TEST_F(DataFolderLockTest, AFolderThatCannotBeWrittenGivesAClearError) {
    std::ofstream(dir_ / "plain") << "a file where the folder should be";
    // A folder in the place of the lock file makes the lock impossible to open for writing,
    // although the data folder itself exists.
    fs::create_directories(dir_ / "lock-is-a-folder" / DataFolderLock::kFileName);
    for (const fs::path& folder : {dir_ / "plain", dir_ / "plain" / "deeper", dir_ / "lock-is-a-folder"}) {
        SCOPED_TRACE(folder.string());
        const std::string refusal = RefusalOf(folder);
        EXPECT_NE(refusal.find(folder.string()), std::string::npos) << refusal;
        EXPECT_NE(refusal.find("cannot be written"), std::string::npos) << refusal;
    }
}

}  // namespace
