// Renderers and what they draw with: shared materials against a renderer's own copies, the copy rules of
// Instantiate, named texture/sprite/mesh handles, and the per-runtime material library.
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Transform.h"
#include "engine/ui/Image.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {
namespace {

class RendererTest : public ::testing::Test {
protected:
    // The name serves both the object and its mesh. The materials are passed as shared pointers,
    // so a test that keeps its own pointer can change or compare the very instance in a slot. An
    // empty list leaves the renderer without slots.
    SkinnedMeshRenderer& MakeRenderer(const std::string& name, std::vector<std::shared_ptr<Material>> materials) {
        auto& renderer = Object::Create(name).AddComponent<SkinnedMeshRenderer>();
        renderer.sharedMesh = Mesh::Named(name);
        renderer.SetSharedMaterials(materials);
        return renderer;
    }
    Runtime runtime;
};

// A plain TEST without a Runtime: named handles can be made and compared before any runtime
// exists. The second string is assembled separately, so equality must follow the text and not the
// address of the caller's characters.
TEST(NamedHandleTest, TheSameNameIsTheSameHandleAndKindsStayApart) {
    EXPECT_EQ(Texture::Named("Eye_Blue"), Texture::Named(std::string("Eye_") + "Blue"));
    EXPECT_NE(Texture::Named("Eye_Blue"), Texture::Named("Eye_Brown"));
    EXPECT_EQ(Texture::Named("Eye_Blue").name(), "Eye_Blue");
    // A sprite and a texture of one name are different things.
    EXPECT_NE(Texture::Named("hair_010").identity(), Sprite::Named("hair_010").identity());
    // None: the default handle and the empty name.
    EXPECT_EQ(Sprite::Named(""), Sprite{});
    EXPECT_FALSE(Sprite{});
    EXPECT_TRUE(Sprite::Named("x"));
    EXPECT_EQ(Sprite{}.name(), "");
    // Using Mesh as a set key needs a hash that agrees with its equality. Three insertions with
    // one repeated name must leave two entries.
    std::unordered_set<Mesh> meshes{Mesh::Named("suit1"), Mesh::Named("suit1"), Mesh::Named("suit2")};
    EXPECT_EQ(meshes.size(), 2u);
}

TEST_F(RendererTest, AnImageSpriteReadsAsTheNamedHandleOfItsPicture) {
    auto& image = Object::Create("icon").AddComponent<Image>();
    image.SetSprite(Sprite::Named("hair_010"));
    // The sprite field holds the plain name, while spriteHandle() gives the handle for it.
    // Clearing with an empty sprite must make that handle test false.
    EXPECT_EQ(image.sprite, "hair_010");
    EXPECT_EQ(image.spriteHandle(), Sprite::Named("hair_010"));
    image.SetSprite({});
    EXPECT_FALSE(image.spriteHandle());
}

TEST_F(RendererTest, MaterialPropertiesOfEveryKindReadBackAndUnsetOnesReadAsDefaults) {
    // The constructor takes the shader first and the name second, as the two getters below
    // confirm.
    Material face("face", "Face_Mat");
    face.SetFloat("_switch", 1.0f);
    face.SetColor("_zui_color", {0.5f, 0.1f, 0.2f, 1.0f});
    face.SetVector("_Origin", {1, 2, 3, 4});
    face.SetTexture("_MainTex", Texture::Named("Eye_Blue"));
    EXPECT_EQ(face.name(), "Face_Mat");
    EXPECT_EQ(face.shader(), "face");
    EXPECT_EQ(face.GetFloat("_switch"), 1.0f);
    EXPECT_EQ(face.GetColor("_zui_color"), (Color{0.5f, 0.1f, 0.2f, 1.0f}));
    EXPECT_EQ(face.GetVector("_Origin"), (Vec4{1, 2, 3, 4}));
    EXPECT_EQ(face.GetTexture("_MainTex"), Texture::Named("Eye_Blue"));
    EXPECT_TRUE(face.HasProperty("_MainTex"));
    EXPECT_EQ(face.GetTexture("_Other"), Texture{});
    // An unset colour reads as zero in all four channels, alpha included, so it is not opaque
    // black. Since the value alone cannot tell unset from set to zero, HasProperty is the way to
    // ask.
    EXPECT_EQ(face.GetColor("_meimao_Color"), (Color{0, 0, 0, 0}));
    // Checked after the read above, so reading a missing property must not create it.
    EXPECT_FALSE(face.HasProperty("_meimao_Color"));
}

TEST_F(RendererTest, SharedMaterialsChangeEveryUserAndOwnCopiesOnlyTheirRenderer) {
    auto hair = std::make_shared<Material>("haircolor", "Hair_Mat");
    auto band = std::make_shared<Material>("standard", "Band_Mat");
    // The same hair material sits in slot 0 of both renderers, which lets a write through one
    // pointer show up in the other renderer.
    SkinnedMeshRenderer& a = MakeRenderer("a", {hair, band});
    SkinnedMeshRenderer& b = MakeRenderer("b", {hair});

    hair->SetColor("_TOPColor", {1, 0, 0, 1});
    EXPECT_EQ(b.sharedMaterial()->GetColor("_TOPColor"), (Color{1, 0, 0, 1}));

    // a's own copy of slot 0: made once, keeps name, shader and values; b is unaffected by writes to it.
    Material& own = a.material();
    EXPECT_EQ(&own, &a.material());
    EXPECT_NE(&own, hair.get());
    EXPECT_EQ(own.name(), "Hair_Mat");
    EXPECT_EQ(own.shader(), "haircolor");
    EXPECT_EQ(own.GetColor("_TOPColor"), (Color{1, 0, 0, 1}));
    // Green goes into a's copy only. The shared material, seen through b, must still hold the red
    // that was set before the copy was made.
    own.SetColor("_TOPColor", {0, 1, 0, 1});
    EXPECT_EQ(b.sharedMaterial()->GetColor("_TOPColor"), (Color{1, 0, 0, 1}));
    EXPECT_TRUE(a.IsOwnMaterial(0));
    EXPECT_FALSE(a.IsOwnMaterial(1));
    // A slot index past the end answers false here, whereas SetMaterial throws for one.
    EXPECT_FALSE(a.IsOwnMaterial(7));

    // materials(): every slot as an own copy; slot 0 is the copy made already.
    const std::vector<std::shared_ptr<Material>>& all = a.materials();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].get(), &own);
    EXPECT_NE(all[1], band);
    EXPECT_TRUE(a.IsOwnMaterial(1));
}

