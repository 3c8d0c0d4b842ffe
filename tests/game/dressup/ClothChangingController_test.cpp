// The look applier on the heroine rig, on a ticked clock: the saved look with and without the rig's
// locks, each category's outcome (meshes shown, material properties), the bus messages, and loads that
// arrive late, twice, out of order, failed, or after the rig is gone.
#include "game/dressup/ClothChangingController.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIMessage.h"
#include "game/dressup/RefreshHaircut.h"
#include "game/dressup/RefreshOutfit.h"
#include "game/dressup/templates/HeroineRigTemplate.h"
#include "game/dressup/templates/WearableTemplates.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvo {
namespace {

using engine::Color;
using engine::SkinnedMeshRenderer;
using engine::Texture;

// Each key is also the name of a JSON file under dressup/wearables. The rig's own hair_000 is not
// listed, because it comes with the rig and is not loaded through the catalogue here.
const std::vector<std::string> kWearables{"suit1", "suit2",    "suit3",    "suit4",    "suit5",   "suit6",
                                          "suit7", "suit8",    "body1",    "body2",    "body3",   "body4",
                                          "hair_005", "hair_010", "hair_012", "hair_020"};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};

// Holds a fresh runtime and catalogue for each test, while the resource root, the player data and
// the configuration are global and are set in the constructor and put back in the destructor. A
// test builds a rig, ticks frames by hand, then inspects the meshes and materials under it.
class LookApplierTest : public ::testing::Test {
protected:
    LookApplierTest() {
        // Remembered before the change below, since the root is shared by the whole process.
        savedRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(ORVO_SOURCE_DIR "/content");
        DataManager::_playerData = PlayerData{};
        DataManager::_allConfig.clothChangingData = engine::Resources::Load<ClothChangingData>("Datas/Cloth Changing Data");
        // The bundled wearables, each under its bare key.
        for (const std::string& key : kWearables) {
            // The factory runs when a load needs the template, not here, and reads the resource
            // root at that moment. The root must therefore stay on the content folder for as long
            // as loads can arrive.
            catalogue.RegisterTemplate(key, [key]() -> engine::Object& {
                engine::ResourceFile file(engine::Resources::Root(), "dressup/wearables/" + key + ".json");
                return BuildWearableTemplate(file.ReadJson(file.Name()), file);
            });
        }
    }
    ~LookApplierTest() override {
        DataManager::_playerData = PlayerData{};
        DataManager::_allConfig.clothChangingData = ClothChangingData{};
        engine::Resources::SetRoot(savedRoot_);
    }

