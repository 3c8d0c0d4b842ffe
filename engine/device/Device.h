#pragma once
// The device the game runs on: what it is, what it offers, and the few settings the game changes.
//
// Orvo runs on a Linux desktop, so the defaults describe one: a desktop device type, the machine's
// memory, the language of the environment, a local-area connection and a portrait 1080 x 1920 screen.
// Every value can be set, by the front-end (--offline, --language) and by tests; what the game sets
// (quality level, never-sleep, opened links) is recorded so the terminal and tests can read it back.
// Main thread only, like the game code that calls it.
#include "engine/device/SystemLanguage.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class DeviceType { Unknown, Handheld, Console, Desktop };

// Keys of the device's hardware keyboard that the game asks about. Escape is also the back key of a
// phone: a front-end delivers the back key as Escape. Alpha0..Alpha7 are the digit keys of the top row.
enum class KeyCode { Escape, Q, Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7 };
inline constexpr int kKeyCodeCount = 10;

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// One call of Device::SetQualityLevel.
struct QualityChange {
    int level = 0;
    bool applyExpensiveChanges = false;
};

class Device {
public:
    static Device& Instance();
    // Back to a fresh desktop: memory from /proc/meminfo, language from the environment, online, the
    // default screen, quality level 0, sleep allowed, nothing recorded.
    void Reset();

    // ---- What the device is -------------------------------------------------------------------------
    DeviceType Type() const { return type_; }
    void SetType(DeviceType type) { type_ = type; }

    // Physical memory in MB (0 when it cannot be read).
    int SystemMemorySize() const { return systemMemoryMb_; }
    void SetSystemMemorySize(int megabytes) { systemMemoryMb_ = megabytes; }
    // MemTotal of a /proc/meminfo text, in MB; nothing when the line is missing or malformed.
    static std::optional<int> ParseMemTotalMb(std::string_view meminfo);
    // The memory size read from a meminfo file; 0 (after logging a warning) when it cannot be read.
    static int ReadSystemMemorySize(const std::filesystem::path& meminfo = "/proc/meminfo");

    // Bytes the process has allocated on the heap now (the developer panel shows it); settable for tests.
    std::size_t AllocatedMemoryBytes() const;
    void SetAllocatedMemoryBytes(std::optional<std::size_t> bytes) { allocatedOverride_ = bytes; }

    // The language the device is set to (from the environment unless set).
    SystemLanguage Language() const { return language_; }
    void SetLanguage(SystemLanguage language) { language_ = language; }

    // ---- Network ------------------------------------------------------------------------------------
    // Polled by the game; the front-end's --offline sets NotReachable.
    NetworkReachability Reachability() const { return reachability_; }
    void SetReachability(NetworkReachability reachability) { reachability_ = reachability; }

    // ---- Screen -------------------------------------------------------------------------------------
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    float ScreenDpi() const { return screenDpi_; }
    void SetScreenSize(int width, int height);
    void SetScreenDpi(float dpi) { screenDpi_ = dpi; }

    // ---- Keys ---------------------------------------------------------------------------------------
    // A key went down (the front-end, between frames): GetKeyDown answers true during the whole next
    // frame of the current Runtime, as a key press reads in every update of the frame it lands in.
    void PressKey(KeyCode key);
    bool GetKeyDown(KeyCode key) const;
    // A key held down (from its press until its release, as the front-end or a test reports them).
    void SetKeyHeld(KeyCode key, bool held) { keyHeld_[static_cast<int>(key)] = held; }
    bool GetKey(KeyCode key) const { return keyHeld_[static_cast<int>(key)]; }

    // ---- Settings the game changes (recorded) ------------------------------------------------------
    int QualityLevel() const { return qualityLevel_; }
    void SetQualityLevel(int level, bool applyExpensiveChanges);
    const std::vector<QualityChange>& QualityChanges() const { return qualityChanges_; }

    // The screen never dims or sleeps while the game runs.
    bool NeverSleep() const { return neverSleep_; }
    void SetNeverSleep(bool neverSleep) { neverSleep_ = neverSleep; }

    // Opens a web link: nothing is launched here; the link is kept for the terminal to show.
    void OpenUrl(std::string_view url);
    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
    // Hands over the links opened since the last call (the terminal shows each once).
    std::vector<std::string> TakeOpenedUrls();

private:
    Device();

    DeviceType type_ = DeviceType::Desktop;
    int systemMemoryMb_ = 0;
    std::optional<std::size_t> allocatedOverride_;
    SystemLanguage language_ = SystemLanguage::English;
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    int screenWidth_ = 1080;
    int screenHeight_ = 1920;
    float screenDpi_ = 440.0f;
    int qualityLevel_ = 0;
    std::vector<QualityChange> qualityChanges_;
    bool neverSleep_ = false;
    std::vector<std::string> openedUrls_;
    std::size_t urlsTaken_ = 0;
    std::uint64_t keyDownFrame_[kKeyCodeCount] = {};  // by KeyCode: the frame its press is read in; 0: none
    bool keyHeld_[kKeyCodeCount] = {};
};

}  // namespace engine
