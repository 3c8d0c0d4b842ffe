#pragma once
// Small helpers: whether a touch is over the UI, the first number in a text, and the developer tools'
// folder operations and tablet test.
// Main thread only.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvo {

class ManagementTool {
public:
    // False when there is no touch; otherwise whether the UI event system reports the finger of the
    // first touch over a UI element. The closet stage ignores drags that start on the UI with it.
    static bool IsPointerOverUI();

    // The first run of decimal digits in `input`, as a 32-bit integer: "Ep12_3" -> 12. No digits: logs
    // "No numbers found in the input string." and gives 0; a run too large for an int: logs "Failed to
    // convert extracted string to int." and gives 0.
    static int ExtractNumber(std::string_view input);

    // ---- developer tools (no flow of the game calls these) -------------------------------------------
    enum class FilePath : int { customPath = 0, dataPath = 1, persistentDataPath = 2, streamingAssetsPath = 3 };
    // The app's data folder (saved games, log), set by the front-end; the content folder is both the
    // data path and the read-only streaming-assets path here.
    static inline std::filesystem::path persistentDataPath;
    // Opens `path` (customPath) or the named folder in the file browser (IOUtil::OpenDirectory).
    static void OpenDirectory(FilePath filePath, const std::string& path = "");
    // Opens only a non-empty path that exists; anything else is ignored without a word.
    static void OpenDirectory(const std::string& path);
    static void CopyDirectory(const std::string& sourceDirPath, const std::string& SaveDirPath);
    static void DeleteDirectory(const std::string& path);
    static std::vector<std::string> GetFolderAllFilePath(const std::string& path, const std::string& extension);
    // A screen diagonal of 7 inches or more (pixels over dots per inch) is a tablet: logs the error
    // "这是一台安卓平板" and gives true; below, logs "这是一台安卓手机" and gives false.
    static bool IsPad();

    // ---- seams to the input and UI event system (each consulted only when set) ----------------------
    // The finger id of the first current touch; nothing when the screen is not touched.
    static inline std::function<std::optional<int>()> firstTouchFinger;
    // Whether that finger is over a UI element.
    static inline std::function<bool(int fingerId)> isFingerOverUI;
    // Points both seams at the UI event system of the running game (the game manager calls it).
    static void ConnectEventSystem();
};

}  // namespace orvo
