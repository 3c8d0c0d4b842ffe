/*
 * Folds the canvas groups on an object and its ancestors into one state, walking upwards from the
 * object.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Object.h"

#include <algorithm>

namespace engine {

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

CanvasGroup::State CanvasGroup::Combined(const Object& object) {
    State state;
    for (const Object* o = &object; o != nullptr; o = o->parent()) {
        bool stop = false;
        for (const auto& component : o->components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (group == nullptr || !group->alive() || !group->enabled()) continue;
            state.alpha *= group->alpha_;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            // The flag ends the walk only after this object's components are done, so the group
            // itself still counts: two groups of alpha 0.5 here give 0.25.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
    }
    return state;
}

}  // namespace engine
