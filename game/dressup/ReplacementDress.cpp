/*
 * Puts a wearable mesh on a character by cloning the source renderer next to the armature and
 * rebinding the clone's bones to that armature; the source is only read. Without an armature
 * nothing is created and the caller gets null.
 */
#include "game/dressup/ReplacementDress.h"

#include "engine/render/Wearables.h"

namespace orvo {

engine::SkinnedMeshRenderer* ReplacementDress::AddWearable(const engine::SkinnedMeshRenderer& smr,
                                                           bool /*rebindWearable*/) {
    engine::Transform* armature = charArmature.Get();
    if (armature == nullptr) return nullptr;
    engine::Object* parent = armature->object().parent();
    // An armature at the top of the hierarchy has no parent, so the clone goes under the armature
    // itself.
    if (parent == nullptr) parent = &armature->object();
    engine::SkinnedMeshRenderer& copy = CreateNewMeshForWearable(smr, *parent);
    if (engine::Transform* root = charRootBone.Get()) copy.rootBone = engine::Handle<engine::Transform>(root);
    engine::Wearables::RebindBones(copy, *armature);
    return &copy;
}

engine::SkinnedMeshRenderer& ReplacementDress::CreateNewMeshForWearable(const engine::SkinnedMeshRenderer& smr,
                                                                        engine::Object& wearableParent) {
    return engine::Wearables::CloneMesh(smr, wearableParent);
}

}  // namespace orvo
