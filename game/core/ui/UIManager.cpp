/*
 * Moves panels between three states: loading (loading_), open (AllOpenPanel plus the map of its
 * layer in uiCanvasPools) and pooled (UIPools). Open takes a pooled panel or starts a load; Load
 * hands the finished instance to Loaded, which places it, calls Init and passes it to UIShow or
 * Pool. Close moves it back to the pool. Init has to build the layers first, because a panel
 * without a valid layer cannot be shown.
 */
#include "game/core/ui/UIManager.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UICamera.h"
#include "game/core/templates/BuiltInTemplates.h"

#include <string>

namespace orvo {
namespace {

// The member name for logs; the number for a value that names no member.
std::string NameText(PanelName name) {
    const std::string_view text = PanelNameText(name);
    return text.empty() ? std::to_string(static_cast<int>(name)) : std::string(text);
}

// The object and every ancestor up to `root` are switched on.
bool ActiveUnder(const engine::Object& object, const engine::Object& root) {
    // The root's own switch counts, but objects above it do not, since the walk stops there.
    for (const engine::Object* at = &object; at != nullptr; at = at->parent()) {
        if (!at->activeSelf()) return false;
        if (at == &root) return true;
    }
    return true;
}

// Depth-first in sibling order, `root` first.
template <class Visit>
void VisitTree(engine::Object& root, Visit& visit) {
    visit(root);
    for (engine::Object* child : root.children()) VisitTree(*child, visit);
}

}  // namespace

// ---- the UI root --------------------------------------------------------------------------------------

engine::UICamera* UIManager::Camera() { return _camera.Get(); }

void UIManager::Init() {
    // An object of that name already present wins over the template, so no second root is made.
    engine::Object* root = engine::Object::Find(kRootName);
    if (root == nullptr) root = BuiltInTemplates::Instantiate(kRootPath);
    if (root == nullptr) return;  // the template's absence is already logged
    InitManager(*root);
}

void UIManager::InitManager(engine::Object& root) {
    std::vector<engine::Canvas*> canvases;
    engine::UICamera* camera = nullptr;
    auto collect = [&](engine::Object& object) {
        // The camera is taken even when switched off, unlike the canvases, which must be enabled
        // and active to become layers.
        if (camera == nullptr) camera = object.GetComponent<engine::UICamera>();
        auto* canvas = object.GetComponent<engine::Canvas>();
        if (canvas != nullptr && canvas->enabled() && ActiveUnder(object, root)) canvases.push_back(canvas);
    };
    VisitTree(root, collect);

    const int n = static_cast<int>(canvases.size());
    // The two vectors are rebuilt in step: entry i of both is layer i, and IsLayer checks the
    // length of one before either is indexed.
    groupLayerArray.clear();
    uiCanvasPools.clear();
    for (int i = 0; i < n; ++i) {
        engine::Canvas& canvas = *canvases[i];
        // With three canvases the distances are 200, 150 and 100, so the last lies nearest to the
        // camera.
        canvas.planeDistance = static_cast<float>((n - i) * 50 + 50);
        canvas.object().SetSiblingIndex(i);
        groupLayerArray.emplace_back(canvas.object());
        uiCanvasPools.emplace_back();
    }
    _camera = camera;
    if (root.parent() == nullptr && !root.isKept()) root.KeepAcrossLoads();
    // Set after the layers are built and before the callback, which may therefore open panels at
    // once.
    isInit = true;
    engine::Log::Info("UI初始化完成...");
    if (initCallback) {
        auto callback = initCallback;  // the callback may replace itself
        callback();
    }
}

// ---- opening and closing ---------------------------------------------------------------------------------

void UIManager::Open(PanelName name) {
    if (AllOpenPanel.contains(name)) {
        engine::Log::Info(NameText(name) + "已经打开!");
        return;
    }
    if (auto pooled = UIPools.find(name); pooled != UIPools.end()) {
        UIBase* panel = pooled->second.Get();
        // The panel is read before its entry goes, because Drop ends the iterator's use. The entry
        // goes before UIShow, which may pool the panel again.
        Drop(UIPools, spareHandles_, pooled);
        UIShow(panel, name);
        return;
    }
    if (auto pending = loading_.find(name); pending != loading_.end()) {
        pending->second.open = true;  // the load in flight shows it
        return;
    }
    // Recorded before Load, which erases the entry when it cannot start; the other way round a
    // failed name would stay marked as loading.
    loading_[name] = PendingLoad{true};
    Load(name);
}

void UIManager::PreloadPanel(PanelName name) {
    // Already loaded or on its way: a second instance would be a leak.
    if (AllOpenPanel.contains(name) || UIPools.contains(name) || loading_.contains(name)) return;
    loading_[name] = PendingLoad{false};
    Load(name);
}

void UIManager::Close(PanelName name) {
    auto open = AllOpenPanel.find(name);
    if (open == AllOpenPanel.end()) return;
    // This is the layer noted at opening, so a later change of the panel's _sortingLayer does not
    // mislead the search.
    int layer = open->second;
    if (!IsLayer(layer)) {
        engine::Log::Error(NameText(name) + "没有适合的UI层级");
        layer = 0;
    }
    engine::Handle<UIBase> panel;
    if (IsLayer(layer)) {
        auto& openSet = uiCanvasPools[layer];
        if (auto found = openSet.find(name); found != openSet.end()) {
            panel = found->second;
            Drop(openSet, spareHandles_, found);
        }
    }
    if (!panel) {
        engine::Log::Error(NameText(name) + "不存在");
        return;
    }
    Drop(AllOpenPanel, spareLayers_, open);
    Put(UIPools, spareHandles_, name, panel);
    // Comes last, so an override of Hide already finds the panel pooled and no longer open.
    panel->Hide();
}

bool UIManager::PanelIsOpen(PanelName name) {
    for (const auto& openSet : uiCanvasPools) {
        if (openSet.contains(name)) return true;
    }
    return false;
}

void UIManager::UnloadUI(PanelName name) {
    auto pooled = UIPools.find(name);
    if (pooled == UIPools.end()) return;
    // The instance may be gone already; the entry is erased either way, and the next Open loads
    // the template anew.
    if (UIBase* panel = pooled->second.Get()) engine::Object::Destroy(panel->object());
    UIPools.erase(pooled);
}

// ---- lookups ---------------------------------------------------------------------------------------------

engine::Canvas* UIManager::GetCanvas(int layer) {
    if (!IsLayer(layer)) return nullptr;
    engine::Object* canvas = groupLayerArray[layer].Get();
    return canvas == nullptr ? nullptr : canvas->GetComponent<engine::Canvas>();
}

engine::Canvas* UIManager::GetCanvas(const UIBase& panel) { return GetCanvas(panel._sortingLayer); }

UIBase* UIManager::GetPanel(PanelName name) {
    if (auto pooled = UIPools.find(name); pooled != UIPools.end()) return pooled->second.Get();
    for (const auto& openSet : uiCanvasPools) {
        if (auto found = openSet.find(name); found != openSet.end()) return found->second.Get();
    }
    return nullptr;
}

// ---- loading ---------------------------------------------------------------------------------------------

void UIManager::Load(PanelName name) {
    const std::string key(PanelNameText(name));
    if (key.empty() || !engine::AssetCatalogue::Exists()) {
        // Lets a later Open try again instead of joining a load that never started.
        loading_.erase(name);
        engine::Log::Error("没有找到" + NameText(name));
        return;
    }
    auto operation = engine::AssetCatalogue::Current().InstantiateAsync(key, nullptr);
    const std::uint64_t generation = generation_;
    // The operation outlives this call; the continuation reads its result by a weak reference so the
    // operation does not keep itself alive.
    std::weak_ptr<engine::AssetOperation> weak = operation;
    operation->OnCompleted([name, generation, weak] {
        if (auto done = weak.lock()) Loaded(name, done->result(), generation);
    });
}

void UIManager::Loaded(PanelName name, const engine::Handle<engine::Object>& result, std::uint64_t generation) {
    engine::Object* object = result.Get();
    if (generation != generation_) {  // started before a Reset: nobody waits for it any more
        if (object != nullptr) engine::Object::Destroy(*object);
        return;
    }
    auto pending = loading_.find(name);
    // Read on arrival rather than at the start, so an Open made during a preload still counts.
    const bool open = pending != loading_.end() && pending->second.open;
    if (pending != loading_.end()) loading_.erase(pending);

    UIBase* panel = object == nullptr ? nullptr : object->GetComponent<UIBase>();
    if (panel == nullptr) {
        // A template without a panel component is as good as missing; its instance would be orphaned.
        if (object != nullptr) engine::Object::Destroy(*object);
        engine::Log::Error("没有找到" + NameText(name));
        return;
    }
    int layer = panel->_sortingLayer;
    if (!IsLayer(layer)) {
        engine::Log::Error(NameText(name) + "没有适合的UI层级");
        // Layer 0 serves only as a parent here. With three layers and a _sortingLayer of 9, the
        // panel goes under canvas 0, but UIShow still rejects the 9 and pools it.
        layer = 0;
    }
    if (engine::Object* canvas = IsLayer(layer) ? groupLayerArray[layer].Get() : nullptr) {
        SortingLayer(*panel, *canvas);
    }
    // Runs after the placing, so Init finds the panel under its canvas, and before the first Show.
    panel->Init();
    if (open) {
        UIShow(panel, name);
    } else {
        Pool(*panel, name);
    }
}

void UIManager::UIShow(UIBase* panel, PanelName name) {
    if (panel == nullptr || !panel->alive()) return;
    const int layer = panel->_sortingLayer;
    if (!IsLayer(layer)) {
        engine::Log::Error("未找到合适的Canvas，SortingLayer：" + std::to_string(layer) + "，UI Name：" + NameText(name));
        // Kept hidden in the pool, so a later Open reuses this instance instead of loading another.
        Pool(*panel, name);
        return;
    }
    // Both records are made before Show, so an override that asks PanelIsOpen gets true and a
    // repeated Open is turned away.
    Put(uiCanvasPools[layer], spareHandles_, name, engine::Handle<UIBase>(panel));
    Put(AllOpenPanel, spareLayers_, name, layer);
    panel->Show();
}

// Switches the object off directly rather than through Hide, whose overrides clean up after a Show
// that has not happened here.
void UIManager::Pool(UIBase& panel, PanelName name) {
    Put(UIPools, spareHandles_, name, engine::Handle<UIBase>(&panel));
    panel.object().SetActive(false);
}

void UIManager::SortingLayer(UIBase& panel, engine::Object& canvas) {
    engine::Object& object = panel.object();
    object.SetParent(&canvas, /*keepWorldLayout=*/false);
    const auto& children = canvas.children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const UIBase* sibling = children[i]->GetComponent<UIBase>();
        // For orders 1, 3, 5 a new 3 stops at index 1, below the old 3. The panel is itself a
        // child by now, so the search ends at its own place at the latest. Children without a
        // UIBase are passed over.
        if (sibling != nullptr && sibling->_orderInLayer >= panel._orderInLayer) {
            object.SetSiblingIndex(static_cast<int>(i));
            // Moving the panel changes the list being walked, so the loop must end here.
            return;
        }
    }
}

// ---- tests ---------------------------------------------------------------------------------------------

void UIManager::Reset() {
    isInit = false;
    initCallback = nullptr;
    _camera.Reset();
    groupLayerArray.clear();
    UIPools.clear();
    AllOpenPanel.clear();
    uiCanvasPools.clear();
    spareHandles_.clear();
    spareLayers_.clear();
    loading_.clear();
    // Counts on instead of returning to 0: a load begun at 0 arrives to find 1 and is destroyed.
    // Clearing loading_ alone would not do, as the old result could claim a new entry of the same
    // name.
    ++generation_;
}

}  // namespace orvo