    // The rig in the scene; it starts on the next frame.
    ClothChangingController& MakeRig() {
        // The rig hangs under its own scene object, so destroying rig->parent() removes everything
        // a round built. Nothing has started yet when this returns, which gives a test time to set
        // locks or hold loads before the first tick.
        rig = &BuildHeroineRig(engine::Object::Create("Main Scene"));
        return *rig->GetComponent<ClothChangingController>();
    }
    // Needs a rig from MakeRig, since the pointer is null until then.
    LockClothChanging& Lock() { return *rig->GetComponent<LockClothChanging>(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.Tick(1.0f / 30.0f);
    }
    // Ticks until every wearable load has arrived.
    void Settle(ClothChangingController& applier) {
        // The first tick is unconditional: before the rig has started no load is pending, so the
        // loop below would end at once and the saved look would never be requested.
        Frames(1);
        // Bounded at ten more ticks, so a load that never arrives ends in the failed assertion
        // below and not in an endless loop.
        for (int i = 0; i < 10 && applier.pendingLoads() > 0; ++i) Frames(1);
        // A failed ASSERT leaves only this helper; the calling test records the failure and
        // carries on.
        ASSERT_EQ(applier.pendingLoads(), 0u);
    }
    ClothChangingController& StartedRig() {
        ClothChangingController& applier = MakeRig();
        Settle(applier);
        return applier;
    }

    // Names of the shown meshes under the rig, and how many copies of `name` it holds.
    std::vector<std::string> Shown() const {
        std::vector<SkinnedMeshRenderer*> all;
        // The flag brings in objects that are switched off as well, so visibility is decided by
        // isShown alone.
        rig->GetComponentsInChildren(all, true);
        std::vector<std::string> names;
        for (SkinnedMeshRenderer* mesh : all) {
            // Face and Eyes belong to the head and not to a wearable slot, so leaving them out
            // keeps the expected lists to body, hair and outfit.
            if (mesh->isShown() && mesh->object().name() != "Face" && mesh->object().name() != "Eyes") {
                names.push_back(mesh->object().name());
            }
        }
        // Sorted so that a comparison does not depend on the order in which copies were attached.
        // Expected lists must be written in the same order, such as body1, hair_005, suit1.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Counts hidden copies too, which is how the tests notice a wearable that was attached twice
    // or a cached one that was lost.
    int Copies(const std::string& name) const {
        std::vector<SkinnedMeshRenderer*> all;
        rig->GetComponentsInChildren(all, true);
        return static_cast<int>(std::count_if(all.begin(), all.end(), [&](auto* m) { return m->object().name() == name; }));
    }
    // A missing renderer or material becomes a readable "(none)" in the failure text instead of a
    // null access.
    static std::string Slot0(const SkinnedMeshRenderer* mesh) {
        return mesh != nullptr && mesh->sharedMaterial() ? mesh->sharedMaterial()->name() : "(none)";
    }
    static engine::Material& Face(ClothChangingController& a) { return a.faceRenderer->material(); }
    static engine::Material& Eyes(ClothChangingController& a) { return a.eyeRenderer->material(); }
    // Finds the tintable material by its shader, not by its slot. The result is null without hair
    // or without such a material, so callers assert before using it, and it stays owned by the
    // renderer.
    static engine::Material* HairColourMaterial(SkinnedMeshRenderer* hair) {
        if (hair == nullptr) return nullptr;
        for (const auto& material : hair->materials()) {
            if (material->shader() == "haircolor") return material.get();
        }
        return nullptr;
    }

    engine::Runtime runtime;
    engine::AssetCatalogue catalogue;
    // Set by MakeRig and not cleared on destruction, so after a test destroys the rig this must
    // not be used until the next MakeRig.
    engine::Object* rig = nullptr;

private:
    std::filesystem::path savedRoot_;
};

// ---- the saved look at start -----------------------------------------------------------------------

TEST_F(LookApplierTest, StartPutsTheSavedLookOnWithoutLoadingTheOutfitTheRigWears) {
    // Not StartedRig, because the test has to look at the loads while they are still on their way.
    ClothChangingController& applier = MakeRig();
    Frames(1);
    // "suit1" is the rig's own mesh: only the body and the saved hair style are on their way.
    EXPECT_EQ(applier.pendingLoads(), 2u);
    EXPECT_EQ(applier.outfitSMRKey, "suit1");
    Settle(applier);

    EXPECT_EQ(Shown(), (std::vector<std::string>{"body1", "hair_005", "suit1"}));
    EXPECT_EQ(applier.haircutSMRKey, "hair_005") << "the rig's hair_000 gives way to the saved style";
    // A second suit1 would mean that the rig's own mesh had been loaded again and attached next to
    // it.
    EXPECT_EQ(Copies("suit1"), 1);
    EXPECT_EQ(applier.bodySMRKey, OutfitBody::body1);
    engine::Material* hair = HairColourMaterial(applier.HaircutInView());
    ASSERT_NE(hair, nullptr);
    EXPECT_EQ(hair->GetColor("_TOPColor"), kDefaultHairColor);
    EXPECT_EQ(hair->GetColor("_BottomColor"), kDefaultHairColor);
    EXPECT_EQ(Face(applier).GetFloat("_switch"), 0.0f) << "a player who never chose makeup shows the bare face";
    // The saved lipstick colour is written to the face even though the switch is 0, so the bare
    // face does not depend on skipping the colours.
    EXPECT_EQ(Face(applier).GetColor("_zui_color"), DataManager::_playerData.makeupSculpt.lipstickColor);
    EXPECT_EQ(Eyes(applier).GetTexture("_MainTex"), Texture::Named("Eye_Brown"));

    // Every worn copy is bent by the rig's own bones, and rooted at its hips.
    const auto* armature = rig->GetComponent<ReplacementDress>()->charArmature.Get();
    // The outfit is left out because suit1 is the rig's own mesh and not a copy made from a
    // template.
    for (SkinnedMeshRenderer* worn : {applier.BodyInView(), applier.HaircutInView()}) {
        ASSERT_NE(worn, nullptr);
        EXPECT_EQ(worn->rootBone.Get(), rig->GetComponent<ReplacementDress>()->charRootBone.Get());
        for (const auto& bone : worn->bones) {
            const engine::Object* at = &bone->object();
            while (at != nullptr && at != &armature->object()) at = at->parent();
            // The walk starts at the bone itself and climbs through its parents. It ends on null
            // if the top is reached without meeting the armature, which means that the bone
            // belongs to some other skeleton.
            EXPECT_NE(at, nullptr) << worn->object().name() << " keeps the template's bone " << bone->object().name();
        }
    }
}

// ---- each category, one request after the start ------------------------------------------------------

struct Wear {
    const char* what;
    // Runs after the saved look has settled, so each request starts from body1, hair_005 and
    // suit1.
    std::function<void(ClothChangingController&)> request;
    std::vector<std::string> shown;  // the meshes in view, sorted
    std::string outfitSlot0;         // the outfit's first material
    // Null means that no log line is checked, not that the log has to stay empty.
    const char* error = nullptr;     // a log line the request must write
};

TEST_F(LookApplierTest, EachRequestShowsOneMeshPerSlotWithItsMaterial) {
    const std::vector<Wear> table{
        {"the plain outfit", [](auto& a) { a.Outfit("suit1", ""); }, {"body1", "hair_005", "suit1"}, "suit1"},
        {"its variant", [](auto& a) { a.Outfit("suit1", "suit1_red"); }, {"body1", "hair_005", "suit1"}, "suit1_red"},
        {"a material no record has falls back to the first record",
         [](auto& a) { a.Outfit("suit1", "suit9_gold"); }, {"body1", "hair_005", "suit1"}, "suit1"},
        {"the variant, then the plain outfit again",
         [](auto& a) { a.Outfit("suit1", "suit1_red"); a.Outfit("suit1", ""); }, {"body1", "hair_005", "suit1"}, "suit1"},
        {"another outfit over another body", [](auto& a) { a.Outfit("suit2", ""); }, {"body2", "hair_005", "suit2"}, "suit2"},
        {"an outfit without a body", [](auto& a) { a.Outfit("suit3", ""); }, {"hair_005", "suit3"}, "suit3"},
        {"a loaded variant of a loaded outfit",
         [](auto& a) { a.Outfit("suit6", ""); a.Outfit("suit6", "suit6_blue"); }, {"body1", "hair_005", "suit6"}, "suit6_blue"},
        {"an outfit the catalogue lacks changes nothing", [](auto& a) { a.Outfit("suit99", ""); },
         {"body1", "hair_005", "suit1"}, "suit1", "OutfitData is null"},
        {"a hair style", [](auto& a) { a.Haircut("hair_010", kRed, kBlue); }, {"body1", "hair_010", "suit1"}, "suit1"},
        {"no hair style changes nothing", [](auto& a) { a.Haircut("", kRed, kBlue); }, {"body1", "hair_005", "suit1"}, "suit1"},
    };
    for (const Wear& row : table) {
        SCOPED_TRACE(row.what);
        // Created anew for each row and before the rig, so an error logged by an earlier row
        // cannot satisfy this one.
        engine::LogCapture log;
        // A new rig per row, but the same player data throughout. Rows that expect suit1 after an
        // earlier row wore suit6 therefore also show that a request does not change the saved
        // look.
        ClothChangingController& applier = StartedRig();
        row.request(applier);
        Settle(applier);
        EXPECT_EQ(Shown(), row.shown);
        EXPECT_EQ(Slot0(applier.OutfitInView()), row.outfitSlot0);
        if (row.error != nullptr) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, row.error));
        }
        for (const std::string& name : row.shown) EXPECT_EQ(Copies(name), 1) << name;
        // Destroys the scene object with the rig in it, and the tick that follows lets this finish
        // before the next rig is built.
        engine::Object::Destroy(*rig->parent());
        Frames(1);
    }
}

