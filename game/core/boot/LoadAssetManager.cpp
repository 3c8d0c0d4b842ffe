/*
 * Loads the templates of a coming screen ahead of time and later turns them into live objects. The
 * screen-specific preloads differ only in their keys and all end in Preload, whose finished loads
 * each store a template and raise count. When count reaches maxCount, isPreload opens the way for
 * Instantiate, which removes dependents the new screen does not list, creates the absent ones and
 * replaces the timeline instance. generation_ ties each completion to the preload that started it.
 * Templates and instances sit in separate lists matched by key, so a dependent that two screens
 * share can stay alive between them.
 */
#include "game/core/boot/LoadAssetManager.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Log.h"
#include "game/core/boot/LoadPrefabUtil.h"
#include "game/core/data/DataManager.h"

#include <algorithm>

namespace orvo {
namespace {

using engine::Handle;
using engine::Object;

// The search is linear because the lists must keep their recorded order. The iterator must not be
// used after the list grows or shrinks.
LoadAssetManager::AssetList::iterator FindEntry(LoadAssetManager::AssetList& list, const std::string& key) {
    return std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first == key; });
}

bool Contains(const LoadAssetManager::AssetList& list, const std::string& key) {
    return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry.first == key; });
}

void DestroyIfAlive(const Handle<Object>& object) {
    if (Object* live = object.Get()) Object::Destroy(*live);
}

}  // namespace

// ---- the instance --------------------------------------------------------------------------------------

LoadAssetManager& LoadAssetManager::I() {
    // The handle is checked at each call, so if the holder object has been destroyed a new manager
    // is made, with empty lists.
    if (LoadAssetManager* live = _i.Get()) return *live;
    Object& holder = Object::Create(kObjectName);
    holder.KeepAcrossLoads();
    LoadAssetManager& manager = holder.AddComponent<LoadAssetManager>();
    _i = &manager;
    return manager;
}

std::string LoadAssetManager::TimelinePath(const std::string& folder, const std::string& name) {
    return LoadPrefabUtil::GetEpisodesTimelintPath(folder, name);
}

std::string LoadAssetManager::PrafabsPath(const std::string& folder, const std::string& relativePath) {
    return LoadPrefabUtil::GetEpisodesScenePath(folder, relativePath);
}

// ---- preloading ----------------------------------------------------------------------------------------

void LoadAssetManager::PreloadAssetAsync(const std::string& episodeName, const SceneData& sceneData,
                                         LoadAction loadAction, LoadProgress laodProgress) {
    std::vector<std::string> dependents;
    dependents.reserve(sceneData.dependPrefabs.size());
    for (const std::string& path : sceneData.dependPrefabs) dependents.push_back(PrafabsPath(episodeName, path));
    Preload(TimelinePath(episodeName, sceneData.episode), dependents, std::move(loadAction), std::move(laodProgress));
}

void LoadAssetManager::PreloadMainMenu(const std::string& /*episodeName*/, LoadAction loadAction) {
    Preload(TimelinePath(kHomeFolder, "MainMenuController"), {}, std::move(loadAction), nullptr);
}

void LoadAssetManager::PreloadClothChanging(const std::string& /*episodeName*/, LoadAction loadAction) {
    Preload(TimelinePath(kHomeFolder, "ClothChangingScene"), {}, std::move(loadAction), nullptr);
}

void LoadAssetManager::PreloadCatDeco(const std::string& /*episodeName*/, LoadAction loadAction) {
    Preload(TimelinePath(kHomeFolder, "KeepCat"), {}, std::move(loadAction), nullptr);
}

void LoadAssetManager::PreloadHomeDeco(const std::string& /*episodeName*/, LoadAction loadAction) {
    std::vector<std::string> dependents;
    // Until isDecoratStart is set the town goes in ahead of the sky box, which makes maxCount 3
    // instead of 2. The order here is also the order of instantiation.
    if (!DataManager::_playerData.isDecoratStart) {
        dependents.push_back(PrafabsPath(kHomeFolder, "Tessaron/ScenePrefabs/City_Town2.prefab"));
    }
    dependents.push_back(PrafabsPath(kHomeFolder, "Tessaron/ScenePrefabs/Sky Box.prefab"));
    Preload(TimelinePath(kHomeFolder, "DecoRoomController"), dependents, std::move(loadAction), nullptr);
}

