#pragma once
// One run of the game, as both front-ends start it: the data folder's lock (one running game per
// folder), the log and analytics files in the folder, the device as the options describe it, the saved
// game, the game data, the simulated ad networks as the options and the game data's "Sdk Simulation"
// describe them, the start scene, then frames.
//
// The caller drives the frames: `orvo play` with the real elapsed time, `orvo autoplay` and tests with a
// fixed step. The simulated analytics service delivers the --remote values kRemoteDelaySeconds of frame
// time after start while the device is online (offline, it never reaches the service). One session at a
// time (it owns the Runtime).
#include "app/Options.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/sdk/SdkCallLog.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class DataFolderLock;
}

namespace orvo {
class GameManager;
}

namespace orvo::app {

// The game cannot start: the data folder (in use by another copy, or not writable), the saved game or
// the game data cannot be used. The message says which and why, for the player to read.
class StartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GameSession {
public:
    static constexpr double kRemoteDelaySeconds = 1.5;
    // In the data folder beside analytics.jsonl: the ad networks' calls and events, and the revenue
    // reports (event analytics, attribution, revenue tracker), one JSON line each.
    static constexpr const char* kAdsFile = "ads.jsonl";
    static constexpr const char* kRevenueFile = "revenue.jsonl";

    // Throws StartError. `options` must have its defaults resolved.
    explicit GameSession(const Options& options);
    // Closes the saved game, then gives the data folder up.
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // One frame of `deltaSeconds`.
    void Tick(float deltaSeconds);

    engine::Runtime& runtime() { return runtime_; }
    // Seconds of frames run so far.
    double elapsed() const { return elapsed_; }
    // The boot bar's value (0..100) while it is up.
    std::optional<float> BootBarValue() const;
    // Why the start-up cannot finish in this build, while the boot bar is up; empty when nothing stops it.
    std::string_view StartUpNote() const;
    // The boot has handed over to the controller of the first screen (an episode or the main scene).
    bool FirstScreenTookOver() const;
    // Why the run cannot go on (a content file that failed after the start); empty while it can. The
    // front-ends end the run with it, as with a StartError.
    std::string_view StopReason() const;

    // What the player must read before the game starts: one line per saved record found damaged (which
    // record, what was reset, where the original is kept). Empty when nothing was.
    std::string DamageReport() const;
    // Before exit: writes the last checkpoint once more when it could not be saved. True when nothing
    // is left unsaved; otherwise the reason is in SaveFailure().
    bool FinishSaving();
    // Why checkpoints of this run could not be saved ("2 of 40 checkpoints could not be saved: the disk is
    // full"); empty when every one was.
    std::string SaveFailure() const;

private:
    void SetUpDevice(const Options& options);
    void SetUpAnalytics(const Options& options);
    void OpenSavedGame(const Options& options);
    // The fill rate, the random source, the times and revenues of "Sdk Simulation", the sink files.
    void SetUpAdNetworks(const Options& options, std::uint64_t seed);
    static std::vector<engine::SdkCallLog*> CallLogs();
    void LoadGameData(const Options& options);
    void LoadStartScene(const Options& options);

    std::unique_ptr<engine::DataFolderLock> folderLock_;  // first made, last given up
    engine::Runtime runtime_;
    engine::AssetCatalogue catalogue_;
    engine::Handle<GameManager> manager_;
    double elapsed_ = 0;
    bool remotePending_ = false;  // the --remote values still wait for their delivery
    std::string crossPromoteUrl_;  // --cross-promote-url
};

}  // namespace orvo::app
