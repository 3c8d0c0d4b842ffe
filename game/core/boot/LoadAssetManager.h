#pragma once
// The preloader and instantiator of the screens: every screen (an episode, the main scene, the closet,
// the house, the cat) is a timeline asset plus dependent scene assets, loaded through the asset
// catalogue ahead of time and instantiated into the story scene "Episode" when the loader says so.
//
// A preload loads the timeline asset and the dependent assets (keys: LoadPrefabUtil.h), counts the
// completions in whatever order they come, and once all have come (count reaches maxCount) marks the
// preload complete and calls its load action. Instantiate then copies the dependent assets in the
// order their loads were started, and the timeline asset last: that copy holds the screen's controller,
// which takes over through LoadingCallback.
//
// A load that fails still counts as completed (with an error in the log): the screen comes up without
// that asset and Instantiate logs it as empty, rather than the loading screen waiting for good. Each
// preload (and Collect) starts a new generation of loads: a load of an earlier preload that completes
// late is ignored and does not count into the current one.
//
// The component lives on the persistent object "Load Assets", made on first use of I(). Main thread only.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/story/SceneData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace orvo {

class LoadAssetManager : public engine::Cloneable<LoadAssetManager, engine::Behaviour> {
public:
    using LoadAction = std::function<void()>;
    using LoadProgress = std::function<void(float value)>;
    using LoadAsset = std::function<void(const engine::Handle<engine::Object>& asset)>;
    // Asset paths with their templates or instances, in the order they were recorded.
    using AssetList = std::vector<std::pair<std::string, engine::Handle<engine::Object>>>;

    static inline const std::string kObjectName = "Load Assets";
    // The drama folder that holds the main scene and the other home scenes, whatever the drama.
    static inline const std::string kHomeFolder = "Tessaron";

    // The instance; the first use creates the object "Load Assets", kept across scene loads.
    static LoadAssetManager& I();

    // ---- state ------------------------------------------------------------------------------------
    engine::Handle<engine::Object> timelinePreload;  // the coming screen's timeline asset (a template)
    AssetList prafabsPreload;                        // the coming screen's dependent assets (templates)
    bool isPreload = false;                          // a preload completed and waits to be instantiated
    int maxCount = 0;                                // assets in the preload under way
    int count = 0;                                   // of them completed so far
    engine::Handle<engine::Object> timelinePrefabs;  // the current screen's timeline instance
    AssetList prafabs;                               // the current screen's dependent instances

    // ---- preloading -------------------------------------------------------------------------------
    // An episode: the timeline asset `sceneData.episode` of the drama folder `episodeName`, then each of
    // `sceneData.dependPrefabs` in list order. `laodProgress` (may be empty) after each completion with
    // (20 div maxCount) × count; `loadAction` (may be empty) once all are in.
    void PreloadAssetAsync(const std::string& episodeName, const SceneData& sceneData, LoadAction loadAction,
                           LoadProgress laodProgress);
    // The main scene "MainMenuController" (of the folder "Tessaron", for every drama).
    void PreloadMainMenu(const std::string& episodeName, LoadAction loadAction);
    // The closet "ClothChangingScene", the cat "KeepCat", the house "DecoRoomController" with its sky box
    // (and the town before the house was ever decorated).
    void PreloadClothChanging(const std::string& episodeName, LoadAction loadAction);
    void PreloadCatDeco(const std::string& episodeName, LoadAction loadAction);
    void PreloadHomeDeco(const std::string& episodeName, LoadAction loadAction);
    // One asset by key; `loadAsset` gets its template, or an empty handle when the load failed.
    void LoadAssetAsync(const std::string& path, LoadAsset loadAsset);

    // ---- instantiating ----------------------------------------------------------------------------
    // Instantiates a completed preload (nothing, and no `loadAction`, without one): dependent assets not
    // yet present in preload order, then the timeline asset, replacing the previous timeline instance.
    void Instantiate(const LoadAction& loadAction);
    // Instantiates `asset` under `key` unless an instance is recorded there already.
    void Instantiate(const std::string& key, const engine::Handle<engine::Object>& asset);
    // Takes `templates` as the dependent assets (keyed by their names) and the scene object `episode`
    // itself as the timeline instance, then goes on as Instantiate(loadAction) does; no preload needed.
    void Instantiate(const std::string& episodeName, const std::vector<engine::Handle<engine::Object>>& templates,
                     engine::Object& episode, const LoadAction& loadAction);

    // ---- unloading --------------------------------------------------------------------------------
    // Destroys the timeline instance.
    void Unload();
    // Destroys the instance under `key` and forgets the key.
    void Unload(const std::string& key);
    // Destroys every instance and forgets every template: the start of each scene switch.
    void Collect();

    // ---- keys -------------------------------------------------------------------------------------
    static std::string TimelinePath(const std::string& folder, const std::string& name);
    static std::string PrafabsPath(const std::string& folder, const std::string& relativePath);

private:
    struct Loading {
        LoadAction loadAction;
        LoadProgress progress;
    };

    // Starts a new preload of one timeline asset and `dependents` (full keys).
    void Preload(const std::string& timelineKey, const std::vector<std::string>& dependents, LoadAction loadAction,
                 LoadProgress progress);
    // Loads `key` for the preload of `generation`; `store` records the result.
    void StartLoad(const std::string& key, std::uint64_t generation,
                   std::function<void(const engine::Handle<engine::Object>&)> store);
    // One completion of the current preload.
    void Progress();
    // Steps 2 to 4 of Instantiate: prune, dependents in order, then the timeline.
    void InstantiateDependents(const std::string& emptyText);

    static inline engine::Handle<LoadAssetManager> _i;
    std::uint64_t generation_ = 0;
    Loading loading_;
};

}  // namespace orvo