void LoadAssetManager::Preload(const std::string& timelineKey, const std::vector<std::string>& dependents,
                               LoadAction loadAction, LoadProgress progress) {
    // A new generation: whatever an earlier preload still has in flight no longer counts.
    const std::uint64_t generation = ++generation_;
    timelinePreload.Reset();
    prafabsPreload.clear();
    isPreload = false;
    // The full total, with 1 for the timeline, is set before the first load starts, so a load that
    // completes at once cannot end the preload early.
    maxCount = static_cast<int>(dependents.size()) + 1;
    count = 0;
    loading_ = Loading{std::move(loadAction), std::move(progress)};

    const Handle<LoadAssetManager> self(this);
    // The store callbacks use `self` unchecked because StartLoad calls them only after finding the
    // manager alive.
    StartLoad(timelineKey, generation, [self](const Handle<Object>& asset) { self->timelinePreload = asset; });
    for (const std::string& key : dependents) {
        // Recorded at once, so the list keeps the order the loads were started in.
        if (!Contains(prafabsPreload, key)) prafabsPreload.emplace_back(key, Handle<Object>());
        // A repeated key has one entry but still gets its own load, because maxCount counted it;
        // skipping it would leave count short and the load action would not run.
        StartLoad(key, generation, [self, key](const Handle<Object>& asset) {
            auto entry = FindEntry(self->prafabsPreload, key);
            if (entry != self->prafabsPreload.end()) entry->second = asset;
        });
    }
}

void LoadAssetManager::StartLoad(const std::string& key, std::uint64_t generation,
                                 std::function<void(const Handle<Object>&)> store) {
    if (!engine::AssetCatalogue::Exists()) {
        engine::Log::Error("LoadAssetManager: no asset catalogue to load \"" + key + "\" from");
        return;
    }
    const Handle<LoadAssetManager> self(this);
    auto operation = engine::AssetCatalogue::Current().LoadAssetAsync(key);
    // The callback holds the operation as a plain pointer, so the operation must still exist when
    // the callback runs.
    operation->OnCompleted([self, key, generation, store = std::move(store), operation = operation.get()] {
        LoadAssetManager* manager = self.Get();
        if (manager == nullptr) return;
        // If Preload raises generation_ from 4 to 5 while a load is in flight, that load arrives
        // carrying 4 and neither stores its template nor counts.
        if (generation != manager->generation_) {
            engine::Log::Warning("LoadAssetManager: \"" + key + "\" arrived after a newer preload began; ignored");
            return;
        }
        const Handle<Object>& asset = operation->result();
        if (!asset) {
            engine::Log::Error("LoadAssetManager: \"" + key +
                               "\" failed to load; counted as loaded so the screen comes up without it");
        }
        // Stored before Progress(), because the last completion runs the load action, and that may
        // instantiate this very template.
        store(asset);
        manager->Progress();
    });
}

void LoadAssetManager::Progress() {
    ++count;
    if (loading_.progress) {
        // Integer division: with maxCount 3 the quotient is 6 and the reports are 6, 12 and 18, so
        // the last one can stay below 20. Above 20 assets the quotient is 0 and each report is 0.
        const int quotient = maxCount > 0 ? 20 / maxCount : 0;
        loading_.progress(static_cast<float>(quotient * count));
    }
    if (count >= maxCount) {
        // Set before the action runs, since an Instantiate called from it does nothing while this
        // is false.
        isPreload = true;
        // The action may start the next preload, which replaces loading_.
        const LoadAction action = std::move(loading_.loadAction);
        // Cleared before the call: clearing afterwards would wipe the callbacks of a preload the
        // action had just started.
        loading_ = Loading{};
        if (action) action();
    }
}

// Independent of the preloads: it touches neither count nor generation_, and the callback captures
// no manager, so Preload and Collect do not cancel it.
void LoadAssetManager::LoadAssetAsync(const std::string& path, LoadAsset loadAsset) {
    if (!engine::AssetCatalogue::Exists()) {
        engine::Log::Error("LoadAssetManager: no asset catalogue to load \"" + path + "\" from");
        if (loadAsset) loadAsset(Handle<Object>());
        return;
    }
    auto operation = engine::AssetCatalogue::Current().LoadAssetAsync(path);
    operation->OnCompleted([loadAsset = std::move(loadAsset), operation = operation.get()] {
        if (loadAsset) loadAsset(operation->result());
    });
}

