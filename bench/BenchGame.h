#pragma once
// What every benchmark of the whole game starts from: a fresh data folder of its own under the temporary
// folder (named after the benchmark and the process, so parallel runs never share one), the game's static
// state reset, the bundled content, English and a fixed seed; and the steps that bring it to a screen.
#include "app/GameSession.h"
#include "app/Options.h"
#include "game/boot/GameSetup.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIManager.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace orvo::bench {

// The data folder of the benchmark `name` in this process.
inline std::filesystem::path BenchDataDir(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("orvo-" + name + "-bench-" + std::to_string(::getpid()));
}

// Empties `root`, resets the game's static state and returns the options of a new run on it.
inline app::Options FreshGame(const std::filesystem::path& root, std::uint64_t seed = 1) {
    std::filesystem::remove_all(root);
    GameSetup::ResetForNewRun();
    app::Options options;
    options.dataDir = root.string();
    options.contentDir = ORVO_SOURCE_DIR "/content";
    options.seed = seed;
    options.language = engine::SystemLanguage::English;
    return options;
}

// A game of its own for one benchmark: the session starts on a fresh data folder named after `name`;
// when this goes, the session ends, the game's static state is reset and the folder removed (also when
// the benchmark gave up half way).
class FreshSession {
public:
    explicit FreshSession(const std::string& name)
        : root_(BenchDataDir(name)), session_(std::make_unique<app::GameSession>(FreshGame(root_))) {}
    ~FreshSession() {
        session_.reset();
        GameSetup::ResetForNewRun();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    FreshSession(const FreshSession&) = delete;
    FreshSession& operator=(const FreshSession&) = delete;

    app::GameSession& operator*() { return *session_; }
    app::GameSession* operator->() { return session_.get(); }

private:
    std::filesystem::path root_;
    std::unique_ptr<app::GameSession> session_;
};

// The benchmarks' frame: 60 Hz.
inline constexpr float kFrame = 1.0f / 60.0f;

// Ticks frames until `done` holds (checked after each); false after `maxFrames` (two minutes) without.
template <class Done>
bool RunUntil(app::GameSession& session, Done done, int maxFrames = 60 * 120) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        session.Tick(kFrame);
        if (done()) return true;
    }
    return false;
}

// Runs the start-up until the first screen (the first episode) has taken over; false when it does not.
inline bool BootToFirstScreen(app::GameSession& session) {
    return RunUntil(session, [&session] { return session.FirstScreenTookOver() && !session.BootBarValue(); });
}

// As the pause menu's exit: the loading screen brings the main scene.
inline void ExitToMainScene() {
    DataManager::_dontSaveData.loadingScene = LoadingScene::MainMenu;
    UIManager::Open(PanelName::LoadingPanel);
}

}  // namespace orvo::bench
