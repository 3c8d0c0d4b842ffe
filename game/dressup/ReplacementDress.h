#pragma once
// ReplacementDress: puts a wearable's skinned mesh on this rig: a copy under the armature's parent, bound to
// the rig's root bone and to the rig's bones by name (Wearables.h).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Transform.h"

namespace orvo {

class ReplacementDress : public engine::Cloneable<ReplacementDress, engine::Component> {
public:
    engine::Handle<engine::Transform> charArmature;  // the root of the rig's bones
    engine::Handle<engine::Transform> charRootBone;  // the root bone of every copy

    // The copy of `smr` worn by the rig. The rig has no animator to rebind, so `rebindWearable` changes
    // nothing (the look applier never asks for it). nullptr without an armature.
    engine::SkinnedMeshRenderer* AddWearable(const engine::SkinnedMeshRenderer& smr, bool rebindWearable);
    // A copy of the object carrying `smr`, named like it, under `wearableParent` at its world placement.
    static engine::SkinnedMeshRenderer& CreateNewMeshForWearable(const engine::SkinnedMeshRenderer& smr,
                                                                 engine::Object& wearableParent);

    void RemapReferences(const engine::CloneMap& map) override {
        charArmature = map.Remap(charArmature);
        charRootBone = map.Remap(charRootBone);
    }
};

}  // namespace orvo
