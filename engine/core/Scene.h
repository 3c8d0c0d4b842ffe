#pragma once
// A scene: a named set of root objects (children belong to their root's scene).
//
// The SceneManager (SceneManager.h) holds two: the active scene, which a scene load replaces, and the
// scene of kept objects, which survives every load. A scene under construction is not loaded yet: its
// objects get their hooks when it is activated. Scene references stay valid until the next scene load.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Object;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // Activated: its active objects are live.
    bool isLoaded() const { return loaded_; }
    // Root objects in sibling order.
    const std::vector<Object*>& roots() const { return roots_; }
    std::size_t rootCount() const { return roots_.size(); }

private:
    friend class Lifecycle;
    friend class Object;
    friend class SceneManager;

    std::string name_;
    bool loaded_ = false;
    std::vector<Object*> roots_;
};

}  // namespace engine
