#pragma once
// The services of other subsystems that the start-up sequence calls: the ads facade, the first-screen
// asset preloader and the story's scene controller.
//
// The core reaches them through these delegates, set by their subsystems as they come up. Each is
// invoked only when set. A missing ads start or preloader step leaves the start-up waiting at that
// step for good, exactly as an SDK that never reports or a load that never completes would: no step of
// the start-up has a time-out. The banner and the scene-controller moves are side effects that the
// start-up does not wait for. Main thread only; each continuation must run on the main thread.
#include "game/story/SceneData.h"

#include <functional>
#include <string>

namespace orvo {

class StartUpServices {
public:
    using Done = std::function<void()>;

    // ---- the ads facade ---------------------------------------------------------------------------
    // Sets the facade's debug mode, then starts it; `ready` runs when its mediation SDK reports ready.
    static inline std::function<void(bool isDebug, Done ready)> initAds;
    // Shows the bottom banner with this placement ("Banner").
    static inline std::function<void(const std::string& placement)> showBanner;

    // ---- the first-screen asset preloader ---------------------------------------------------------
    // Preloads the main scene of `dramaName` (an episode that starts in the closet); `done` once loaded.
    static inline std::function<void(const std::string& dramaName, Done done)> preloadMainMenu;
    // Preloads an episode's assets; `progress` after each loaded asset, `done` once all are loaded.
    static inline std::function<void(const std::string& dramaName, const SceneData& sceneData, Done done,
                                     std::function<void(float value)> progress)>
        preloadAssetAsync;
    // Instantiates what was preloaded into the active scene; `done` once it is there.
    static inline std::function<void(Done done)> instantiate;

    // ---- the scene-wide scene controller ----------------------------------------------------------
    // Keeps it across the coming scene load.
    static inline Done keepSceneController;
    // Moves it back into the active scene after the load.
    static inline Done moveSceneController;

    // A fresh process: nothing set (tests).
    static void Reset() {
        initAds = nullptr;
        showBanner = nullptr;
        preloadMainMenu = nullptr;
        preloadAssetAsync = nullptr;
        instantiate = nullptr;
        keepSceneController = nullptr;
        moveSceneController = nullptr;
    }
};

}  // namespace orvo