TEST_F(LookApplierTest, HairColoursGoOnlyToTheHairColourMaterial) {
    ClothChangingController& applier = StartedRig();
    applier.Haircut("hair_010", kRed, kBlue);
    Settle(applier);
    SkinnedMeshRenderer* hair = applier.HaircutInView();
    ASSERT_NE(hair, nullptr);
    // The material at index 0 takes the colours and the one at index 1 is the scalp; the count has
    // to hold before either is indexed.
    ASSERT_EQ(hair->materialCount(), 2u);
    const auto& materials = hair->materials();
    EXPECT_EQ(materials[0]->GetColor("_TOPColor"), kRed);
    EXPECT_EQ(materials[0]->GetColor("_BottomColor"), kBlue);
    EXPECT_FALSE(materials[1]->HasProperty("_TOPColor")) << "the scalp is not hair";
    // Worn again from the cache with other colours: the same mesh, recoloured, nothing loaded.
    applier.Haircut("hair_005", kGreen, kGreen);
    // Checked without a tick in between: a cached style is worn within the call itself. The
    // colours differ from both the first wear and the hair_005 request, so leftovers of either
    // would show.
    applier.Haircut("hair_010", kGreen, kRed);
    EXPECT_EQ(applier.pendingLoads(), 0u);
    EXPECT_EQ(applier.HaircutInView(), hair);
    EXPECT_EQ(materials[0]->GetColor("_TOPColor"), kGreen);
    EXPECT_EQ(materials[0]->GetColor("_BottomColor"), kRed);
}