// ---- instantiating -------------------------------------------------------------------------------------

void LoadAssetManager::Instantiate(const LoadAction& loadAction) {
    if (!isPreload) return;
    // Cleared first, so one preload is instantiated once; a second call returns without running
    // its `loadAction`.
    isPreload = false;
    InstantiateDependents("为空！");
    DestroyIfAlive(timelinePrefabs);
    timelinePrefabs.Reset();
    if (Object* asset = timelinePreload.Get()) {
        timelinePrefabs = &Object::Instantiate(*asset);
    } else {
        engine::Log::Error("剧情场景为空！");
    }
    // Runs even when the timeline asset was empty, so the caller can go on without it.
    if (loadAction) loadAction();
}

void LoadAssetManager::Instantiate(const std::string& key, const Handle<Object>& asset) {
    auto entry = FindEntry(prafabs, key);
    // A live instance is left alone. An entry whose instance is gone is refilled in place below,
    // keeping its position in the list.
    if (entry != prafabs.end() && entry->second) return;
    Object* original = asset.Get();
    if (original == nullptr) return;
    Handle<Object> instance(&Object::Instantiate(*original));
    if (entry != prafabs.end()) {
        entry->second = instance;
    } else {
        prafabs.emplace_back(key, instance);
    }
}

void LoadAssetManager::Instantiate(const std::string& /*episodeName*/, const std::vector<Handle<Object>>& templates,
                                   Object& episode, const LoadAction& loadAction) {
    prafabsPreload.clear();
    for (const Handle<Object>& asset : templates) {
        const Object* original = asset.Get();
        // Templates are told apart by name alone, and the first of a name wins. Those whose object
        // is gone share the empty key and collapse into one entry.
        const std::string key = original != nullptr ? original->name() : std::string();
        if (!Contains(prafabsPreload, key)) prafabsPreload.emplace_back(key, asset);
    }
    InstantiateDependents("是空的！");
    // `episode` may already be the recorded instance; destroying it here would destroy the object
    // about to be adopted.
    if (timelinePrefabs.Get() != &episode) DestroyIfAlive(timelinePrefabs);
    timelinePrefabs = &episode;
    if (loadAction) loadAction();
}

void LoadAssetManager::InstantiateDependents(const std::string& emptyText) {
    // With A and B alive and B and C wanted, A is destroyed and dropped, B stays as it is and C is
    // created by the loop below.
    std::erase_if(prafabs, [this](const auto& entry) {
        if (Contains(prafabsPreload, entry.first)) return false;
        DestroyIfAlive(entry.second);
        return true;
    });
    for (const auto& [path, asset] : prafabsPreload) {
        auto entry = FindEntry(prafabs, path);
        // Tested before the template, so a dependent that is still alive serves the new screen
        // even if its template failed to load, and no error is logged.
        if (entry != prafabs.end() && entry->second) continue;
        if (!asset) {
            engine::Log::Error(path + emptyText);
            continue;
        }
        Instantiate(path, asset);
    }
}

// ---- unloading -----------------------------------------------------------------------------------------

void LoadAssetManager::Unload() {
    DestroyIfAlive(timelinePrefabs);
    timelinePrefabs.Reset();
}

void LoadAssetManager::Unload(const std::string& key) {
    auto entry = FindEntry(prafabs, key);
    // An unknown key is ignored. Only the instance goes; a template listed under the same key in
    // prafabsPreload stays.
    if (entry == prafabs.end()) return;
    DestroyIfAlive(entry->second);
    prafabs.erase(entry);
}

void LoadAssetManager::Collect() {
    for (const auto& [path, instance] : prafabs) DestroyIfAlive(instance);
    Unload();
    prafabs.clear();
    prafabsPreload.clear();
    // A preload still in flight belongs to the screen being left: its late completions must not count
    // into the next one. Templates stay cached by the catalogue; only their instances are destroyed here.
    ++generation_;
    // Drops the callbacks of an interrupted preload, so its load action does not run.
    loading_ = Loading{};
}

}  // namespace orvo
