#pragma once
// SkinnedMeshRenderer: a mesh bent by a skeleton (an outfit, a body, a hair style, a face).
//
// On top of a Renderer's switch and materials (Renderer.h) it names its shared mesh, the bones that bend
// it and its root bone. Bones are transforms of the character's skeleton (Transform.h), held as weak
// handles: a destroyed bone reads empty. A copy made by Object::Instantiate points its bones at the
// copied bones when they were copied with it, else at the original ones; Wearables (Wearables.h) rebinds
// a copied wearable to another rig's skeleton by bone name.
#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Transform.h"

#include <vector>

namespace engine {

class SkinnedMeshRenderer : public Cloneable<SkinnedMeshRenderer, Renderer> {
public:
    // ---- shape and skeleton --------------------------------------------------------------------
    // The mesh asset it draws; shared by every copy (its name is what catalogues key on).
    Mesh sharedMesh;
    // The skeleton's transforms in the mesh's bone order.
    std::vector<Handle<Transform>> bones;
    Handle<Transform> rootBone;

    void RemapReferences(const CloneMap& map) override;
};

}  // namespace engine
