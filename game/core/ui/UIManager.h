#pragma once
// The panel manager: opens and closes panels by name on the layer canvases of the persistent UI root,
// keeps closed panels hidden in a pool, and places a new panel among its layer's panels by its order.
//
// A panel's template is loaded once per run by its catalogue key (the PanelName member's name, see
// game/core/templates/CoreTemplates.h for how templates are registered), initialised once, and
// afterwards only shown and hidden. Loads are asynchronous: Open of a panel not loaded yet shows it in a
// later frame. Only one load per name is ever in flight: an Open or PreloadPanel that arrives while the
// name is loading joins that load (an Open makes it end shown rather than pooled), so a name never gets
// two instances.
//
// Layers: the UI root's active canvases in hierarchy order, index = layer. Canvas i of n lies at plane
// distance (n - i) x 50 + 50 from the UI camera, so later layers draw on top. Within a layer, panels are
// ordered by _orderInLayer ascending (higher draws above); a new panel goes below the panels already
// there with the same value. The order is set when a panel is first loaded; reopening keeps its place.
// Main thread only.
#include "game/core/ui/PanelName.h"
#include "game/core/ui/UIBase.h"

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Canvas;
class UICamera;
}  // namespace engine

namespace orvo {

class UIManager {
public:
    // ---- the UI root ------------------------------------------------------------------------------
    // The built-in template path of the UI root, and the name of its object.
    static inline const std::string kRootPath = "UI/UI Manager";
    static inline const std::string kRootName = "UI Manager";
    // Finds the object "UI Manager", or instantiates the built-in template "UI/UI Manager", and sets up
    // its layer canvases. Called once by the game manager when it is created.
    static void Init();
    static bool IsInit() { return isInit; }
    // Invoked when the UI root is ready (set by whoever must wait for it).
    static inline std::function<void()> initCallback;
    // The UI camera: the first camera under the root.
    static engine::UICamera* Camera();
    // Number of layer canvases.
    static int LayerCount() { return static_cast<int>(groupLayerArray.size()); }

    // ---- panels -----------------------------------------------------------------------------------
    static void Open(PanelName name);
    // Hides an open panel and pools it; nothing when it is not open.
    static void Close(PanelName name);
    // True when a layer holds it open (false while it is loading, pooled or preloaded).
    static bool PanelIsOpen(PanelName name);
    // Loads and initialises a panel hidden, straight into the pool. Nothing when the panel is already
    // loaded (open or pooled) or loading.
    static void PreloadPanel(PanelName name);
    // Destroys a pooled panel; nothing when it is not pooled.
    static void UnloadUI(PanelName name);
    // The canvas of a layer index (none when out of range), or of a panel's layer.
    static engine::Canvas* GetCanvas(int layer);
    static engine::Canvas* GetCanvas(const UIBase& panel);
    // The open or pooled panel of that name, none while it is not loaded.
    static UIBase* GetPanel(PanelName name);
    // A load of that name is in flight.
    static bool IsLoading(PanelName name) { return loading_.contains(name); }

    // Back to a fresh process (tests): forgets the root, the pool, the open panels and the loads in
    // flight (their instances are destroyed when they arrive).
    static void Reset();

    // ---- state ------------------------------------------------------------------------------------
    // The developer folder of the panel templates (the local-load switch of the start-up settings);
    // device builds always load through the asset catalogue.
    static inline const std::string localPath = "Assets/Project Folder/Orvo_MAC/Prefabs/Panels/";

private:
    // What the load in flight of a name ends in.
    struct PendingLoad {
        bool open = false;  // shown (an Open asked for it); otherwise pooled
    };

    static void InitManager(engine::Object& root);
    static void Load(PanelName name);
    static void Loaded(PanelName name, const engine::Handle<engine::Object>& result, std::uint64_t generation);
    static void UIShow(UIBase* panel, PanelName name);
    static void Pool(UIBase& panel, PanelName name);
    // Puts a newly loaded panel under `canvas`, below the first panel of an equal or higher order.
    static void SortingLayer(UIBase& panel, engine::Object& canvas);
    static bool IsLayer(int layer) { return layer >= 0 && layer < LayerCount(); }

    static inline bool isInit = false;
    static inline engine::Handle<engine::UICamera> _camera;
    static inline std::vector<engine::Handle<engine::Object>> groupLayerArray;
    static inline std::map<PanelName, engine::Handle<UIBase>> UIPools;
    static inline std::map<PanelName, int> AllOpenPanel;
    static inline std::vector<std::map<PanelName, engine::Handle<UIBase>>> uiCanvasPools;

    // Map nodes left by closed panels, reused by the next open, so that opening and closing a panel
    // (a banner shown by every plot-prompt clip) allocates nothing once each map has grown.
    template <class Map>
    static void Drop(Map& map, Map& spare, typename Map::iterator at) {
        auto node = map.extract(at);
        if (!spare.contains(node.key())) spare.insert(std::move(node));
    }
    template <class Map, class Value>
    static void Put(Map& map, Map& spare, PanelName name, Value value) {
        if (auto found = map.find(name); found != map.end()) {
            found->second = std::move(value);
            return;
        }
        if (spare.empty()) {
            map.emplace(name, std::move(value));
            return;
        }
        auto node = spare.extract(spare.begin());
        node.key() = name;
        node.mapped() = std::move(value);
        map.insert(std::move(node));
    }
    static inline std::map<PanelName, engine::Handle<UIBase>> spareHandles_;
    static inline std::map<PanelName, int> spareLayers_;

    static inline std::map<PanelName, PendingLoad> loading_;
    // Bumped by Reset, so a load started before it is not taken for one of the new run.
    static inline std::uint64_t generation_ = 0;
};

}  // namespace orvo
