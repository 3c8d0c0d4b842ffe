/*
 * Ties an flock on a file in the data folder to the lifetime of an object. Acquire makes the
 * folder, opens the file and locks it, throwing StorageError at the first step that fails; the
 * destructor closes the descriptor.
 */
#include "engine/storage/DataFolderLock.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace engine {
namespace {

[[noreturn]] void ThrowUnwritable(const std::filesystem::path& folder, std::string_view detail) {
    throw StorageError(fmt::format("the data folder '{}' cannot be written ({}); make it writable, or "
                                   "start the game with another data folder",
                                   folder.string(), detail));
}

}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) ThrowUnwritable(folder, "it cannot be made: " + ec.message());
    if (!std::filesystem::is_directory(folder, ec)) ThrowUnwritable(folder, "it is not a folder");

    const std::filesystem::path file = folder / kFileName;
    // O_CLOEXEC keeps the descriptor out of programs started by exec, which would otherwise share
    // the lock and hold it after this object is gone. O_NOFOLLOW makes the open fail when the lock
    // file's name is a symbolic link.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) ThrowUnwritable(folder, fmt::format("its lock file {} cannot be made: {}", kFileName, std::strerror(errno)));
    int rc = 0;
    do {
        // With LOCK_NB a lock held elsewhere fails at once with EWOULDBLOCK, which ends the loop;
        // a call interrupted by a signal is repeated.
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved first because close may overwrite errno, and the choice of message below depends
        // on it.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            throw StorageError(fmt::format("the data folder '{}' is in use: another copy of the game uses it. Only "
                                           "one copy may play on a data folder: close the other one, or start "
                                           "this one with another data folder",
                                           folder.string()));
        }
        ThrowUnwritable(folder, fmt::format("its lock file {} cannot be locked: {}", kFileName, std::strerror(error)));
    }
    return std::make_unique<DataFolderLock>(Token{}, fd, folder);
}

DataFolderLock::DataFolderLock(Token, int fd, std::filesystem::path folder) : fd_(fd), folder_(std::move(folder)) {}

DataFolderLock::~DataFolderLock() {
    // Closing the only descriptor of the lock file drops the lock.
    ::close(fd_);
}

}  // namespace engine
