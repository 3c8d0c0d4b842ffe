/*
 * Replaces the active scene by running a builder registered under a name, and moves root objects
 * between the active scene and the kept one. LoadScene and LoadSceneAsync both check the name
 * first and end in Activate, the second through an operation that comes due later. Activate points
 * the lifecycle's creationScene at the new scene, so that what the builder creates lands there.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <stdexcept>

namespace engine {

class SceneManager::LoadOperation : public AsyncOperation<void> {
public:
    LoadOperation(SceneManager& manager, std::string name) : manager_(manager), name_(std::move(name)) {}

    void OnDue() override {
        // Activate looks the builder up again by name, so one registered since the request is the
        // one that runs.
        manager_.Activate(name_);
        Complete();
    }

private:
    SceneManager& manager_;
    std::string name_;
};

SceneManager::SceneManager(Lifecycle& lifecycle)
    : lifecycle_(lifecycle), active_(std::make_unique<Scene>("")), kept_(std::make_unique<Scene>("Kept")) {
    // Both start out loaded, as neither goes through Activate, which sets the flag for later
    // scenes.
    active_->loaded_ = true;
    kept_->loaded_ = true;
    lifecycle_.creationScene = active_.get();
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneManager::IsRegistered(std::string_view name) const { return builders_.find(name) != builders_.end(); }

const SceneManager::Builder& SceneManager::BuilderOf(const std::string& name) const {
    auto it = builders_.find(name);
    if (it == builders_.end()) throw std::invalid_argument("Scene \"" + name + "\" is not registered");
    return it->second;
}

std::shared_ptr<AsyncOperation<void>> SceneManager::LoadSceneAsync(const std::string& name) {
    // Called only for its throw, so an unknown name fails at the request and not in a later frame.
    BuilderOf(name);
    auto operation = std::make_shared<LoadOperation>(*this, name);
    operation->CompleteLater(1);
    return operation;
}

void SceneManager::LoadScene(const std::string& name) {
    BuilderOf(name);
    Activate(name);
}

void SceneManager::Activate(const std::string& name) {
    // The old objects go before the builder runs. Until active_ is replaced below, activeScene()
    // still returns the old scene.
    lifecycle_.DestroyRoots(*active_);
    auto next = std::make_unique<Scene>(name);
    lifecycle_.creationScene = next.get();
    try {
        BuilderOf(name)(*next);
    } catch (const std::exception& e) {
        // Start with what was built rather than leave the game without an active scene.
        Log::Error("Scene \"" + name + "\" failed to build: " + e.what());
    }
    active_ = std::move(next);
    lifecycle_.creationScene = active_.get();
    // Set before the refresh, so hooks that run there see a loaded scene.
    active_->loaded_ = true;
    const std::vector<Object*>& roots = active_->roots_;
    // Hooks may create roots and make the vector grow, so the loop uses an index and reads the
    // size each time; roots added at the end are refreshed too.
    for (std::size_t i = 0; i < roots.size(); ++i) lifecycle_.Refresh(*roots[i]);
}

void SceneManager::Keep(Object& root) {
    if (root.parent() != nullptr || root.scene() == nullptr) {
        Log::Warning("Only root objects of a scene can be kept across loads: \"" + root.name() + "\"");
        return;
    }
    // Keeping an object that is already kept changes nothing.
    if (root.scene() != kept_.get()) lifecycle_.MoveRoot(root, kept_.get());
}

void SceneManager::MoveToActiveScene(Object& root) {
    if (root.parent() != nullptr || root.scene() == nullptr) {
        Log::Warning("Only root objects of a scene can move to the active scene: \"" + root.name() + "\"");
        return;
    }
    if (root.scene() != active_.get()) lifecycle_.MoveRoot(root, active_.get());
}

void SceneManager::DestroyAllObjects() {
    lifecycle_.DestroyRoots(*active_);
    lifecycle_.DestroyRoots(*kept_);
}

}  // namespace engine