TEST_F(RendererTest, ReplacingSlotZeroWithASharedVariantKeepsTheOtherOwnCopies) {
    auto body = std::make_shared<Material>("standard", "Suit_Mat");
    auto lining = std::make_shared<Material>("standard", "Lining_Mat");
    auto red = std::make_shared<Material>("standard", "suit1_red");
    SkinnedMeshRenderer& suit = MakeRenderer("suit1", {body, lining});

    // Read the list, replace element 0, write it back.
    std::vector<std::shared_ptr<Material>> list = suit.materials();
    // Kept to prove that the write-back stores this same instance instead of copying the lining a
    // second time.
    const std::shared_ptr<Material> ownLining = list[1];
    list[0] = red;
    // Ownership is settled slot by slot on write-back: slot 0 receives a foreign material and
    // becomes shared, while slot 1 receives the copy this renderer already owned and stays its
    // own.
    suit.SetMaterials(list);

    EXPECT_EQ(suit.sharedMaterial(), red);
    EXPECT_FALSE(suit.IsOwnMaterial(0));
    EXPECT_EQ(suit.sharedMaterials()[1], ownLining);
    EXPECT_TRUE(suit.IsOwnMaterial(1));
    // Asking for an own slot 0 now copies the variant; the shared variant stays untouched.
    suit.material().SetFloat("_Gloss", 0.5f);
    EXPECT_FALSE(red->HasProperty("_Gloss"));
    EXPECT_EQ(suit.material().name(), "suit1_red");

    // Setting shared materials ends the ownership of slot 0 and leaves a single slot, which is why
    // index 3 is out of range below.
    suit.SetSharedMaterials({lining});
    EXPECT_FALSE(suit.IsOwnMaterial(0));
    suit.SetMaterial(0, red);
    EXPECT_EQ(suit.sharedMaterial(), red);
    EXPECT_THROW(suit.SetMaterial(3, red), std::out_of_range);
}

TEST_F(RendererTest, ARendererWithoutSlotsGetsAFreshOwnMaterialOnRequest) {
    SkinnedMeshRenderer& eye = MakeRenderer("eye", {});
    EXPECT_EQ(eye.sharedMaterial(), nullptr);
    // With no slot to copy from, material() creates one, so the count goes from 0 to 1 and the
    // write lands in a material the renderer keeps.
    eye.material().SetTexture("_MainTex", Texture::Named("Eye_Brown"));
    EXPECT_EQ(eye.materialCount(), 1u);
    EXPECT_EQ(eye.sharedMaterial()->GetTexture("_MainTex"), Texture::Named("Eye_Brown"));
}

TEST_F(RendererTest, ACopyMadeByInstantiateSharesMaterialsAndOwnsNoneUntilAsked) {
    auto face = std::make_shared<Material>("face", "Face_Mat");
    SkinnedMeshRenderer& original = MakeRenderer("face", {face});
    // Gives the original its own copy before cloning, so the test covers cloning a renderer that
    // already owns a material.
    original.material().SetFloat("_switch", 1.0f);
    original.SetEnabled(false);

    auto& copy = *Object::Instantiate(original.object()).GetComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(copy.sharedMesh, Mesh::Named("face"));
    EXPECT_FALSE(copy.enabled());
    // The clone points at the original's own copy, not at the face material it came from. Until
    // the clone asks for its own, a write to that instance would show on both.
    EXPECT_EQ(copy.sharedMaterial(), original.sharedMaterial());
    EXPECT_FALSE(copy.IsOwnMaterial(0));
    // Asking for material() splits the clone off first, so writing 0 here leaves the original at
    // 1.
    copy.material().SetFloat("_switch", 0.0f);
    EXPECT_EQ(original.material().GetFloat("_switch"), 1.0f);
}

