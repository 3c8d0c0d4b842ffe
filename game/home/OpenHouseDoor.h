#pragma once
// The doors of the house that a cut-scene swings open (its "OpenDoor" signal): each goes to its rest
// rotation.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Transform.h"

#include <vector>

namespace orvo {

class OpenHouseDoor : public engine::Cloneable<OpenHouseDoor, engine::Component> {
public:
    std::vector<engine::Handle<engine::Transform>> doors;

    // Every door's local rotation to (0, 0, 0).
    void OpenDoor();

    void RemapReferences(const engine::CloneMap& map) override {
        for (auto& door : doors) door = map.Remap(door);
    }
};

}  // namespace orvo
