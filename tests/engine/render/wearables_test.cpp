// Wearables: a skinned mesh loaded from the asset catalogue, found by name in its template, copied onto
// a rig and rebound to the rig's bones by name; and the hierarchy searches it is built on.
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Transform.h"
#include "engine/render/Wearables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

const char* const kRigBones[] = {"Root", "Hips", "Spine", "Neck", "Head"};

// A bone chain Root > Hips > Spine > Neck > Head under `parent`; the transforms in that order.
std::vector<Transform*> MakeSkeleton(Object& parent, bool inTemplate) {
    std::vector<Transform*> bones;
    Object* at = &parent;
    for (const char* name : kRigBones) {
        Object& bone = inTemplate ? Object::CreateTemplate(name) : Object::Create(name, at);
        if (inTemplate) bone.SetParent(at);
        auto& transform = bone.AddComponent<Transform>();
        transform.SetLocalPosition({0, 0.2f, 0});
        bones.push_back(&transform);
        at = &bone;
    }
    return bones;
}

class WearablesTest : public ::testing::Test {
protected:
    WearablesTest() {
        // "suit1": a decoy mesh, then the mesh named like the key (bones: the template's own Hips and
        // Spine plus a bone the rig lacks), placed 1 up from the template's origin.
        catalogue.RegisterTemplate("suit1", [this]() -> Object& {
            Object& root = Object::CreateTemplate("suit1");
            root.AddComponent<Transform>();
            Object& armature = Object::CreateTemplate("Armature");
            armature.SetParent(&root);
            armature.AddComponent<Transform>();
            templateBones = MakeSkeleton(armature, true);
            Object& cape = Object::CreateTemplate("CapeBone");
            cape.SetParent(&armature);
            Transform& capeBone = cape.AddComponent<Transform>();

            Object& decoy = Object::CreateTemplate("suit1_lod");
            decoy.SetParent(&root);
            decoy.AddComponent<SkinnedMeshRenderer>().sharedMesh = Mesh::Named("suit1_lod");

            Object& mesh = Object::CreateTemplate("suit1");
            mesh.SetParent(&root);
            mesh.AddComponent<Transform>().SetLocalPosition({0, 1, 0});
            auto& renderer = mesh.AddComponent<SkinnedMeshRenderer>();
            renderer.sharedMesh = Mesh::Named("suit1");
            renderer.bones = {templateBones[1], templateBones[2], &capeBone};
            renderer.rootBone = templateBones[0];
            renderer.SetSharedMaterials({std::make_shared<Material>("standard", "Suit_Mat")});
            return root;
        });
        // "hair_010": a hair style with two meshes under a switched-off group; the first one wins.
        catalogue.RegisterTemplate("hair_010", []() -> Object& {
            Object& root = Object::CreateTemplate("hair_010");
            Object& group = Object::CreateTemplate("group");
            group.SetParent(&root);
            group.SetActive(false);
            for (const char* name : {"hair_front", "hair_back"}) {
                Object& mesh = Object::CreateTemplate(name);
                mesh.SetParent(&group);
                mesh.AddComponent<SkinnedMeshRenderer>().sharedMesh = Mesh::Named(name);
            }
            return root;
        });

        Object& rig = Object::Create("Heroine");
        rigTransform = &rig.AddComponent<Transform>();
        rigTransform->SetLocalPosition({5, 0, 0});
        Object& armature = Object::Create("Armature", &rig);
        armature.AddComponent<Transform>();
        rigArmature = armature.GetComponent<Transform>();
        rigBones = MakeSkeleton(armature, false);
    }

    Handle<Object> Load(const std::string& key) {
        auto op = catalogue.LoadAssetAsync(key);
        for (int frame = 0; frame < 5 && !op->isDone(); ++frame) runtime.Tick(0.1f);
        return op->result();
    }

    Runtime runtime;
    AssetCatalogue catalogue;
    std::vector<Transform*> templateBones;
    Transform* rigTransform = nullptr;
    Transform* rigArmature = nullptr;
    std::vector<Transform*> rigBones;
};

TEST_F(WearablesTest, ALoadedOutfitIsCopiedOntoTheRigAndReboundToItsBonesByName) {
    Object* loaded = Load("suit1").Get();
    ASSERT_NE(loaded, nullptr);

    std::vector<SkinnedMeshRenderer*> found;
    Wearables::FindSkinnedMeshes(*loaded, "suit1", found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->sharedMesh, Mesh::Named("suit1"));
    Transform* capeBone = found[0]->bones[2].Get();

    SkinnedMeshRenderer& worn = Wearables::Attach(*found[0], rigTransform->object(), *rigArmature, rigBones[0]);

    // A live object of the rig, named like its source, at the source's world placement.
    EXPECT_EQ(worn.object().name(), "suit1");
    EXPECT_EQ(worn.object().parent(), &rigTransform->object());
    EXPECT_FALSE(worn.object().isTemplate());
    EXPECT_TRUE(worn.isShown());
    const Vec3 world = worn.object().GetComponent<Transform>()->position();
    EXPECT_NEAR(world.x, 0.0f, 1e-5f);
    EXPECT_NEAR(world.y, 1.0f, 1e-5f);
    // The rig's own bones, by identity; the bone the rig lacks keeps the template's.
    ASSERT_EQ(worn.bones.size(), 3u);
    EXPECT_EQ(worn.bones[0].Get(), rigBones[1]);
    EXPECT_EQ(worn.bones[1].Get(), rigBones[2]);
    EXPECT_EQ(worn.bones[2].Get(), capeBone);
    EXPECT_EQ(worn.rootBone.Get(), rigBones[0]);
    // It shares the template's material until it asks for its own.
    EXPECT_EQ(worn.sharedMaterial(), found[0]->sharedMaterial());

    // The template is untouched: a second wearer gets the same start.
    EXPECT_EQ(found[0]->bones[0].Get(), templateBones[1]);
    EXPECT_EQ(found[0]->rootBone.Get(), templateBones[0]);
    EXPECT_EQ(Load("suit1").Get(), loaded);
}

