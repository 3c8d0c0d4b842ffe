#pragma once
// The hand-off between a screen that is being loaded and whatever shows the loading: the boot bar at
// start-up, the scene-switch loading screen afterwards.
//
// The controller of a newly instantiated screen assigns EpisodePlay (its start operation) and then
// raises LoadingEpisodeEnd; the loading view that finishes invokes EpisodePlay. loadingProgress is the
// boot bar's progress entry while the bar runs. Every caller invokes a delegate only when it is set.
// Main thread only.
#include "engine/ui/UIEvent.h"

#include <functional>

namespace orvo {

class LoadingCallback {
public:
    // The new screen is ready. Multicast: AddListener returns the id that RemoveListener takes.
    static inline engine::UIEvent<> LoadingEpisodeEnd;
    // The start operation of the screen being loaded; each assignment replaces the previous one.
    static inline std::function<void()> EpisodePlay;
    // The boot bar's progress entry: move toward `toValue` percent at `speed` percent per second, and
    // creep on past it when `isMinSpeed`. Empty while no boot bar runs.
    static inline std::function<void(float toValue, float speed, bool isMinSpeed)> loadingProgress;

    // A fresh process: no listeners, no start operation, no progress entry (tests).
    static void Reset() {
        LoadingEpisodeEnd.RemoveAllListeners();
        EpisodePlay = nullptr;
        loadingProgress = nullptr;
    }
};

}  // namespace orvo
