#pragma once
// The keyed asset catalogue: templates loaded and instantiated by key, asynchronously.
//
// A key is an exact string ("ShopPanel", "Assets/Project Folder/Orvo_MAC/Prefabs/Episodes/Tessaron/
// TimelinePrefabs/Ep01.prefab"). Each key has one source:
//   - a C++ template builder, registered by key (the panel and scene templates of game/*/templates), or
//   - a content file and a builder kind, declared in a manifest (content/assets.json):
//         { "<key>": { "builder": "<kind>", "file": "<file relative to the content folder>" }, ... }
//     The kind names a content builder registered beforehand; it turns the file's JSON into objects.
// A builder makes a template: a root object in no scene (Object::CreateTemplate) with its children and
// components; templates get no hooks (Object.h).
//
// Loads complete on the main thread, in the async-completions step of a later frame (Runtime.h), never
// inside the call that started them, and are never cancelled. LoadAssetAsync completes with the key's
// template, built on first use and cached: every later load of the key completes with the same template
// (templates are never released). InstantiateAsync completes with a new copy of it. A key that is not
// registered, a builder that fails or a content file that is missing or malformed completes with an
// empty handle and an error in the log naming the key (and, for content, the file and the fault); a
// failed load is not cached, so a later load tries again.
//
// Tests steer completions per key: latency in frames, forced failure, and holding completions to
// release them in a chosen order.
//
// Exactly one catalogue exists at a time; constructing it makes it current. It is used on the main thread
// only, while a Runtime exists.
#include "engine/assets/Resources.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/storage/Json.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// A load or instantiation by key; its result is empty when it failed.
using AssetOperation = AsyncOperation<Handle<Object>>;

// Where a key declared by a manifest comes from.
struct ContentSource {
    std::string kind;   // the builder kind
    ResourceFile file;  // the content file
};

// Builds the template of a key registered in code.
using TemplateBuilder = std::function<Object&()>;
// Builds a template from a content file's JSON; throws ContentError (file.Fail) for a fault in it.
using ContentBuilder = std::function<Object&(const json::Json& content, const ResourceFile& file)>;

class AssetCatalogue {
public:
    // std::logic_error when another catalogue exists.
    AssetCatalogue();
    // Held completions are dropped; operations still scheduled complete empty, with an error.
    ~AssetCatalogue();
    AssetCatalogue(const AssetCatalogue&) = delete;
    AssetCatalogue& operator=(const AssetCatalogue&) = delete;

    static AssetCatalogue& Current();
    static bool Exists();

    // ---- registration (std::logic_error for a key or kind registered twice) ---------------------
    void RegisterTemplate(const std::string& key, TemplateBuilder builder);
    // A builder kind that manifests may name ("episode", "scene", ...). Register kinds before manifests.
    void RegisterBuilder(const std::string& kind, ContentBuilder builder);
    // Reads a manifest (a file relative to Resources::Root()) and registers its keys. ContentError,
    // naming the manifest, when it does not parse, an entry is malformed, names an unknown builder kind
    // or repeats a registered key; nothing of that manifest is registered then. The entries' files are
    // read only when their keys are loaded.
    void RegisterManifest(const std::string& manifest = "assets.json");
    bool Has(const std::string& key) const;
    // The builder kind and file of a key a manifest declared; none for a key registered in code or
    // not registered.
    std::optional<ContentSource> ContentSourceOf(const std::string& key) const;
    // Why the latest load of `key` failed, as the log says it ("<file>: <fault>" for content); empty
    // when it succeeded or was never tried.
    std::string FailureOf(const std::string& key) const;

    // ---- loading -------------------------------------------------------------------------------
    // Completes with the key's template (shared by every load of the key).
    std::shared_ptr<AssetOperation> LoadAssetAsync(const std::string& key);
    // Completes with a new instance of the key's template under `parent` (none: a root of the active
    // scene), keeping its local layout. A parent destroyed before completion fails the instantiation.
    std::shared_ptr<AssetOperation> InstantiateAsync(const std::string& key, Object* parent = nullptr);

    // ---- test controls ---------------------------------------------------------------------------
    // Loads of `key` started from now on complete `frames` frames after they start (at least 1;
    // 1 by default).
    void SetLatency(const std::string& key, int frames);
    // Loads of `key` that come due while this is set complete empty, with an error.
    void SetFailure(const std::string& key, bool fail);
    // While on, completions that come due wait instead of completing, until released. Turning it off
    // releases every held completion.
    void HoldCompletions(bool hold);
    // The held completions of `key` complete in the next frame, in the order they came due; releases
    // made one after another complete in the order of the calls.
    void Release(const std::string& key);
    void ReleaseAll();
    std::size_t heldCount() const;

private:
    struct Impl;
    class Load;
    std::shared_ptr<Impl> impl_;
};

}  // namespace engine