TEST_F(WearablesTest, RebindingMatchesNamesExactlyAndCountsOnlyRealReplacements) {
    Object* loaded = Load("suit1").Get();
    ASSERT_NE(loaded, nullptr);
    std::vector<SkinnedMeshRenderer*> found;
    Wearables::FindSkinnedMeshes(*loaded, "suit1", found);
    SkinnedMeshRenderer& worn = Wearables::CloneMesh(*found[0], rigTransform->object());
    EXPECT_EQ(worn.bones[0].Get(), templateBones[1]);  // a copy alone keeps the template's bones

    EXPECT_EQ(Wearables::RebindBones(worn, *rigArmature), 2u);
    EXPECT_EQ(Wearables::RebindBones(worn, *rigArmature), 0u);

    // "hips" is not "Hips".
    rigBones[1]->object().SetName("hips");
    SkinnedMeshRenderer& again = Wearables::CloneMesh(*found[0], rigTransform->object());
    EXPECT_EQ(Wearables::RebindBones(again, *rigArmature), 1u);
    EXPECT_EQ(again.bones[0].Get(), templateBones[1]);
    EXPECT_EQ(again.bones[1].Get(), rigBones[2]);
}

TEST_F(WearablesTest, TheFirstMeshIsFoundAlsoUnderSwitchedOffObjects) {
    Object* hair = Load("hair_010").Get();
    ASSERT_NE(hair, nullptr);
    SkinnedMeshRenderer* first = Wearables::FirstSkinnedMesh(*hair);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object().name(), "hair_front");
    std::vector<SkinnedMeshRenderer*> byName;
    Wearables::FindSkinnedMeshes(*hair, "hair_back", byName);
    EXPECT_EQ(byName.size(), 1u);
    Wearables::FindSkinnedMeshes(*hair, "hair_000", byName);
    EXPECT_EQ(byName.size(), 1u);  // appended nothing
    EXPECT_EQ(Wearables::FirstSkinnedMesh(Object::CreateTemplate("empty")), nullptr);
}

TEST_F(WearablesTest, ADestroyedRigBoneReadsEmptyInTheWornMesh) {
    Object* loaded = Load("suit1").Get();
    ASSERT_NE(loaded, nullptr);
    std::vector<SkinnedMeshRenderer*> found;
    Wearables::FindSkinnedMeshes(*loaded, "suit1", found);
    SkinnedMeshRenderer& worn = Wearables::Attach(*found[0], rigTransform->object(), *rigArmature, rigBones[0]);
    Handle<SkinnedMeshRenderer> handle(worn);
    Object::Destroy(rigBones[2]->object());  // Spine, and Neck and Head under it
    runtime.Tick(0.1f);
    ASSERT_TRUE(handle.Alive());
    EXPECT_EQ(handle.Get()->bones[1].Get(), nullptr);
    EXPECT_NE(handle.Get()->bones[0].Get(), nullptr);
}

TEST(HierarchySearchTest, ComponentsInChildrenSkipSwitchedOffBranchesUnlessAskedAlikeForLiveAndTemplates) {
    Runtime runtime;
    for (bool live : {true, false}) {
        auto make = [live](const char* name, Object* parent) -> Object& {
            if (live) return Object::Create(name, parent);
            Object& object = Object::CreateTemplate(name);
            if (parent != nullptr) object.SetParent(parent);
            return object;
        };
        Object& root = make("root", nullptr);
        root.AddComponent<Transform>();
        Object& on = make("on", &root);
        on.AddComponent<Transform>();
        Object& off = make("off", &root);
        off.AddComponent<Transform>();
        off.SetActive(false);
        make("under off", &off).AddComponent<Transform>();
        make("last", &root).AddComponent<Transform>();

        std::vector<Transform*> active;
        root.GetComponentsInChildren(active);
        std::vector<std::string> names;
        for (Transform* t : active) names.push_back(t->object().name());
        EXPECT_EQ(names, (std::vector<std::string>{"root", "on", "last"})) << live;

        std::vector<Transform*> all;
        root.GetComponentsInChildren(all, true);
        EXPECT_EQ(all.size(), 5u) << live;
        EXPECT_EQ(off.GetComponentInChildren<Transform>(), nullptr) << live;
        EXPECT_EQ(off.GetComponentInChildren<Transform>(true), off.GetComponent<Transform>()) << live;
    }
}

}  // namespace
}  // namespace engine