// ---- the bus ---------------------------------------------------------------------------------------

TEST_F(LookApplierTest, FollowsThePreviewMessagesUntilTheRigIsGone) {
    ClothChangingController& applier = StartedRig();
    // The payloads are plain locals passed by address, and this one is sent three times, so it has
    // to live to the end of the test.
    const RefreshOutfit outfit("suit2", "");
    UIMessage::Invoke(UIMessageName::RefreshOutfit, &outfit);
    const RefreshHaircut hair("hair_012", kRed, kBlue);
    UIMessage::Invoke(UIMessageName::RefreshHaircut, &hair);
    // After the switch value and the lens come four colours, which the checks below find in
    // _meimao_Color, _yanying_Color, _saihong_Color and _zui_color, in that order.
    const RefreshMakeup makeup(1.0f, Texture::Named("Eye_Green"), kRed, kGreen, kBlue, kRed);
    UIMessage::Invoke(UIMessageName::RefreshMakeup, &makeup);
    Settle(applier);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"body2", "hair_012", "suit2"}));
    EXPECT_EQ(Face(applier).GetFloat("_switch"), 1.0f);
    EXPECT_EQ(Face(applier).GetColor("_meimao_Color"), kRed);
    EXPECT_EQ(Face(applier).GetColor("_yanying_Color"), kGreen);
    EXPECT_EQ(Face(applier).GetColor("_saihong_Color"), kBlue);
    EXPECT_EQ(Face(applier).GetColor("_zui_color"), kRed);
    EXPECT_EQ(Eyes(applier).GetTexture("_MainTex"), Texture::Named("Eye_Green"));

    // A payload of another kind, no payload, and the facial-decor message change nothing.
    UIMessage::Invoke(UIMessageName::RefreshMakeup, &outfit);
    UIMessage::Invoke(UIMessageName::RefreshOutfit, nullptr);
    UIMessage::Invoke(UIMessageName::RefreshFacialDecor, nullptr);
    Settle(applier);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"body2", "hair_012", "suit2"}));
    EXPECT_EQ(Face(applier).GetFloat("_switch"), 1.0f);

    // Restore puts the saved look back.
    applier.Restore();
    Settle(applier);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"body1", "hair_005", "suit1"}));
    EXPECT_EQ(Face(applier).GetFloat("_switch"), 0.0f);

    // Only the rig goes and its scene object stays, so the messages below show that the applier
    // left the bus along with its rig.
    engine::Object::Destroy(*rig);
    Frames(1);
    UIMessage::Invoke(UIMessageName::RefreshOutfit, &outfit);  // nobody listens: no use after free
    UIMessage::Invoke(UIMessageName::RefreshMakeup, &makeup);
}

