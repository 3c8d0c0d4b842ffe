/*
 * Builds the heroine's rig as one object tree: a chain of bones under an armature, then the
 * components that dress her, then four skinned meshes bound to those bones. The bones come first
 * because the dress component and the meshes take references to them. The controller is given the
 * other two components and the four starting renderers.
 */
#include "game/dressup/templates/HeroineRigTemplate.h"

#include "engine/render/MaterialLibrary.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Transform.h"
#include "game/core/data/DataManager.h"
#include "game/dressup/ClothChangingController.h"
#include "game/dressup/LockClothChanging.h"
#include "game/dressup/ReplacementDress.h"

namespace orvo {
namespace {

engine::SkinnedMeshRenderer& AddMesh(engine::Object& rig, const std::string& name, const std::string& mesh,
                                     const std::string& material, const std::string& shader,
                                     const std::vector<engine::Transform*>& bones) {
    engine::Object& object = engine::Object::Create(name, &rig);
    object.AddComponent<engine::Transform>();
    auto& renderer = object.AddComponent<engine::SkinnedMeshRenderer>();
    renderer.sharedMesh = engine::Mesh::Named(mesh);
    // Each mesh gets the whole bone list in the same order, so index 3 is Chest for all of them.
    for (engine::Transform* bone : bones) renderer.bones.emplace_back(bone);
    // Bone 1, the Hips in this rig, is the root bone; a skeleton of one bone falls back to that
    // bone. The list must not be empty, since front() needs an element.
    renderer.rootBone = bones.size() > 1 ? bones[1] : bones.front();
    renderer.SetSharedMaterial(engine::MaterialLibrary::Main().GetOrCreate(material, shader));
    return renderer;
}

}  // namespace

const std::vector<std::string>& HeroineBoneNames() {
    static const std::vector<std::string> names{"Root", "Hips", "Spine", "Chest", "Neck", "Head"};
    return names;
}

engine::Object& BuildHeroineRig(engine::Object& parent) {
    engine::Object& rig = engine::Object::Create("Heroine", &parent);
    rig.AddComponent<engine::Transform>();
    engine::Object& armatureObject = engine::Object::Create("Armature", &rig);
    auto& armature = armatureObject.AddComponent<engine::Transform>();
    std::vector<engine::Transform*> bones;
    engine::Object* above = &armatureObject;
    for (const std::string& name : HeroineBoneNames()) {
        engine::Object& bone = engine::Object::Create(name, above);
        bones.push_back(&bone.AddComponent<engine::Transform>());
        // Each bone becomes the parent of the next, which turns the flat name list into a chain:
        // Armature, Root, Hips and so on down to Head.
        above = &bone;
    }

    auto& dress = rig.AddComponent<ReplacementDress>();
    dress.charArmature = armature;
    // The same index that AddMesh uses, so worn copies and the starting meshes share a root bone.
    // Reordering the bone names moves both.
    dress.charRootBone = bones[1];
    auto& lock = rig.AddComponent<LockClothChanging>();
    lock.clothChangingData = &DataManager::_allConfig.clothChangingData;

    auto& controller = rig.AddComponent<ClothChangingController>();
    controller.lockClothChanging = lock;
    controller.replacementDress = dress;
    controller.initialOutfit = AddMesh(rig, "suit1", "suit1", "suit1", "outfit", bones);
    controller.initialHaircut = AddMesh(rig, "hair_000", "hair_000", "hair_000", "haircolor", bones);
    controller.faceRenderer = AddMesh(rig, "Face", "face", "face", "face", bones);
    controller.eyeRenderer = AddMesh(rig, "Eyes", "eyes", "eye", "eye", bones);
    return rig;
}

}  // namespace orvo
