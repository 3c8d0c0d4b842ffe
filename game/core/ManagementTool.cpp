#include "game/core/ManagementTool.h"

#include "engine/ui/EventSystem.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace orvo {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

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
    const auto last = std::find_if_not(first, input.end(), IsDigit);
    int value = 0;
    const char* begin = input.data() + (first - input.begin());
    const char* end = input.data() + (last - input.begin());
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
