/*
 * Keeps one process-wide folder path and does whole-file reads and writes that report failure by
 * return value. A write goes to a temporary file, which is synced and closed before it is renamed
 * over the target, so a failure before the rename leaves the target as it was. A read checks the
 * file's type and size before it allocates the buffer, then demands exactly the number of bytes
 * measured.
 */
#include "engine/files/DataFolder.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

// A function-local static is built on first call, so code running during static initialisation can
// use it too.
std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

void SetError(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
}

// Writes everything, retrying on short writes and interruptions.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than asked: if 4096 of 10000 go out, the next pass starts
        // with the remaining 5904.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::filesystem::path DataFolder::PersistentDataPath() {
    if (Folder().empty()) return std::filesystem::path("data");
    return Folder();
}

void DataFolder::SetPersistentDataPath(std::filesystem::path folder) { Folder() = std::move(folder); }

void DataFolder::Reset() { Folder().clear(); }

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > 255) return false;
    if (name.find_first_not_of('.') == std::string_view::npos) return false;  // ".", "..", "..."
    for (const char c : name) {
        if (c == '/' || c == '\\' || c == '\0') return false;
    }
    return true;
}

bool WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes, std::string* error) {
    std::error_code ec;
    const std::filesystem::path folder = target.parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            SetError(error, "cannot create " + folder.string() + ": " + ec.message());
            return false;
        }
    }
    // A name of our own beside the target: the rename then stays on one file system.
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = target;
    // The process id separates processes and the counter separates calls within one, so two
    // simultaneous writes to the same target don't share a temporary file.
    temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, "cannot write " + temp.string() + ": " + std::strerror(errno));
        return false;
    }
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved before close, which may overwrite errno; the message below uses this copy unless close
    // was the only step that failed.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        SetError(error, "cannot write " + temp.string() + ": " + std::strerror(written ? errno : writeErrno));
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        SetError(error, "cannot replace " + target.string() + ": " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    // The rename itself is durable once the folder's entry is on disk.
    if (!folder.empty()) {
        // A failure to open or sync the folder is ignored, since the new content is already in
        // place under the target's name.
        const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            ::fsync(dirFd);
            ::close(dirFd);
        }
    }
    return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        SetError(error, path.string() + " is not a file");
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        SetError(error, "cannot read " + path.string() + ": " + ec.message());
        return std::nullopt;
    }
    if (size > maxBytes) {
        SetError(error, path.string() + " holds " + std::to_string(size) + " bytes, more than the " +
                            std::to_string(maxBytes) + " allowed");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, "cannot open " + path.string());
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank after its size was taken gives a short read and fails; one that grew is
    // cut at the measured size. An empty file succeeds with an empty string.
    if (static_cast<std::size_t>(in.gcount()) != bytes.size()) {
        SetError(error, "cannot read all of " + path.string());
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