// ---- loads that arrive late, twice, out of order or not at all -------------------------------------------

TEST_F(LookApplierTest, TheLatestRequestOfASlotWinsWhateverOrderItsLoadsArriveIn) {
    for (const bool newerFirst : {true, false}) {
        SCOPED_TRACE(newerFirst ? "the newer load arrives first" : "the older load arrives first");
        ClothChangingController& applier = StartedRig();
        // From here on finished loads wait until their key is released, which lets the test choose
        // the order of arrival.
        catalogue.HoldCompletions(true);
        applier.Outfit("suit2", "");
        applier.Outfit("suit2", "");  // tapped twice: one load
        applier.Outfit("suit4", "");
        applier.Haircut("hair_010", kRed, kRed);
        applier.Haircut("hair_012", kBlue, kBlue);
        Frames(2);
        EXPECT_EQ(Shown(), (std::vector<std::string>{"body1", "hair_005", "suit1"})) << "nothing arrived yet";
        // Five keys are outstanding. suit4 adds no body to the list because it is worn over body1,
        // which the start has already loaded.
        const std::vector<std::string> order =
            newerFirst ? std::vector<std::string>{"suit4", "hair_012", "suit2", "body2", "hair_010"}
                       : std::vector<std::string>{"suit2", "body2", "hair_010", "suit4", "hair_012"};
        for (const std::string& key : order) {
            catalogue.Release(key);
            // One tick per key, so each arrival is handled on its own before the next is released.
            Frames(1);
        }
        catalogue.HoldCompletions(false);
        Settle(applier);
        // The same result is expected from both orders. With the newer load first, suit2, body2
        // and hair_010 arrive after the final look is on and may only be stored.
        EXPECT_EQ(Shown(), (std::vector<std::string>{"body1", "hair_012", "suit4"}));
        EXPECT_EQ(Copies("suit2"), 1) << "one copy per key, stored and switched off";
        EXPECT_EQ(Copies("hair_010"), 1);
        EXPECT_EQ(Copies("body2"), 1) << "suit2's body was asked for with it: cached, switched off";
        engine::Material* hair = HairColourMaterial(applier.HaircutInView());
        ASSERT_NE(hair, nullptr);
        // Blue came with the request for hair_012. Red would mean that the colours of the
        // overtaken hair_010 request had been used.
        EXPECT_EQ(hair->GetColor("_TOPColor"), kBlue);
        // The stale copies are cached: wearing them again loads nothing.
        applier.Outfit("suit2", "");
        EXPECT_EQ(applier.pendingLoads(), 0u);
        Settle(applier);
        EXPECT_EQ(Shown(), (std::vector<std::string>{"body2", "hair_012", "suit2"}));
        engine::Object::Destroy(*rig->parent());
        Frames(1);
    }
}

