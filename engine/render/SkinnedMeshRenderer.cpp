/*
 * Redirects a skinned mesh's bone and root handles through a clone map.
 */
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

void SkinnedMeshRenderer::RemapReferences(const CloneMap& map) {
    for (Handle<Transform>& bone : bones) bone = map.Remap(bone);
    rootBone = map.Remap(rootBone);
}

}  // namespace engine
