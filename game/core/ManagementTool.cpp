/*
 * Loose helpers for touch, text, folders and screen size. The touch test goes through two
 * replaceable functions that ConnectEventSystem fills, and the folder calls are passed on to
 * IOUtil.
 */
#include "game/core/ManagementTool.h"

#include "engine/ui/EventSystem.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "game/core/dev/IOUtil.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <system_error>

namespace orvo {

namespace {
// A plain range test also copes with the bytes of non-ASCII text, which can be negative as char
// and are not valid input for std::isdigit.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// False while no finger is down, and also until the two functions are set.
bool ManagementTool::IsPointerOverUI() {
    if (!firstTouchFinger) return false;
    const std::optional<int> finger = firstTouchFinger();
    if (!finger) return false;
    return isFingerOverUI && isFingerOverUI(*finger);
}

int ManagementTool::ExtractNumber(std::string_view input) {
    const auto first = std::find_if(input.begin(), input.end(), IsDigit);
    if (first == input.end()) {
        engine::Log::Error("No numbers found in the input string.");
        return 0;
    }
    // Just the first run of digits counts, and a sign is ignored: "ep12_v3" gives 12 and "-5"
    // gives 5.
    const auto last = std::find_if_not(first, input.end(), IsDigit);
    int value = 0;
    const char* begin = input.data() + (first - input.begin());
    const char* end = input.data() + (last - input.begin());
    // A run too large for int, such as "99999999999", fails here and gives 0, so callers cannot
    // tell a failure from a real 0 by the result.
    if (std::from_chars(begin, end, value).ec != std::errc{}) {
        engine::Log::Error("Failed to convert extracted string to int.");
        return 0;
    }
    return value;
}

void ManagementTool::ConnectEventSystem() {
    firstTouchFinger = [] { return engine::EventSystem::Main().FirstPointerDown(); };
    isFingerOverUI = [](int fingerId) { return engine::EventSystem::Main().IsPointerOverUI(fingerId); };
}

}  // namespace orvo

namespace orvo {

void ManagementTool::OpenDirectory(FilePath filePath, const std::string& path) {
    switch (filePath) {
        case FilePath::customPath: OpenDirectory(path); break;
        // Both names lead to the same content folder.
        case FilePath::dataPath:
        case FilePath::streamingAssetsPath: OpenDirectory(engine::Resources::Root().string()); break;
        case FilePath::persistentDataPath: OpenDirectory(persistentDataPath.string()); break;
    }
}

void ManagementTool::OpenDirectory(const std::string& path) {
    std::error_code error;
    // The error_code form does not throw; a path that cannot be checked counts as missing and
    // nothing opens.
    if (path.empty() || !std::filesystem::exists(path, error)) return;
    IOUtil::OpenDirectory(path, false);
}

void ManagementTool::CopyDirectory(const std::string& sourceDirPath, const std::string& SaveDirPath) {
    IOUtil::CopyDirectory(sourceDirPath, SaveDirPath);
}

void ManagementTool::DeleteDirectory(const std::string& path) { IOUtil::DeleteDirectory(path); }

std::vector<std::string> ManagementTool::GetFolderAllFilePath(const std::string& path, const std::string& extension) {
    return IOUtil::GetFolderAllFilePath(path, extension);
}

bool ManagementTool::IsPad() {
    const engine::Device& device = engine::Device::Instance();
    const double width = device.ScreenWidth(), height = device.ScreenHeight();
    const double dpi = device.ScreenDpi();
    // Screen diagonal in inches: 1536 by 2048 pixels is 2560 across, and at 264 dpi that is about
    // 9.7, a tablet. An unknown dpi of 0 gives 0 inches and so counts as a phone.
    const double inches = dpi > 0.0 ? std::sqrt(width * width + height * height) / dpi : 0.0;
    if (inches >= 7.0) {
        engine::Log::Error("这是一台安卓平板");
        return true;
    }
    engine::Log::Info("这是一台安卓手机");
    return false;
}

}  // namespace orvo
