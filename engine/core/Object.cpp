/*
 * Keeps the object tree consistent, leaving storage, linking and hooks to the Lifecycle. A new or
 * moved object passes through the same steps: Link places it in the tree, components may be told
 * of the new parent, and Refresh comes last because activity depends on the ancestors and scene
 * just set. Only a root stores its scene, so scene, kept and sibling queries start from the parent
 * chain.
 */
#include "engine/core/Object.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Object::Object(Key, Lifecycle& lifecycle, std::string name) : lifecycle_(&lifecycle), name_(std::move(name)) {}

Object::~Object() = default;

// ---- creation and destruction ------------------------------------------------------------------------

Object& Object::Create(std::string name, Object* parent) {
    Lifecycle& lifecycle = Runtime::Current().lifecycle();
    Object& object = lifecycle.NewObject(std::move(name));
    // A child finds its scene through its root, so a scene is passed only when there is no parent.
    lifecycle.Link(object, parent, parent == nullptr ? lifecycle.creationScene : nullptr);
    lifecycle.Refresh(object);
    return object;
}

Object& Object::CreateTemplate(std::string name) { return Runtime::Current().lifecycle().NewObject(std::move(name)); }

Object& Object::Instantiate(const Object& original, Object* parent, bool keepLocalLayout) {
    Lifecycle& lifecycle = Runtime::Current().lifecycle();
    Object& copy = lifecycle.Clone(original);
    if (parent != nullptr) {
        lifecycle.Link(copy, parent, nullptr);
        // Indexed, with the size read again on each pass, so a component added by OnParentChanged
        // cannot invalidate the loop.
        for (std::size_t i = 0; i < copy.components_.size(); ++i) {
            // The flag is inverted because the hook asks whether to keep the world placement.
            copy.components_[i]->OnParentChanged(nullptr, !keepLocalLayout);
        }
    } else {
        lifecycle.Link(copy, nullptr, lifecycle.creationScene);
    }
    lifecycle.Refresh(copy);
    return copy;
}

void Object::Destroy(Object& object) { object.lifecycle_->QueueDestroy(object); }

void Object::Destroy(Component& component) { component.object().lifecycle_->QueueDestroy(component); }

// ---- finding -----------------------------------------------------------------------------------------

namespace {
// Parent first, then children. A false from any visit unwinds the whole recursion. The child list
// is iterated directly, so `visit` must not add, remove or reorder children.
bool VisitTree(Object& object, const std::function<bool(Object&)>& visit) {
    if (!visit(object)) return false;
    for (Object* child : object.children()) {
        if (!VisitTree(*child, visit)) return false;
    }
    return true;
}
}  // namespace

void Object::VisitSceneObjects(const std::function<bool(Object&)>& visit) {
    SceneManager& scenes = Runtime::Current().scenes();
    for (Scene* scene : {&scenes.activeScene(), &scenes.keptScene()}) {
        for (Object* root : scene->roots()) {
            if (!VisitTree(*root, visit)) return;
        }
    }
}

Object* Object::Find(std::string_view name) {
    Object* found = nullptr;
    VisitSceneObjects([&](Object& object) {
        if (object.activeInHierarchy() && object.name() == name) found = &object;
        return found == nullptr;
    });
    return found;
}

// ---- activation and hierarchy ------------------------------------------------------------------------

void Object::SetActive(bool active) {
    if (active == activeSelf_ || dead_) return;
    activeSelf_ = active;
    lifecycle_->Refresh(*this);
}

void Object::SetParent(Object* parent, bool keepWorldLayout) {
    if (parent == parent_ || dead_) return;
    // Starts at the new parent itself, so parenting an object to itself is refused too; a null
    // parent skips the loop. A cycle would make root() and scene() climb forever.
    for (const Object* ancestor = parent; ancestor != nullptr; ancestor = ancestor->parent_) {
        if (ancestor == this) {
            Log::Error("SetParent refused: \"" + parent->name() + "\" is \"" + name_ + "\" or inside it");
            return;
        }
    }
    Object* oldParent = parent_;
    // Read before Link, while parent_ still leads to the old root. An object that becomes a root
    // stays in this scene, and a template's child gets null and stays a template.
    Scene* home = scene();
    lifecycle_->Link(*this, parent, home);
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->OnParentChanged(oldParent, keepWorldLayout);
    lifecycle_->Refresh(*this);
}

std::vector<Object*>* Object::Siblings() {
    if (parent_ != nullptr) return &parent_->children_;
    if (scene_ != nullptr) return &scene_->roots_;
    return nullptr;
}

int Object::siblingIndex() const {
    const std::vector<Object*>* siblings = const_cast<Object*>(this)->Siblings();
    if (siblings == nullptr) return 0;
    auto it = std::find(siblings->begin(), siblings->end(), this);
    return static_cast<int>(it - siblings->begin());
}

void Object::SetSiblingIndex(int index) {
    std::vector<Object*>* siblings = Siblings();
    if (siblings == nullptr) return;
    const int last = static_cast<int>(siblings->size()) - 1;
    // The list holds at least this object, so last is never negative and the clamp bounds are
    // valid.
    const int target = std::clamp(index, 0, last);
    const int current = siblingIndex();
    if (current == target) return;
    // The target is the final position, counted after the removal: moving A to 2 in A B C D leaves
    // B C D, then gives B C A D.
    siblings->erase(siblings->begin() + current);
    siblings->insert(siblings->begin() + target, this);
}

void Object::SetAsLastSibling() {
    if (const std::vector<Object*>* siblings = Siblings()) SetSiblingIndex(static_cast<int>(siblings->size()) - 1);
}

Object& Object::root() {
    Object* top = this;
    while (top->parent_ != nullptr) top = top->parent_;
    return *top;
}

Scene* Object::scene() const {
    const Object* top = this;
    while (top->parent_ != nullptr) top = top->parent_;
    return top->scene_;
}

// ---- kept across scene loads -------------------------------------------------------------------------

void Object::KeepAcrossLoads() { Runtime::Current().scenes().Keep(*this); }

// Goes through the root's scene, so children of a kept root count as kept.
bool Object::isKept() const { return scene() == &Runtime::Current().scenes().keptScene(); }

// ---- components --------------------------------------------------------------------------------------

void Object::Attach(std::unique_ptr<Component> component) { lifecycle_->Attach(*this, std::move(component)); }

}  // namespace engine
