#pragma once
// Wearables: putting a skinned mesh from a template (an outfit, a body, a hair style) on a character rig.
//
// A wearable is a template in the asset catalogue (AssetCatalogue.h), loaded by key: its hierarchy holds
// one or more skinned meshes (SkinnedMeshRenderer.h) whose bones are transforms named like the rig's.
// Putting one on takes three steps, each offered on its own and together as Attach:
//   1. find the mesh in the loaded template: by object name (FindSkinnedMeshes) or the first one
//      (FirstSkinnedMesh); the whole hierarchy is searched, the root and switched-off objects included;
//   2. copy the object that carries it (with its children) under a parent of the rig, with the source's
//      object name and world placement (CloneMesh); the template is left as it was;
//   3. rebind the copy to the rig: its root bone becomes the rig's, and each bone is replaced by the
//      transform of the rig's armature (itself included) with exactly the same object name (RebindBones);
//      a bone without a namesake keeps the transform it had.
// The copy is an ordinary live object of the rig: switch it on and off (Renderer::SetEnabled) instead of
// loading it again. Attaching allocates (it copies objects); only do it on a wearable's first use.
#include "engine/core/Object.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Transform.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

class Wearables {
public:
    // ---- finding meshes in a template ----------------------------------------------------------
    // The skinned meshes of `root`'s hierarchy whose object is named `name`, depth-first in sibling
    // order, appended to `out`.
    static void FindSkinnedMeshes(const Object& root, std::string_view name, std::vector<SkinnedMeshRenderer*>& out);
    // The first skinned mesh of `root`'s hierarchy, or nullptr.
    static SkinnedMeshRenderer* FirstSkinnedMesh(const Object& root);

    // ---- putting one on ------------------------------------------------------------------------
    // A copy of the object carrying `source`, named like it, under `parent` at the source's world
    // placement; returns the copy's renderer (the one in the source's place on the copied object).
    static SkinnedMeshRenderer& CloneMesh(const SkinnedMeshRenderer& source, Object& parent);
    // Replaces each bone of `renderer` by the namesake transform of `armature`'s hierarchy (armature
    // included); returns how many bones were replaced.
    static std::size_t RebindBones(SkinnedMeshRenderer& renderer, const Transform& armature);
    // CloneMesh under `parent`, then the root bone (when given) and RebindBones to `armature`.
    static SkinnedMeshRenderer& Attach(const SkinnedMeshRenderer& source, Object& parent, const Transform& armature,
                                       Transform* rootBone);
};

}  // namespace engine
