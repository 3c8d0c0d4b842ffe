#pragma once
// Scenes by name, single-mode loading, and the objects kept across loads.
//
// A scene is made by its builder, a function registered under the scene's name that creates the scene's
// objects (Object::Create, Object::Instantiate). While the builder runs, the new scene is not loaded yet,
// so its components get no hooks and the builder can finish setting them up; activation then delivers
// OnCreated / OnEnabled in hierarchy order, and OnBeforeFirstFrame follows in the next frame.
//
// LoadSceneAsync(name) returns at once; the load happens in the async-completions step of the next frame
// (Runtime.h): every object of the active scene is destroyed (hooks run, routines stop, handles go
// empty), the builder builds the new scene, it becomes the active scene, and the operation completes.
// Kept objects (Object::KeepAcrossLoads) and their routines are not touched. Loads started together run
// one after another, in order.
#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Lifecycle;
class Object;

class SceneManager {
public:
    using Builder = std::function<void(Scene& scene)>;

    explicit SceneManager(Lifecycle& lifecycle);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // ---- registry ------------------------------------------------------------------------------
    // Replaces an earlier builder of the same name.
    void Register(std::string name, Builder builder);
    bool IsRegistered(std::string_view name) const;

    // ---- loading (single mode) -----------------------------------------------------------------
    // std::invalid_argument for a name that is not registered.
    std::shared_ptr<AsyncOperation<void>> LoadSceneAsync(const std::string& name);
    // Loads at once (the first scene at start-up). Not from inside a routine or a hook of an object the
    // load destroys.
    void LoadScene(const std::string& name);

    // ---- scenes --------------------------------------------------------------------------------
    // Before the first load: an empty scene named "".
    Scene& activeScene() { return *active_; }
    Scene& keptScene() { return *kept_; }

    // ---- kept objects --------------------------------------------------------------------------
    // Moves a root object into the kept scene (Object::KeepAcrossLoads calls this).
    void Keep(Object& root);
    // Moves a kept root back into the active scene, so the next load destroys it.
    void MoveToActiveScene(Object& root);

    // Destroys the objects of both scenes (Runtime shutdown).
    void DestroyAllObjects();

private:
    class LoadOperation;
    void Activate(const std::string& name);
    const Builder& BuilderOf(const std::string& name) const;

    Lifecycle& lifecycle_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
};

}  // namespace engine
