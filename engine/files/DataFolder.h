#pragma once
// The app's persistent data folder and the files the game keeps in it.
//
// The front-end sets the folder once (its --data-dir); the game asks for PersistentDataPath() and builds
// its own sub-folders under it (the cross-promotion cache: "<data>/URLAssets"). The helpers below are
// what every cache needs:
//   IsPlainFileName   a name that cannot leave the folder it is joined to (no separator, no "..")
//   WriteFileAtomic   a write a crash cannot leave half-done: a temporary name in the same folder,
//                     flushed to disk, then renamed over the target (rename is atomic on one file system)
//   ReadFile          the whole file, refused beyond a size cap
// All of them report failure with a message instead of throwing. Main thread only for the folder.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
public:
    // The persistent data folder ("" until set: then the working folder's "data" sub-folder).
    static std::filesystem::path PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path folder);
    static void Reset();
};

// True for a single file name: not empty, not "." or "..", no '/', '\\' or NUL, not starting with '.'
// followed only by dots, at most 255 bytes.
bool IsPlainFileName(std::string_view name);

// Writes `bytes` to `target`, creating its parent folders. Either the whole new content is there
// afterwards or the old file (if any) is untouched. On failure returns false and fills `error`.
bool WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes, std::string* error = nullptr);

// The file's content, or none (with `error`) when it is missing, unreadable or larger than `maxBytes`.
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes,
                                    std::string* error = nullptr);

}  // namespace engine
