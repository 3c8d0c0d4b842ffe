/*
 * Puts copies of skinned meshes onto another rig: finds meshes by object name, clones the carrying
 * object under a new parent and points the bones at same-named transforms of an armature. Attach
 * runs clone and rebind in that order, so only the copy's bone handles are rewritten.
 */
#include "engine/render/Wearables.h"

#include <cassert>

namespace engine {

void Wearables::FindSkinnedMeshes(const Object& root, std::string_view name, std::vector<SkinnedMeshRenderer*>& out) {
    std::vector<SkinnedMeshRenderer*> all;
    root.GetComponentsInChildren(all, true);
    for (SkinnedMeshRenderer* renderer : all) {
        // Appends, so what the caller already had in out stays.
        if (renderer->object().name() == name) out.push_back(renderer);
    }
}

SkinnedMeshRenderer* Wearables::FirstSkinnedMesh(const Object& root) {
    return root.GetComponentInChildren<SkinnedMeshRenderer>(true);
}

SkinnedMeshRenderer& Wearables::CloneMesh(const SkinnedMeshRenderer& source, Object& parent) {
    const Object& carrier = source.object();
    // Which of the carrier's skinned meshes the source is, to return the same one on the copy.
    const std::vector<SkinnedMeshRenderer*> own = carrier.GetComponents<SkinnedMeshRenderer>();
    // The index carries over to the copy: a source that is second of two gives place 1, so
    // copied[1] is returned.
    std::size_t place = 0;
    while (place < own.size() && own[place] != &source) ++place;

    const Transform* sourceTransform = carrier.GetComponent<Transform>();
    const Transform::Pose pose = sourceTransform != nullptr ? sourceTransform->worldPose() : Transform::Pose{};
    Object& copy = Object::Instantiate(carrier, &parent, true);
    copy.SetName(carrier.name());
    // Puts the copy where the source stands in the world, as far as the new parent's scale can be
    // divided out.
    if (Transform* copyTransform = copy.GetComponent<Transform>()) copyTransform->SetWorldPose(pose);

    const std::vector<SkinnedMeshRenderer*> copied = copy.GetComponents<SkinnedMeshRenderer>();
    assert(place < copied.size());
    return *copied[place];
}

std::size_t Wearables::RebindBones(SkinnedMeshRenderer& renderer, const Transform& armature) {
    std::vector<Transform*> skeleton;
    armature.object().GetComponentsInChildren(skeleton, true);
    std::size_t replaced = 0;
    for (Handle<Transform>& bone : renderer.bones) {
        const Transform* current = bone.Get();
        if (current == nullptr) continue;
        const std::string& name = current->object().name();
        for (Transform* candidate : skeleton) {
            if (candidate->object().name() == name) {
                // A bone already bound to the match is not counted. With bones Hip and Tail and an
                // armature holding only another Hip, the result is 1 and Tail keeps its old
                // transform.
                if (candidate != current) ++replaced;
                bone = Handle<Transform>(candidate);
                break;
            }
        }
    }
    return replaced;
}

SkinnedMeshRenderer& Wearables::Attach(const SkinnedMeshRenderer& source, Object& parent, const Transform& armature,
                                       Transform* rootBone) {
    SkinnedMeshRenderer& copy = CloneMesh(source, parent);
    // RebindBones does not touch rootBone, so it is set here; null keeps the one the clone came
    // with.
    if (rootBone != nullptr) copy.rootBone = Handle<Transform>(rootBone);
    RebindBones(copy, armature);
    return copy;
}

}  // namespace engine
