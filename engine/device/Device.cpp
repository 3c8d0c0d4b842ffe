/*
 * Holds one process-wide description of the device, filled from the machine where it can be
 * (memory, language, heap use) and from fixed defaults elsewhere. The constructor runs Reset, so
 * first use and a later reset give the same starting state. Key presses are tied to the frame
 * counter of the current Runtime, and opened links are kept in a list with a mark for those
 * already handed over.
 */
#include "engine/device/Device.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <malloc.h>
#include <sstream>

namespace engine {

Device& Device::Instance() {
    static Device device;
    return device;
}

Device::Device() { Reset(); }

void Device::Reset() {
    type_ = DeviceType::Desktop;
    systemMemoryMb_ = ReadSystemMemorySize();
    allocatedOverride_.reset();
    language_ = LanguageFromEnvironment();
    reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    screenWidth_ = 1080;
    screenHeight_ = 1920;
    screenDpi_ = 440.0f;
    qualityLevel_ = 0;
    qualityChanges_.clear();
    neverSleep_ = false;
    openedUrls_.clear();
    // Goes back to zero together with the list: it is an offset into openedUrls_ and must not
    // exceed its size.
    urlsTaken_ = 0;
    for (std::uint64_t& frame : keyDownFrame_) frame = 0;
    for (bool& held : keyHeld_) held = false;
}

void Device::PressKey(KeyCode key) {
    const std::uint64_t frame = Runtime::Exists() ? Runtime::Current().time().frameCount() : 0;
    // A press during frame 41 is stored as 42, so it reads as down throughout frame 42 and lapses
    // by itself when the counter moves on. The added one also keeps a stored press distinct from
    // 0, which means none.
    keyDownFrame_[static_cast<int>(key)] = frame + 1;
}

bool Device::GetKeyDown(KeyCode key) const {
    const std::uint64_t frame = keyDownFrame_[static_cast<int>(key)];
    return frame != 0 && Runtime::Exists() && Runtime::Current().time().frameCount() == frame;
}

std::optional<int> Device::ParseMemTotalMb(std::string_view meminfo) {
    constexpr std::string_view kKey = "MemTotal:";
    while (!meminfo.empty()) {
        std::size_t newline = meminfo.find('\n');
        std::string_view line = meminfo.substr(0, newline);
        meminfo = newline == std::string_view::npos ? std::string_view() : meminfo.substr(newline + 1);
        if (line.substr(0, kKey.size()) != kKey) continue;

        // "MemTotal:       16318500 kB"
        std::string_view rest = line.substr(kKey.size());
        // When only blanks follow the key, the search gives npos; the min turns that into the
        // whole length, and the empty rest then fails to parse.
        rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
        long long kilobytes = 0;
        auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), kilobytes);
        std::string_view unit = rest.substr(static_cast<std::size_t>(end - rest.data()));
        if (ec != std::errc() || kilobytes < 0 || unit.find("kB") == std::string_view::npos) return std::nullopt;
        // Rounds down: 16318500 kB gives 15936 MB.
        long long megabytes = kilobytes / 1024;
        if (megabytes > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(megabytes);
    }
    return std::nullopt;
}

int Device::ReadSystemMemorySize(const std::filesystem::path& meminfo) {
    std::ifstream in(meminfo);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    std::optional<int> megabytes = ParseMemTotalMb(text.str());
    if (!megabytes) {
        Log::Warning("device: cannot read the memory size from " + meminfo.string() + "; taking 0 MB");
        return 0;
    }
    return *megabytes;
}

std::size_t Device::AllocatedMemoryBytes() const {
    if (allocatedOverride_) return *allocatedOverride_;
    struct mallinfo2 info = mallinfo2();
    // The allocator counts blocks it maps directly from the system apart from those in its arenas,
    // so both figures are added.
    return info.uordblks + info.hblkhd;
}

void Device::SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

void Device::SetQualityLevel(int level, bool applyExpensiveChanges) {
    qualityLevel_ = level;
    qualityChanges_.push_back({level, applyExpensiveChanges});
}

void Device::OpenUrl(std::string_view url) { openedUrls_.emplace_back(url); }

std::vector<std::string> Device::TakeOpenedUrls() {
    // Copies only the links past the mark; the full list stays available through OpenedUrls.
    std::vector<std::string> fresh(openedUrls_.begin() + static_cast<std::ptrdiff_t>(urlsTaken_), openedUrls_.end());
    urlsTaken_ = openedUrls_.size();
    return fresh;
}

}  // namespace engine
