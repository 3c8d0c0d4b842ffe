#pragma once
// Object: a named node of the scene hierarchy that carries components.
//
// An object has a name, an active switch, a parent and ordered children, and a list of components. It
// lives in a scene (Scene.h), or in none: an object in no scene is a template, built once (by a template
// builder or the asset catalogue) and copied with Instantiate; templates and their components never get
// hooks. An object is active in the hierarchy when it and all of its ancestors are active and its scene
// is loaded; only then do its components get hooks (Component.h, Behaviour.h).
//
// Creation and destruction:
//   Create        makes an empty object in the scene being built (inside a scene builder) or else in
//                 the active scene.
//   Instantiate   deep-copies an object or template with its components and children (names unchanged),
//                 optionally under a parent. Hooks of the copy run before Instantiate returns.
//   Destroy       is deferred to the end of the current frame (or of the next Tick when called between
//                 frames). Then, for the object's subtree, children before their parent, each component
//                 gets OnDisabled (when live) and OnDestroyed (when created), its routines stop, and
//                 every handle to it reads empty. Scene loads destroy at once, in the same order.
// Kept objects: KeepAcrossLoads moves a root object into the scene of kept objects, which scene loads
// leave alone; an object re-parented under a kept root is kept with it; SceneManager::MoveToActiveScene
// moves a kept root back.
//
// Objects are created and used on the main thread, through the current Runtime. Never hold an Object*
// across frames where it may be destroyed: hold a Handle<Object>.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Lifecycle;
class Scene;

class Object final : public HandleTarget {
public:
    // ---- creation and destruction (on the current Runtime) -------------------------------------
    static Object& Create(std::string name, Object* parent = nullptr);
    // An object in no scene, to be copied with Instantiate.
    static Object& CreateTemplate(std::string name);
    // With keepLocalLayout the copy keeps its local placement under `parent`; without, layout
    // components keep its world placement (Component::OnParentChanged). With no parent the copy is a
    // root of the scene being built, or of the active scene.
    static Object& Instantiate(const Object& original, Object* parent = nullptr, bool keepLocalLayout = true);
    static void Destroy(Object& object);
    static void Destroy(Component& component);

    // ---- finding: the active scene, then the kept objects, depth-first in sibling order -----------
    // The first active object with this name.
    static Object* Find(std::string_view name);
    template <class T>
    static T* FindFirstOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindAllOfType(bool includeInactive = false);
    // Calls `visit` for every object of the active scene and then of the kept scene until it returns
    // false.
    static void VisitSceneObjects(const std::function<bool(Object&)>& visit);

    // ---- identity ------------------------------------------------------------------------------
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // In no scene (a template, or a child of one).
    bool isTemplate() const { return scene() == nullptr; }
    // Destroy was called (or destruction is under way); the object is still usable until the frame ends.
    bool isDestroying() const { return destroying_; }

    // ---- activation ----------------------------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // ---- hierarchy -----------------------------------------------------------------------------
    Object* parent() const { return parent_; }
    // Appends this object to `parent`'s children (nullptr: becomes a root of the scene it was in).
    // Refused, with an error in the log, when `parent` is this object or one of its descendants.
    void SetParent(Object* parent, bool keepWorldLayout = true);
    const std::vector<Object*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Object& child(std::size_t index) const { return *children_.at(index); }
    // Position among its siblings (the scene's roots for a root object).
    int siblingIndex() const;
    // Moves it among its siblings; the index is clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Object& root();
    // The scene of its root; nullptr for templates.
    Scene* scene() const;

    // ---- kept across scene loads ---------------------------------------------------------------
    // Only for root objects in a scene; otherwise a warning is logged and nothing changes.
    void KeepAcrossLoads();
    bool isKept() const;

    // ---- components ----------------------------------------------------------------------------
    // Constructs T with `args` and attaches it; OnCreated (and OnEnabled) run before it returns when the
    // object is live.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    // The first component that is a T (or derived from T), or nullptr.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // The components that are a T on this object and every object below it, depth-first in sibling
    // order, appended to `out` (which is not cleared, so a reused buffer allocates nothing once grown).
    // Without includeInactive, objects switched off (activeSelf false) are skipped with everything under
    // them; this works alike for live objects and templates, whose objects are never live.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // The first such component, or nullptr.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Made by the Lifecycle only.
    struct Key {
    private:
        Key() = default;
        friend class Lifecycle;
    };
    Object(Key, Lifecycle& lifecycle, std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object() override;

private:
    friend class Lifecycle;

    void Attach(std::unique_ptr<Component> component);
    std::vector<Object*>* Siblings();

    Lifecycle* lifecycle_;
    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;      // Destroy called or destruction under way
    bool destroyingNow_ = false;   // its destruction hooks are running
    bool dead_ = false;            // destroyed; memory waits for the end of the frame
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;       // roots only
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::size_t storeIndex_ = 0;   // position in the Lifecycle's store
};

// ---- templates ---------------------------------------------------------------------------------------

template <class T, class... Args>
T& Object::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *component;
    Attach(std::move(component));
    return result;
}

template <class T>
T* Object::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr && component->alive()) return match;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
    std::vector<T*> result;
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr && component->alive()) {
            result.push_back(match);
        }
    }
    return result;
}

template <class T>
void Object::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeSelf_) return;
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr && component->alive()) {
            out.push_back(match);
        }
    }
    for (const Object* child : children_) {
        if (!child->dead_) child->GetComponentsInChildren(out, includeInactive);
    }
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeSelf_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const Object* child : children_) {
        if (child->dead_) continue;
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
T* Object::FindFirstOfType(bool includeInactive) {
    T* found = nullptr;
    VisitSceneObjects([&](Object& object) {
        if (includeInactive || object.activeInHierarchy()) found = object.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> Object::FindAllOfType(bool includeInactive) {
    std::vector<T*> found;
    VisitSceneObjects([&](Object& object) {
        if (includeInactive || object.activeInHierarchy()) {
            for (T* component : object.GetComponents<T>()) found.push_back(component);
        }
        return true;
    });
    return found;
}

}  // namespace engine
