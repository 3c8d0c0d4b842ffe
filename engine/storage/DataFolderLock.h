#pragma once
// One running game per data folder.
//
// Two copies of the game on one folder would each save over the other's progress, so the game takes
// this lock before it opens anything in the folder: an exclusive flock on the file "orvo.lock" inside
// it, held while the object lives. The kernel drops the lock when the process ends however it ends (a
// kill included), so a crash never leaves the folder locked; the lock file itself stays, empty.
#include "engine/storage/PrefStore.h"

#include <filesystem>
#include <memory>

namespace engine {

class DataFolderLock {
    struct Token {};

public:
    static constexpr const char* kFileName = "orvo.lock";

    // Creates the folder when it is missing, then takes the lock without waiting. Throws StorageError
    // naming the folder: another process holds it ("another copy of the game uses it"), or the folder
    // cannot be made or written.
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder);
    DataFolderLock(Token, int fd, std::filesystem::path folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }

private:
    int fd_;
    std::filesystem::path folder_;
};

}  // namespace engine