TEST_F(LookApplierTest, ACachedChoiceMadeWhileALoadIsOnItsWayIsNotUndoneByIt) {
    ClothChangingController& applier = StartedRig();
    catalogue.HoldCompletions(true);
    applier.Outfit("suit5", "");
    // suit1 is already on the rig, so this takes effect at once, as the check below shows without
    // any tick, and it becomes the newest choice for the outfit slot.
    applier.Outfit("suit1", "suit1_red");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"body1", "hair_005", "suit1"}));
    catalogue.HoldCompletions(false);
    Settle(applier);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"body1", "hair_005", "suit1"}));
    EXPECT_EQ(Slot0(applier.OutfitInView()), "suit1_red");
    // The overtaken suit5 is still copied and kept for later; it is just not shown.
    EXPECT_EQ(Copies("suit5"), 1);
}

TEST_F(LookApplierTest, AFailedLoadChangesNothingAndALaterOneSucceeds) {
    ClothChangingController& applier = StartedRig();
    // Opened after the start, so that only the two failing requests write to it.
    engine::LogCapture log;
    // Must be set before the requests, since it decides how their loads will end.
    catalogue.SetFailure("suit4", true);
    catalogue.SetFailure("hair_020", true);
    applier.Outfit("suit4", "");
    applier.Haircut("hair_020", kRed, kRed);
    Settle(applier);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GetOutfitSMR is null :suit4"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Haircut Object Null:hair_020"));
    // The old meshes are still in view, so a slot is not emptied when a request is made, only when
    // its replacement has arrived.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"body1", "hair_005", "suit1"}));

    catalogue.SetFailure("suit4", false);
    // The same key is asked for again and now loads, so a failure is not remembered as an answer
    // for that key.
    applier.Outfit("suit4", "");
    Settle(applier);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"body1", "hair_005", "suit4"}));
}

TEST_F(LookApplierTest, ARigDestroyedWhileItsLoadsAreOnTheirWayIgnoresThem) {
    // The hold comes before the first frame, so the loads of the saved look are caught in flight
    // together with the one for suit2.
    ClothChangingController& applier = MakeRig();
    catalogue.HoldCompletions(true);
    Frames(1);
    applier.Outfit("suit2", "");
    engine::Object::Destroy(*rig->parent());
    Frames(1);
    catalogue.HoldCompletions(false);
    Frames(3);
    // The flag includes objects that are switched off, so even a hidden copy left behind by a late
    // arrival would be found.
    EXPECT_EQ(engine::Object::FindFirstOfType<SkinnedMeshRenderer>(true), nullptr)
        << "the arrivals found no rig and attached nothing anywhere";
}

TEST_F(LookApplierTest, WearingLoadedItemsAgainAllocatesNothing) {
    ClothChangingController& applier = StartedRig();
    // Built once outside the lambda, so that making the payload is not part of what is counted.
    const RefreshMakeup makeup(1.0f, Texture::Named("Eye_Green"), kRed, kGreen, kBlue, kRed);
    const auto wearAll = [&] {
        applier.Outfit("suit2", "");
        applier.Outfit("suit1", "suit1_red");
        applier.Outfit("suit1", "");
        applier.Haircut("hair_010", kRed, kBlue);
        applier.Haircut("hair_005", kBlue, kRed);
        applier.Makeup(makeup);
    };
    wearAll();  // the first wear of each loads and copies it
    Settle(applier);
    // An uncounted second pass: in the first one, later requests overtook earlier ones before they
    // arrived, so some items are worn here for the first time. One-time costs of that wear fall
    // before the counter is read.
    wearAll();
    const long long before = counting::AllocationCount();
    // Ten passes, so even one allocation per pass would show up as a difference of 10.
    for (int i = 0; i < 10; ++i) wearAll();
    EXPECT_EQ(counting::AllocationCount() - before, 0);
    EXPECT_EQ(applier.pendingLoads(), 0u);
    // Matches the last outfit and hair calls in wearAll, which shows that the counted calls really
    // changed the look.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"body1", "hair_005", "suit1"}));
}

// ---- the rig's locks ---------------------------------------------------------------------------------

