#pragma once
// Everything the running game registers before its start scene loads: the terms, the built-in and panel templates,
// the scene switch with the "Episode" scene and the episode builders, the asset manifest, the ads
// facade, the SDK start-up wrappers and the start scene itself. The front-ends call this once, after
// the preference store and the content folder are set and GamePreload::PreloadSingletonGroup() ran.
#include <string>

namespace engine {
class AssetCatalogue;
class SceneManager;
}  // namespace engine

namespace orvo {

struct GameSetupOptions {
    bool isDebug = false;  // the game manager's developer mode
    // Replaces the content's cross-promotion base address for this run (empty: keep it).
    std::string crossPromoteBaseURL;
};

class GameSetup {
public:
    // Throws engine::ContentError when a content file (the asset manifest, an episode file or a file it
    // names, SDK settings) is unusable.
    static void Install(engine::SceneManager& scenes, engine::AssetCatalogue& catalogue,
                        const GameSetupOptions& options);

    // Back to the state of a fresh process: the game's static holders, hubs and seams, and the engine
    // services they fill. For tests and benchmarks that run the game more than once in one process.
    static void ResetForNewRun();
};

}  // namespace orvo
