/*
 * Sets each listed door straight to its zero local rotation, without a tween.
 */
#include "game/home/OpenHouseDoor.h"

namespace orvo {

void OpenHouseDoor::OpenDoor() {
    for (const auto& handle : doors) {
        if (engine::Transform* door = handle.Get()) door->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    }
}

}  // namespace orvo