struct LockCase {
    const char* what;
    // Called between building the rig and its first tick, with the rig's lock and the saved look,
    // because the start is when both are read.
    std::function<void(LockClothChanging&, MakeupSculptData&)> set;
    // Receives the names from Shown() once the loads have settled.
    std::function<void(ClothChangingController&, const std::vector<std::string>& shown)> check;
};

TEST_F(LookApplierTest, TheLocksOverrideTheSavedLook) {
    const std::vector<LockCase> table{
        {"the naked lock hides the outfit and shows body1",
         [](auto& l, auto&) { l.isLockOutfit = true; l.isShowNaked = true; },
         [](auto& a, const auto& shown) {
             // No suit is listed although the saved outfit is suit1, while the hair, which has no
             // lock here, stays as saved.
             EXPECT_EQ(shown, (std::vector<std::string>{"body1", "hair_005"}));
             EXPECT_TRUE(a.isNaked());
         }},
        {"the naked lock over an outfit without body1",
         [](auto& l, auto& m) { l.isLockOutfit = true; l.isShowNaked = true; m.suit = UnlockSuit("suit2", ""); },
         [](auto&, const auto& shown) { EXPECT_EQ(shown, (std::vector<std::string>{"body1", "hair_005"})); }},
        {"a pinned outfit variant",
         [](auto& l, auto&) { l.isLockOutfit = true; l.lockOutfitData.suitName = "suit6"; l.lockOutfitData.suitMaterial = "suit6_blue"; },
         [](auto& a, const auto& shown) {
             EXPECT_EQ(shown, (std::vector<std::string>{"body1", "hair_005", "suit6"}));
             EXPECT_EQ(Slot0(a.OutfitInView()), "suit6_blue");
         }},
        {"a pinned hair style with its colours",
         [](auto& l, auto&) {
             l.isLockHaircut = true;
             // The lock names a style by its icon, and the look-up turns icon_hair_010 into the
             // key hair_010.
             l.lockHaircutData.haircutIcon = engine::Sprite::Named("icon_hair_010");
             l.lockHaircutData.mainColor = kRed;
             l.lockHaircutData.highlightColor = kBlue;
         },
         [](auto& a, const auto& shown) {
             EXPECT_EQ(shown, (std::vector<std::string>{"body1", "hair_010", "suit1"}));
             engine::Material* hair = HairColourMaterial(a.HaircutInView());
             ASSERT_NE(hair, nullptr);
             // The main colour ends up in _TOPColor and the highlight colour in _BottomColor. The
             // two colour flags are left at their defaults in this row.
             EXPECT_EQ(hair->GetColor("_TOPColor"), kRed);
             EXPECT_EQ(hair->GetColor("_BottomColor"), kBlue);
         }},
        {"a pinned hair style without its colours keeps the saved ones even with isMainColor",
         [](auto& l, auto&) {
             l.isLockHaircut = true;
             l.lockHaircutData.haircutIcon = engine::Sprite::Named("icon_hair_012");
             // With the main flag on and the highlight flag off, the pinned red is ignored and the
             // saved colour is used, so the main flag alone does not bring in the main colour.
             l.lockHaircutData.isMainColor = true;
             l.lockHaircutData.mainColor = kRed;
             l.lockHaircutData.isHighlightColor = false;
         },
         [](auto& a, const auto& shown) {
             EXPECT_EQ(shown, (std::vector<std::string>{"body1", "hair_012", "suit1"}));
             engine::Material* hair = HairColourMaterial(a.HaircutInView());
             ASSERT_NE(hair, nullptr);
             EXPECT_EQ(hair->GetColor("_TOPColor"), kDefaultHairColor);
         }},
        {"a pinned icon no style has leaves the rig's hair",
         [](auto& l, auto&) { l.isLockHaircut = true; l.lockHaircutData.haircutIcon = engine::Sprite::Named("icon_none"); },
         [](auto& a, const auto& shown) {
             // The saved hair_005 is not used as a substitute: the lock still governs the slot,
             // finds no style, and so the hair the rig was built with remains.
             EXPECT_EQ(shown, (std::vector<std::string>{"body1", "hair_000", "suit1"}));
             EXPECT_EQ(a.haircutSMRKey, "hair_000");
         }},
        {"a bare-face lock keeps the saved colours but takes the pinned lens",
         [](auto& l, auto& m) {
             // The saved makeup is switched on here, so the 0 checked below can only come from the
             // lock. The green and red lipsticks tell the saved colour from the pinned one.
             m.makeupValue = 1.0f;
             m.lipstickColor = kGreen;
             l.isLockMakeup = true;
             l.lockMakeupData.isNoMake = true;
             l.lockMakeupData.contactLens = Texture::Named("Eye_Blue");
             l.lockMakeupData.lipstickColor = kRed;
         },
         [](auto& a, const auto&) {
             EXPECT_EQ(Face(a).GetFloat("_switch"), 0.0f);
             EXPECT_EQ(Face(a).GetColor("_zui_color"), kGreen);
             EXPECT_EQ(Eyes(a).GetTexture("_MainTex"), Texture::Named("Eye_Blue"));
         }},
        {"a makeup lock replaces only the flagged colours and keeps the saved lens without isContactLens",
         [](auto& l, auto& m) {
             m.eyeName = "Eye_Grey";
             m.makeupColor.eyebrowColor = kGreen;
             l.isLockMakeup = true;
             // The lens and the eyebrows are taken out of the lock, so Eye_Grey and the green
             // eyebrows have to come from the saved look. The other three colours keep their flags
             // at the default and come from the lock.
             l.lockMakeupData.isContactLens = false;
             l.lockMakeupData.isEyebrowColor = false;
             l.lockMakeupData.eyeShadowColor = kRed;
             l.lockMakeupData.blushColor = kBlue;
             l.lockMakeupData.lipstickColor = kRed;
         },
         [](auto& a, const auto&) {
             // The saved look of a new player has makeup switched off, so the lock itself turns it
             // on.
             EXPECT_EQ(Face(a).GetFloat("_switch"), 1.0f);
             EXPECT_EQ(Face(a).GetColor("_meimao_Color"), kGreen);
             EXPECT_EQ(Face(a).GetColor("_yanying_Color"), kRed);
             EXPECT_EQ(Face(a).GetColor("_saihong_Color"), kBlue);
             EXPECT_EQ(Face(a).GetColor("_zui_color"), kRed);
             EXPECT_EQ(Eyes(a).GetTexture("_MainTex"), Texture::Named("Eye_Grey"));
         }},
        {"a saved lens the catalogue lacks shows the first lens",
         [](auto&, auto& m) { m.eyeName = "Eye_Violet"; },
         [](auto& a, const auto&) { EXPECT_EQ(Eyes(a).GetTexture("_MainTex"), Texture::Named("Eye_Brown")); }},
        {"no lens in the catalogue at all: no lens, no fault",
         [](auto&, auto&) { DataManager::_allConfig.clothChangingData.makeupData.contactLensList.clear(); },
         [](auto& a, const auto&) { EXPECT_FALSE(Eyes(a).GetTexture("_MainTex")); }},
    };
    // A full copy, because one row empties the lens list in the global configuration. Each round
    // starts from this copy, so the order of the rows does not matter.
    const ClothChangingData bundled = DataManager::_allConfig.clothChangingData;
    for (const LockCase& row : table) {
        SCOPED_TRACE(row.what);
        // Rows write to the saved look as well, so it goes back to the defaults before the next
        // rig is made.
        DataManager::_playerData = PlayerData{};
        DataManager::_allConfig.clothChangingData = bundled;
        ClothChangingController& applier = MakeRig();
        // Has to come before Settle, whose first tick starts the rig. A lock set after that would
        // miss the moment when the saved look is put on.
        row.set(Lock(), DataManager::_playerData.makeupSculpt);
        Settle(applier);
        row.check(applier, Shown());
        engine::Object::Destroy(*rig->parent());
        Frames(1);
    }
}

}  // namespace
}  // namespace orvo
