#pragma once
// A small tmpfs mounted on a fresh folder for the life of the object, for the tests that need a disk
// that fills up or a folder that even root cannot write. Mounting needs root (and a system that lets
// it mount); `Mounted()` is false otherwise, with `Why()` saying why, for the test's skip message.
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace orvo::testing {

class ScratchMount {
public:
    // `size` as tmpfs takes it: "256k", "2m".
    explicit ScratchMount(const std::string& size) {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvo-mount-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            why_ = std::string("no scratch folder: ") + std::strerror(errno);
            return;
        }
        dir_ = pattern;
        if (geteuid() != 0) {
            why_ = "mounting a small file system needs root";
            return;
        }
        const std::string options = "size=" + size;
        if (mount("tmpfs", dir_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            why_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~ScratchMount() {
        if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }
    const std::filesystem::path& Dir() const { return dir_; }

    // Makes the file system read-only (or writable again); false when the system refuses.
    bool SetReadOnly(bool readOnly) {
        return mounted_ && mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr) == 0;
    }

private:
    std::filesystem::path dir_;
    std::string why_;
    bool mounted_ = false;
};

}  // namespace orvo::testing
