/*
 * Wraps std::filesystem for folder work and text paths. Most methods use the error_code overloads
 * and log what fails, while CopyDirectory catches the exceptions of the throwing ones.
 * OpenDirectory builds on CreateDirectory and the local Open helper; the last two methods only
 * edit strings and never touch the disk.
 */
#include "game/core/dev/IOUtil.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"

#include <filesystem>
#include <system_error>

namespace orvo {
namespace fs = std::filesystem;

namespace {

void Open(const fs::path& folder) {
    std::error_code error;
    const fs::path absolute = fs::absolute(folder, error);
    // A file link needs an absolute path; if resolving fails, the folder is passed on as given.
    engine::Device::Instance().OpenUrl("file://" + (error ? folder : absolute).string());
}

}  // namespace

void IOUtil::CreateDirectory(const std::string& path) {
    std::error_code error;
    // Missing parent folders are created as well.
    if (!fs::exists(path, error)) fs::create_directories(path, error);
    if (error) engine::Log::Error("IOUtil: cannot create " + path + ": " + error.message());
}

bool IOUtil::OpenDirectory(const std::string& path, bool isCreate) {
    std::error_code error;
    if (fs::is_directory(path, error)) {
        Open(path);
        return true;
    }
    if (!isCreate) {
        engine::Log::Info("路径不存在...\n" + path);
        return false;
    }
    CreateDirectory(path);
    Open(path);
    engine::Log::Info("路径不存在,尝试创建...\n" + path);
    return true;
}

void IOUtil::CopyDirectory(const std::string& sourceDirPath, const std::string& SaveDirPath) {
    // The first failure ends the copying of this folder, but each recursive call catches its own,
    // so a failed subfolder does not stop its siblings.
    try {
        fs::create_directories(SaveDirPath);
        std::vector<fs::path> folders;
        for (const fs::directory_entry& entry : fs::directory_iterator(sourceDirPath)) {
            if (entry.is_directory()) {
                // Subfolders wait until this folder's files are copied.
                folders.push_back(entry.path());
                continue;
            }
            if (entry.path().extension() == ".meta") continue;
            const fs::path target = fs::path(SaveDirPath) / entry.path().filename();
            // An existing target is never overwritten, even when its contents differ, so a
            // repeated copy only fills gaps.
            if (!fs::exists(target)) fs::copy_file(entry.path(), target);
        }
        for (const fs::path& folder : folders) {
            CopyDirectory(folder.string(), SaveDirPath + "/" + folder.filename().string());
        }
    } catch (const fs::filesystem_error& e) {
        engine::Log::Error(e.what());
    }
}

void IOUtil::DeleteDirectory(const std::string& path) {
    std::error_code error;
    if (!fs::is_directory(path, error)) return;
    fs::remove_all(path, error);
    if (error) engine::Log::Error("IOUtil: cannot delete " + path + ": " + error.message());
}

std::vector<std::string> IOUtil::GetFolderAllFilePath(const std::string& path, const std::string& extension) {
    std::vector<std::string> paths;
    std::error_code error;
    // Both the constructor and increment report through error instead of throwing. Entries found
    // before a failure are still returned, in no particular order.
    for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        // The comparison is case-sensitive and sees only the last extension: "a.tar.gz" matches
        // ".gz", not ".tar.gz".
        if (it->path().extension().string() == extension) paths.push_back(it->path().string());
    }
    if (error) engine::Log::Error("IOUtil: cannot list " + path + ": " + error.message());
    return paths;
}

std::string IOUtil::GetProjectPath(const std::string& path) {
    if (path.empty()) return {};
    // For example, "C:/work/Assets/ui/a.png" gives "Assets/ui/a.png".
    const std::size_t at = path.find("Assets");
    // The caller passes a path inside the project; any other path is given back whole.
    return at == std::string::npos ? path : path.substr(at);
}

std::string IOUtil::GetStandardPath(const std::string& path) {
    if (path.empty()) return {};
    const char* blanks = " \t\r\n\f\v";
    const std::size_t first = path.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    // The length counts both end characters: in "  a\b " the first is at 2 and the last at 4, so 4
    // - 2 + 1 = 3 characters remain.
    std::string standard = path.substr(first, path.find_last_not_of(blanks) - first + 1);
    for (char& c : standard) {
        if (c == '\\') c = '/';
    }
    return standard;
}

}  // namespace orvo
