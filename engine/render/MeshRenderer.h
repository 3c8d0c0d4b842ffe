#pragma once
// MeshRenderer: a rigid mesh drawn with its materials (a piece of furniture, a wall, a floor).
//
// On top of a Renderer's switch and material slots (Renderer.h) it names the mesh it draws. The house's
// material slots put one shared material on every mesh renderer under them, so a wall's paint is one
// SetSharedMaterial per renderer and tests read the material back by name.
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

class MeshRenderer : public Cloneable<MeshRenderer, Renderer> {
public:
    // The mesh asset it draws; shared by every copy.
    Mesh sharedMesh;
};

}  // namespace engine