TEST_F(RendererTest, ShownMeansSwitchedOnAndActiveInTheHierarchy) {
    Object& rig = Object::Create("rig");
    // The renderer sits on a child of the rig, so switching the rig off tests inherited activity
    // and not the object's own flag.
    auto& mesh = Object::Create("suit1", &rig).AddComponent<SkinnedMeshRenderer>();
    struct Case {
        bool enabled;
        bool rigActive;
        bool shown;
    };
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
    for (const Case& c : cases) {
        mesh.SetEnabled(c.enabled);
        rig.SetActive(c.rigActive);
        EXPECT_EQ(mesh.isShown(), c.shown) << c.enabled << c.rigActive;
    }
    // A template object is never switched off here, yet its renderer must still count as not
    // shown.
    auto& inTemplate = Object::CreateTemplate("template").AddComponent<SkinnedMeshRenderer>();
    EXPECT_FALSE(inTemplate.isShown());
}

// Switching a cached mesh and rewriting its properties (a look changed to one already loaded), and
// turning a transform, run every frame or every tap: none of it may allocate once the slots exist.
TEST_F(RendererTest, SwitchingMeshesRewritingPropertiesAndTurningAllocateNothingOnceWarm) {
    auto variant = std::make_shared<Material>("standard", "suit1_red");
    SkinnedMeshRenderer& suit = MakeRenderer("suit1", {std::make_shared<Material>("standard", "Suit_Mat"),
                                                       std::make_shared<Material>("standard", "Lining_Mat")});
    SkinnedMeshRenderer& face = MakeRenderer("face", {std::make_shared<Material>("face", "Face_Mat")});
    Transform& role = Object::Create("role").AddComponent<Transform>();
    const Quaternion start = role.rotation();
    // This call makes the own copies of both slots up front. Holding slot 0's copy keeps it alive
    // during the rounds in which the variant takes its place.
    const std::shared_ptr<Material> own = suit.materials()[0];
    std::vector<std::shared_ptr<Material>> scratch;
    // One round of everything that must stay free of allocations. Even rounds show the suit with
    // the variant and blue eyes, odd rounds hide it and use the own copy and brown eyes.
    auto wear = [&](int round) {
        suit.SetEnabled(round % 2 == 0);
        // Swapping slot 0 between the shared variant and the renderer's own copy copies nothing.
        suit.SetMaterial(0, round % 2 == 0 ? variant : own);
        // Assigning into the same vector reuses its storage once it has grown, so only the first
        // round pays for it. A vector declared inside the lambda would allocate every time.
        scratch = suit.sharedMaterials();
        suit.SetMaterials(scratch);
        // Only the first call copies the face material. Later calls return that copy, so the
        // writes below go to properties that already exist.
        Material& skin = face.material();
        skin.SetFloat("_switch", 1.0f);
        skin.SetColor("_zui_color", {0.1f * round, 0, 0, 1});
        skin.SetTexture("_MainTex", round % 2 == 0 ? Texture::Named("Eye_Blue") : Texture::Named("Eye_Brown"));
        role.Rotate({0, 1, 0}, -4.0f, Space::World);
        // Moves 5/60 of the remaining way back to the start, the share for a rate of 5 per second
        // at 60 frames per second.
        role.SetRotation(Quaternion::Slerp(role.rotation(), start, 5.0f / 60.0f));
    };
    // Three rounds cover both the even and the odd branch, so each texture name and each slot
    // state has been used before counting starts.
    for (int round = 0; round < 3; ++round) wear(round);
    const long long before = counting::AllocationCount();
    for (int round = 0; round < 50; ++round) wear(round);
    EXPECT_EQ(counting::AllocationCount() - before, 0);
}

TEST(MaterialLibraryTest, OneMaterialPerNameForTheLifeOfTheRuntime) {
    // Declared outside the block so that the material outlives the first runtime. The later lookup
    // must fail even though the material itself still exists.
    std::shared_ptr<Material> first;
    {
        Runtime runtime;
        MaterialLibrary& library = MaterialLibrary::Main();
        first = library.GetOrCreate("suit1_red", "standard");
        // The shader can be left out when the name is already taken, since the existing material
        // is returned.
        EXPECT_EQ(library.GetOrCreate("suit1_red"), first);
        EXPECT_EQ(library.Find("suit1_red"), first);
        // A second registration under a taken name keeps the first material.
        EXPECT_EQ(library.Register(std::make_shared<Material>("other", "suit1_red")), first);
        // The single argument is the shader, so this material has no name to be stored under and
        // registering it returns null.
        EXPECT_EQ(library.Register(std::make_shared<Material>("nameless")), nullptr);
        EXPECT_EQ(library.Find("missing"), nullptr);
        // Neither the refused registrations nor the failed lookup may leave an entry behind.
        EXPECT_EQ(library.size(), 1u);
    }
    // The first runtime is gone by now, so this one starts with an empty library.
    Runtime next;
    EXPECT_EQ(MaterialLibrary::Main().Find("suit1_red"), nullptr);
}

}  // namespace
}  // namespace engine
