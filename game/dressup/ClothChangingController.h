#pragma once
// ClothChangingController: puts a look on a skinned heroine rig: the outfit (with its material variant),
// the body it is worn over, the hair style with its two colours, and the face and eyes.
//
// When it starts it registers the rig's own meshes (the outfit under its shared mesh's name, the hair
// under "hair_000"), puts on the player's saved look with the rig's lock overrides (Init), then follows
// the closet's previews on the UI message bus (RefreshOutfit, RefreshHaircut, RefreshMakeup; and
// RefreshFacialDecor, which changes nothing here) until it is destroyed.
//
// Wearables are templates of the asset catalogue, keyed by their bare names ("suit2", "body1",
// "hair_010"). The first use of a key loads it and attaches a copy to the rig (ReplacementDress); the copy
// stays in its slot's map and is switched on and off from then on, never loaded again.
//
// Loads complete frames later and in any order, so each slot (outfit, body, hair) keeps the latest request
// it was given: an arrival that is no longer wanted is cached, switched off, and changes nothing in view;
// a key has at most one load in flight, so each key gets exactly one copy and none is ever left shown
// outside its map. Until the wanted mesh arrives the slot keeps showing what it showed. Load callbacks
// hold a weak handle: a rig destroyed meanwhile ignores them.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/core/data/MakeupSculptData.h"
#include "game/dressup/ClothChangingData.h"
#include "game/dressup/LockClothChanging.h"
#include "game/dressup/OutfitEnums.h"
#include "game/dressup/RefreshMakeup.h"
#include "game/dressup/ReplacementDress.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace orvo {

class ClothChangingController : public engine::Cloneable<ClothChangingController, engine::Behaviour> {
public:
    enum class WearablesType : int { Suits = 0, Haircuts = 1 };

    using MeshHandle = engine::Handle<engine::SkinnedMeshRenderer>;

    engine::Handle<LockClothChanging> lockClothChanging;  // none: nothing is pinned
    engine::Handle<ReplacementDress> replacementDress;
    MeshHandle initialOutfit;  // the outfit the rig template wears
    MeshHandle initialHaircut;
    MeshHandle faceRenderer;  // its material takes the makeup
    MeshHandle eyeRenderer;   // its material takes the lens
    std::map<std::string, MeshHandle, std::less<>> haircutSMR;
    std::string haircutSMRKey;
    std::map<std::string, MeshHandle, std::less<>> outfitSMR;  // by suitName: variants share one mesh
    std::string outfitSMRKey;
    std::map<OutfitBody, MeshHandle> bodySMR;
    OutfitBody bodySMRKey = OutfitBody::Nil;

    ClothChangingController() = default;
    ClothChangingController(const ClothChangingController& other);

    // ---- applying a look -----------------------------------------------------------------------
    // The saved look with the lock overrides.
    void Init();
    // The saved look without the locks.
    void Restore();
    void Outfit(std::string_view suitName, std::string_view mtrName);
    void Haircut(std::string_view haircutName, engine::Color mainColor, engine::Color highlightColor);
    void Makeup(const RefreshMakeup& r);
    // The outfit lock's naked view: hides the outfit and its body and shows "body1" (true), or shows them
    // again (false). The next outfit request ends it.
    void ActiveNaked(bool isActive);
    void ActiveGlove(bool /*isActive*/) {}

    static RefreshMakeup GetRefreshMakeup(const MakeupSculptData& m);
    // The asset key of a wearable: its bare name; a developer asset path in local-load mode (never on at
    // run time: start-up turns it off).
    static std::string LoadWearablesFBXPath(WearablesType type, std::string_view name, bool isLocalLoad = false);
    static const char* BodyName(OutfitBody body);

    // ---- what is worn (for the screen and tests) -------------------------------------------------
    // The mesh in view of each slot, or nullptr (hidden, or not loaded yet).
    engine::SkinnedMeshRenderer* OutfitInView() const;
    engine::SkinnedMeshRenderer* BodyInView() const;
    engine::SkinnedMeshRenderer* HaircutInView() const;
    bool isNaked() const { return naked_; }
    // The material variant on the outfit in view; empty for its plain version.
    const std::string& OutfitVariant() const { return outfitVariant_; }
    // The lens texture on the eyes; none before the first look.
    engine::Texture EyeTexture() const;
    // The two colours on the hair in view ("_TOPColor" first, then "_BottomColor"); none while no hair is in
    // view or it has no hair-colour material.
    std::optional<std::pair<engine::Color, engine::Color>> HairColorsInView() const;
    // What the face and eyes show, as the message that sets them: the makeup switch, the lens texture and
    // the four colours (all zero before the first look).
    RefreshMakeup FaceInView() const;
    // Wearable loads in flight.
    std::size_t pendingLoads() const { return loadingOutfits_.size() + loadingBodies_.size() + loadingHaircuts_.size(); }

    // ---- bus handlers ----------------------------------------------------------------------------
    void OnRefreshOutfit(const IUiMessageData* data);
    void OnRefreshHaircut(const IUiMessageData* data);
    void OnRefreshMakeup(const IUiMessageData* data);
    void OnRefreshFacialDecor(const IUiMessageData* data);

    void OnBeforeFirstFrame() override;
    void OnDestroyed() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    const LockClothChanging* Lock() const { return lockClothChanging.Get(); }
    static const OutfitData* GetOutfitData(std::string_view suitName, std::string_view mtrName);

    void GetBodySMR(OutfitBody body);
    void RequestOutfit(const std::string& suitName);
    void RequestBody(OutfitBody body);
    void RequestHaircut(const std::string& name);
    void OutfitArrived(const std::string& suitName, engine::Object* asset);
    void BodyArrived(OutfitBody body, engine::Object* asset);
    void HaircutArrived(const std::string& name, engine::Object* asset);
    // A copy of `source` on the rig, switched off; nullptr without a binder.
    engine::SkinnedMeshRenderer* Attach(const engine::SkinnedMeshRenderer& source);

    void SetOutfitSMRMaterial(const OutfitData& record);
    static void HaircutClocl(engine::SkinnedMeshRenderer& hair, engine::Color mainColor, engine::Color highlightColor);
    // Switches every mesh of a slot off but the one in view.
    void ShowOutfits();
    void ShowBodies();
    void ShowHaircuts();

    // The latest request of each slot.
    std::string outfitWanted_;
    std::string outfitWantedMaterial_;
    OutfitBody bodyWanted_ = OutfitBody::Nil;
    std::string haircutWanted_;
    engine::Color hairMain_;
    engine::Color hairHighlight_;
    bool naked_ = false;
    std::string outfitVariant_;
    // Keys whose load is in flight.
    std::set<std::string, std::less<>> loadingOutfits_;
    std::set<OutfitBody> loadingBodies_;
    std::set<std::string, std::less<>> loadingHaircuts_;
    // The first material of each outfit mesh as it came, put back when its plain record is worn.
    std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> outfitOwnMaterial_;
    bool listening_ = false;
};

}  // namespace orvo
