#pragma once
// CanvasGroup: alpha, interactability and raycast blocking for a whole subtree.
//
// Groups combine down the hierarchy: alpha multiplies, interactable and blocksRaycasts are ANDed over
// every enabled group on the object and its ancestors. A group with ignoreParentGroups ends the walk: the
// groups above it no longer count.
#include "engine/core/Behaviour.h"

namespace engine {

class Object;

class CanvasGroup : public Cloneable<CanvasGroup, Behaviour> {
public:
    // ---- settings ------------------------------------------------------------------------------
    float alpha() const { return alpha_; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // ---- the combined state of an object ----------------------------------------------------------
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Combined(const Object& object);

private:
    float alpha_ = 1.0f;
};

}  // namespace engine
