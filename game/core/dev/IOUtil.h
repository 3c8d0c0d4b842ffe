#pragma once
// IOUtil: folder operations for developer tools (no flow of the game calls them). Paths are text; errors
// are logged, never thrown.
//   CreateDirectory       makes the folder when it is missing.
//   OpenDirectory         "opens" an existing folder in the file browser (here: hands the folder to
//                         Device::OpenUrl as a file:// link, which the terminal shows) -> true; a missing
//                         one is logged and, with isCreate, made and opened.
//   CopyDirectory         copies, depth first, every file the target lacks by name, never a ".meta" file.
//   DeleteDirectory       removes the folder with everything in it.
//   GetFolderAllFilePath  the entries directly inside a folder whose extension (with its dot) matches.
//   GetProjectPath        the part of a path from its first "Assets" on.
//   GetStandardPath       trimmed of surrounding blanks, back-slashes turned into slashes.
#include <string>
#include <vector>

namespace orvo {

class IOUtil {
public:
    static void CreateDirectory(const std::string& path);
    static bool OpenDirectory(const std::string& path, bool isCreate);
    static void CopyDirectory(const std::string& sourceDirPath, const std::string& SaveDirPath);
    static void DeleteDirectory(const std::string& path);
    static std::vector<std::string> GetFolderAllFilePath(const std::string& path, const std::string& extension);
    static std::string GetProjectPath(const std::string& path);
    static std::string GetStandardPath(const std::string& path);
};

}  // namespace orvo
