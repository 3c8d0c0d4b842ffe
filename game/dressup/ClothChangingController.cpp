/*
 * Keeps the heroine's outfit, body, hair and face in step with what was last asked for. Each mesh
 * slot has a key for what is in view, a wanted key for the latest request and a cache of attached
 * meshes. A cached mesh is switched to at once; otherwise the old one stays while the asset loads,
 * and the arrival handler shows the new one only if it is still wanted. Init must run after the
 * starting meshes are cached, and UI messages then drive the same entry points. The InView methods
 * read the result back from the renderers.
 */
#include "game/dressup/ClothChangingController.h"

#include "engine/core/Log.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/Wearables.h"
#include "game/core/boot/LoadAssetManager.h"
#include "game/core/data/DataManager.h"
#include "game/dressup/RefreshHaircut.h"
#include "game/dressup/RefreshOutfit.h"

#include <vector>

namespace orvo {
namespace {

// The starting hair is cached under this fixed key, whereas the starting outfit goes by its mesh
// name.
constexpr std::string_view kInitialHaircutKey = "hair_000";
// Stands for "nothing in view yet" in the hair slot.
constexpr std::string_view kPlaceholderHaircutKey = "1";

// Switches on the one mesh whose key equals *shown and switches off the rest. Passing null hides
// the whole map, and so does a key the map doesn't hold. Entries whose handle yields no renderer
// are skipped.
template <class Map, class Key>
void ShowOnly(Map& map, const Key* shown) {
    for (auto& [key, mesh] : map) {
        if (engine::SkinnedMeshRenderer* renderer = mesh.Get()) renderer->SetEnabled(shown != nullptr && key == *shown);
    }
}

// Gives null both for an unknown key and for an entry whose handle no longer yields a renderer, so
// callers treat the two alike and request the mesh again. Outfit and hair callers may pass a
// string_view, so those maps have to accept one in find().
template <class Map, class Key>
engine::SkinnedMeshRenderer* Find(const Map& map, const Key& key) {
    auto it = map.find(key);
    return it != map.end() ? it->second.Get() : nullptr;
}

const ClothChangingData& Catalogue() { return DataManager::_allConfig.clothChangingData; }

}  // namespace

// Copies just the references set up on the object. The mesh caches, slot keys, wanted keys and
// listening_ are left out on purpose: they belong to the source's own renderers and message
// handlers, and the copy builds its own in OnBeforeFirstFrame.
ClothChangingController::ClothChangingController(const ClothChangingController& other)
    : Cloneable(other),
      lockClothChanging(other.lockClothChanging),
      replacementDress(other.replacementDress),
      initialOutfit(other.initialOutfit),
      initialHaircut(other.initialHaircut),
      faceRenderer(other.faceRenderer),
      eyeRenderer(other.eyeRenderer) {}

// After a clone these handles still point at the source's objects; each is swapped for its
// counterpart in the map. A new handle member needs a line both here and in the copy constructor.
void ClothChangingController::RemapReferences(const engine::CloneMap& map) {
    lockClothChanging = map.Remap(lockClothChanging);
    replacementDress = map.Remap(replacementDress);
    initialOutfit = map.Remap(initialOutfit);
    initialHaircut = map.Remap(initialHaircut);
    faceRenderer = map.Remap(faceRenderer);
    eyeRenderer = map.Remap(eyeRenderer);
}

// ---- lifecycle -------------------------------------------------------------------------------------

void ClothChangingController::OnBeforeFirstFrame() {
    // Files the outfit already on the model as if it had been loaded, so a request for its suit
    // name finds it and needs no asset load. Its material is noted now, before a variant can
    // replace slot 0.
    if (engine::SkinnedMeshRenderer* outfit = initialOutfit.Get()) {
        outfitSMRKey = outfit->sharedMesh.name();
        outfitSMR[outfitSMRKey] = initialOutfit;
        outfitOwnMaterial_[outfitSMRKey] = outfit->sharedMaterial();
        outfitWanted_ = outfitSMRKey;
    }
    if (initialHaircut) {
        haircutSMRKey = kInitialHaircutKey;
        haircutSMR[haircutSMRKey] = initialHaircut;
        haircutWanted_ = haircutSMRKey;
    }
    // Comes after the two blocks above, because Outfit and Haircut look in the caches they fill.
    Init();
    UIMessage::Add(UIMessageName::RefreshOutfit, UIMessage::Handler::Of<&ClothChangingController::OnRefreshOutfit>(this));
    UIMessage::Add(UIMessageName::RefreshHaircut, UIMessage::Handler::Of<&ClothChangingController::OnRefreshHaircut>(this));
    UIMessage::Add(UIMessageName::RefreshMakeup, UIMessage::Handler::Of<&ClothChangingController::OnRefreshMakeup>(this));
    UIMessage::Add(UIMessageName::RefreshFacialDecor,
                   UIMessage::Handler::Of<&ClothChangingController::OnRefreshFacialDecor>(this));
    listening_ = true;
}

// Does nothing if the handlers were never added. Each Remove must name the same method and object
// as its Add, so a handler added in OnBeforeFirstFrame needs its twin here. Loads still under way
// need no cancelling: their callbacks hold a handle and stop when it yields null.
void ClothChangingController::OnDestroyed() {
    if (!listening_) return;
    listening_ = false;
    UIMessage::Remove(UIMessageName::RefreshOutfit, UIMessage::Handler::Of<&ClothChangingController::OnRefreshOutfit>(this));
    UIMessage::Remove(UIMessageName::RefreshHaircut, UIMessage::Handler::Of<&ClothChangingController::OnRefreshHaircut>(this));
    UIMessage::Remove(UIMessageName::RefreshMakeup, UIMessage::Handler::Of<&ClothChangingController::OnRefreshMakeup>(this));
    UIMessage::Remove(UIMessageName::RefreshFacialDecor,
                      UIMessage::Handler::Of<&ClothChangingController::OnRefreshFacialDecor>(this));
}

// The cast gives null for a null message or for data of another type, and such a message is
// ignored. The hair and makeup handlers work the same way.
void ClothChangingController::OnRefreshOutfit(const IUiMessageData* data) {
    if (const auto* outfit = dynamic_cast<const RefreshOutfit*>(data)) Outfit(outfit->suitName, outfit->modifyName);
}

void ClothChangingController::OnRefreshHaircut(const IUiMessageData* data) {
    if (const auto* hair = dynamic_cast<const RefreshHaircut*>(data)) {
        Haircut(hair->haircutName, hair->mainColor, hair->highlightColor);
    }
}

void ClothChangingController::OnRefreshMakeup(const IUiMessageData* data) {
    if (const auto* makeup = dynamic_cast<const RefreshMakeup*>(data)) Makeup(*makeup);
}

void ClothChangingController::OnRefreshFacialDecor(const IUiMessageData* /*data*/) {}

// ---- whole looks -----------------------------------------------------------------------------------

void ClothChangingController::Init() {
    // Each part of the look is settled separately: without a lock, or with that part unlocked, the
    // player's saved choice is used.
    const MakeupSculptData& m = DataManager::_playerData.makeupSculpt;
    const LockClothChanging* lock = Lock();

    if (lock == nullptr || !lock->isLockOutfit) {
        Outfit(m.suit.suitName, m.suit.modifyName);
    } else if (lock->isShowNaked) {
        // The saved outfit is set first because Outfit clears naked_; calling ActiveNaked before
        // it would lose the naked view. The outfit's mesh still gets requested or selected, but
        // stays hidden.
        Outfit(m.suit.suitName, m.suit.modifyName);
        ActiveNaked(true);
    } else {
        Outfit(lock->lockOutfitData.suitName, lock->lockOutfitData.suitMaterial);
    }

    if (lock == nullptr || !lock->isLockHaircut) {
        Haircut(m.haircutName, m.haircutColor.highlightColor, m.haircutColor.defaultColor);
    } else if (lock->lockHaircutData.isHighlightColor) {
        Haircut(lock->GetHaircutName(), lock->lockHaircutData.mainColor, lock->lockHaircutData.highlightColor);
    } else {
        // The lock fixes the haircut but not its colours, so the saved colours are put on the
        // locked hair.
        Haircut(lock->GetHaircutName(), m.haircutColor.highlightColor, m.haircutColor.defaultColor);
    }

    const RefreshMakeup saved = GetRefreshMakeup(m);
    // The lock is handed the saved makeup and returns the look to apply; without a lock the saved
    // one goes on as it is.
    Makeup(lock != nullptr ? lock->GetRefreshMakeup(saved) : saved);
}

// Puts the saved look back without consulting the lock, which is where it differs from Init.
void ClothChangingController::Restore() {
    const MakeupSculptData& m = DataManager::_playerData.makeupSculpt;
    Outfit(m.suit.suitName, m.suit.modifyName);
    Haircut(m.haircutName, m.haircutColor.highlightColor, m.haircutColor.defaultColor);
    Makeup(GetRefreshMakeup(m));
}

// Turns saved data into the message form that Makeup takes. The eye texture is found by matching
// the saved eye name against the lens list.
RefreshMakeup ClothChangingController::GetRefreshMakeup(const MakeupSculptData& m) {
    const std::vector<ContactLensData>& lenses = Catalogue().makeupData.contactLensList;
    engine::Texture texture;  // none when the catalogue has no lens at all
    for (const ContactLensData& lens : lenses) {
        if (lens.name == m.eyeName) {
            texture = engine::Texture::Named(lens.texture);
            break;
        }
    }
    // Covers both a saved name that matches no lens and a matching lens whose texture came back
    // empty: the first lens in the list stands in.
    if (!texture && !lenses.empty()) texture = engine::Texture::Named(lenses.front().texture);
    return RefreshMakeup(m.makeupValue, texture, m.makeupColor.eyebrowColor, m.makeupColor.eyeShadowColor,
                         m.makeupColor.blushColor, m.lipstickColor);
}

// With isLocalLoad false the name itself is the load key. With it true, Suits and "body1" give a
// path ending in Wearables/Suits/body1.fbx; any type other than Suits goes to the Haircuts folder.
std::string ClothChangingController::LoadWearablesFBXPath(WearablesType type, std::string_view name,
                                                          bool isLocalLoad) {
    if (!isLocalLoad) return std::string(name);
    std::string path = "Assets/Project Folder/Orvo_MAC/Prefabs/Wearables/";
    path += type == WearablesType::Suits ? "Suits" : "Haircuts";
    path += '/';
    path += name;
    path += ".fbx";
    return path;
}

// The returned text serves twice: as the asset name in RequestBody and as the mesh name searched
// for in BodyArrived. The two uses must agree, so a new body needs a case here that matches both.
const char* ClothChangingController::BodyName(OutfitBody body) {
    switch (body) {
        case OutfitBody::body1: return "body1";
        case OutfitBody::body2: return "body2";
        case OutfitBody::body3: return "body3";
        case OutfitBody::body4: return "body4";
        case OutfitBody::Nil: break;
    }
    return "Nil";
}

// ---- outfit and body -------------------------------------------------------------------------------

const OutfitData* ClothChangingController::GetOutfitData(std::string_view suitName, std::string_view mtrName) {
    // Remembers the first record of the suit, whatever its type, while looking for an exact
    // material match. With records for materials "a" and "b", asking for "b" returns the second,
    // and asking for "c" returns the first. Null means the suit has no record at all.
    const OutfitData* fallback = nullptr;
    for (const OutfitData& record : Catalogue().outfitsDatas) {
        if (record.suitName != suitName) continue;
        if (fallback == nullptr) fallback = &record;
        if (record.modifyType == ModifyType::Material && record.modifyMaterial == mtrName) return &record;
    }
    return fallback;
}

void ClothChangingController::Outfit(std::string_view suitName, std::string_view mtrName) {
    // An unknown suit leaves the current look, the naked flag and the wanted keys untouched, since
    // this check comes before any of them change.
    const OutfitData* record = GetOutfitData(suitName, mtrName);
    if (record == nullptr) {
        engine::Log::Error("OutfitData is null");
        return;
    }
    // An outfit asked for is an outfit shown: the naked view ends here.
    naked_ = false;
    // Both are stored even when the mesh is missing, because OutfitArrived picks the record again
    // from them. If the same suit is asked for with material "a" and then "b" before it arrives,
    // it appears in "b".
    outfitWanted_.assign(suitName);
    outfitWantedMaterial_.assign(mtrName);
    if (Find(outfitSMR, suitName) != nullptr) {
        outfitSMRKey.assign(suitName);
        ShowOutfits();
        SetOutfitSMRMaterial(*record);
    } else {
        // outfitSMRKey still names the previous outfit here. Showing it again matters when the
        // naked view has just ended, or nothing would be worn until the load finishes.
        ShowOutfits();
        RequestOutfit(outfitWanted_);
    }
    GetBodySMR(record->outfitBody);
}

// Nil takes effect at once and hides the bodies. For a body not yet cached, bodySMRKey is left
// alone: going from body1 to an uncached body3 keeps body1 in view until BodyArrived switches
// over.
void ClothChangingController::GetBodySMR(OutfitBody body) {
    bodyWanted_ = body;
    if (body == OutfitBody::Nil) {
        bodySMRKey = OutfitBody::Nil;
    } else if (Find(bodySMR, body) != nullptr) {
        bodySMRKey = body;
    } else {
        RequestBody(body);
    }
    ShowBodies();
}

// The naked view is a flag laid over the slot keys: ShowOutfits then hides every outfit and
// ShowBodies picks body1. outfitSMRKey isn't changed, so clearing the flag brings the same outfit
// back.
void ClothChangingController::ActiveNaked(bool isActive) {
    naked_ = isActive;
    if (isActive && Find(bodySMR, OutfitBody::body1) == nullptr) {
        bodyWanted_ = OutfitBody::body1;
        RequestBody(OutfitBody::body1);
    }
    ShowOutfits();
    ShowBodies();
}

// Starts at most one load per suit at a time. OutfitArrived removes the name again, on failure
// too, so a failed suit can be requested later.
void ClothChangingController::RequestOutfit(const std::string& suitName) {
    if (!loadingOutfits_.insert(suitName).second) return;  // already on its way
    // The callback may run after this controller is gone, so it captures a handle and not this.
    // The lambda also holds its own copy of the name, which is needed because Outfit passes
    // outfitWanted_ by reference and that string can change before the asset arrives.
    const engine::Handle<ClothChangingController> self(this);
    LoadAssetManager::I().LoadAssetAsync(LoadWearablesFBXPath(WearablesType::Suits, suitName),
                                         [self, suitName](const engine::Handle<engine::Object>& asset) {
                                             if (ClothChangingController* controller = self.Get()) {
                                                 controller->OutfitArrived(suitName, asset.Get());
                                             }
                                         });
}

// Bodies are loaded from the Suits folder under their BodyName. Neither caller passes Nil.
void ClothChangingController::RequestBody(OutfitBody body) {
    if (!loadingBodies_.insert(body).second) return;
    const engine::Handle<ClothChangingController> self(this);
    LoadAssetManager::I().LoadAssetAsync(LoadWearablesFBXPath(WearablesType::Suits, BodyName(body)),
                                         [self, body](const engine::Handle<engine::Object>& asset) {
                                             if (ClothChangingController* controller = self.Get()) {
                                                 controller->BodyArrived(body, asset.Get());
                                             }
                                         });
}

// Same scheme as RequestOutfit, with its own set of names in flight.
void ClothChangingController::RequestHaircut(const std::string& name) {
    if (!loadingHaircuts_.insert(name).second) return;
    const engine::Handle<ClothChangingController> self(this);
    LoadAssetManager::I().LoadAssetAsync(LoadWearablesFBXPath(WearablesType::Haircuts, name),
                                         [self, name](const engine::Handle<engine::Object>& asset) {
                                             if (ClothChangingController* controller = self.Get()) {
                                                 controller->HaircutArrived(name, asset.Get());
                                             }
                                         });
}

// Adds the loaded mesh to the dress and returns the copy, or null when there is no dress or the
// mesh could not be added. The arrival handlers cache the copy and leave switching it on to the
// Show methods.
engine::SkinnedMeshRenderer* ClothChangingController::Attach(const engine::SkinnedMeshRenderer& source) {
    ReplacementDress* dress = replacementDress.Get();
    if (dress == nullptr) return nullptr;
    engine::SkinnedMeshRenderer* copy = dress->AddWearable(source, false);
    if (copy != nullptr) copy->SetEnabled(false);  // shown only once it is the one in view
    return copy;
}

// Finishes a suit load: caches the mesh whether or not it is still wanted, then shows it only if
// it is. If B is requested while A is worn and A is then chosen again, B arrives unwanted and
// stays cached and hidden.
void ClothChangingController::OutfitArrived(const std::string& suitName, engine::Object* asset) {
    loadingOutfits_.erase(suitName);
    const bool wanted = outfitWanted_ == suitName;
    if (asset == nullptr) {
        engine::Log::Error("GetOutfitSMR is null :" + LoadWearablesFBXPath(WearablesType::Suits, suitName));
        // A failed load gives up the request: the wanted key goes back to the outfit actually in
        // view. If something newer is wanted, it is left alone.
        if (wanted) outfitWanted_ = outfitSMRKey;
        return;
    }
    if (Find(outfitSMR, suitName) == nullptr) {
        std::vector<engine::SkinnedMeshRenderer*> meshes;
        engine::Wearables::FindSkinnedMeshes(*asset, suitName, meshes);
        engine::SkinnedMeshRenderer* copy = meshes.empty() ? nullptr : Attach(*meshes.front());
        if (copy == nullptr) {
            if (wanted) outfitWanted_ = outfitSMRKey;
            return;
        }
        outfitSMR[suitName] = MeshHandle(copy);
        // Has to be taken before SetOutfitSMRMaterial runs below, since a variant overwrites slot
        // 0 and this is the only record of the plain material.
        outfitOwnMaterial_[suitName] = copy->sharedMaterial();
    }
    if (!wanted) return;  // a later request took the slot: cached, switched off
    outfitSMRKey = suitName;
    ShowOutfits();
    if (const OutfitData* record = GetOutfitData(outfitWanted_, outfitWantedMaterial_)) SetOutfitSMRMaterial(*record);
}

// A null asset leaves the mesh list empty and so ends in the same failure path as a missing mesh:
// nothing is cached and bodyWanted_ returns to the body key in use.
void ClothChangingController::BodyArrived(OutfitBody body, engine::Object* asset) {
    loadingBodies_.erase(body);
    const bool wanted = bodyWanted_ == body;
    if (Find(bodySMR, body) == nullptr) {
        std::vector<engine::SkinnedMeshRenderer*> meshes;
        if (asset != nullptr) engine::Wearables::FindSkinnedMeshes(*asset, BodyName(body), meshes);
        engine::SkinnedMeshRenderer* copy = meshes.empty() ? nullptr : Attach(*meshes.front());
        if (copy == nullptr) {
            if (wanted) bodyWanted_ = bodySMRKey;
            return;
        }
        bodySMR[body] = MeshHandle(copy);
    }
    if (!wanted) return;
    bodySMRKey = body;
    ShowBodies();
}

// Requires the suit's mesh to be cached; with no mesh or no material slots it returns before
// touching outfitVariant_. That field otherwise ends up holding the variant's material name, or
// empty for a plain outfit.
void ClothChangingController::SetOutfitSMRMaterial(const OutfitData& record) {
    engine::SkinnedMeshRenderer* mesh = Find(outfitSMR, record.suitName);
    if (mesh == nullptr || mesh->materialCount() == 0) return;
    outfitVariant_.assign(record.modifyType == ModifyType::Material ? record.modifyMaterial : std::string_view{});
    if (record.modifyType == ModifyType::Material) {
        // The catalogue's shared variant material goes in slot 0; the other slots keep what they hold.
        mesh->SetMaterial(0, engine::MaterialLibrary::Main().GetOrCreate(record.modifyMaterial));
    } else if (auto own = outfitOwnMaterial_.find(record.suitName); own != outfitOwnMaterial_.end() && own->second) {
        // The plain outfit after a variant: its own material comes back.
        mesh->SetMaterial(0, own->second);
    }
}

void ClothChangingController::ShowOutfits() { ShowOnly(outfitSMR, naked_ ? nullptr : &outfitSMRKey); }

// While naked_ is set, body1 is chosen over bodySMRKey without altering it. If body1 isn't cached
// yet, no body is shown until it arrives.
void ClothChangingController::ShowBodies() {
    const OutfitBody shown = naked_ ? OutfitBody::body1 : bodySMRKey;
    ShowOnly(bodySMR, shown == OutfitBody::Nil ? nullptr : &shown);
}

// ---- hair ------------------------------------------------------------------------------------------

void ClothChangingController::Haircut(std::string_view haircutName, engine::Color mainColor,
                                      engine::Color highlightColor) {
    // An empty name means no change: the hair, its colours and any pending request stay as they
    // were.
    if (haircutName.empty()) return;
    if (haircutSMRKey.empty()) haircutSMRKey = kPlaceholderHaircutKey;
    haircutWanted_.assign(haircutName);
    // Kept for HaircutArrived, which may tint the hair much later. Asking again for hair that is
    // still loading starts no second load but does replace these colours, so the last pair wins.
    hairMain_ = mainColor;
    hairHighlight_ = highlightColor;
    if (engine::SkinnedMeshRenderer* hair = Find(haircutSMR, haircutName)) {
        haircutSMRKey.assign(haircutName);
        ShowHaircuts();
        HaircutClocl(*hair, mainColor, highlightColor);
    } else {
        // The previous hair stays in view meanwhile, since haircutSMRKey still names it.
        RequestHaircut(haircutWanted_);
    }
}

// Follows OutfitArrived, with one difference in the search: the first skinned mesh in the asset is
// taken whatever its name, so the mesh needn't match the haircut's.
void ClothChangingController::HaircutArrived(const std::string& name, engine::Object* asset) {
    loadingHaircuts_.erase(name);
    const bool wanted = haircutWanted_ == name;
    if (asset == nullptr) {
        engine::Log::Error("Haircut Object Null:" + LoadWearablesFBXPath(WearablesType::Haircuts, name));
        if (wanted) haircutWanted_ = haircutSMRKey;
        return;
    }
    engine::SkinnedMeshRenderer* hair = Find(haircutSMR, name);
    if (hair == nullptr) {
        const engine::SkinnedMeshRenderer* source = engine::Wearables::FirstSkinnedMesh(*asset);
        hair = source != nullptr ? Attach(*source) : nullptr;
        if (hair == nullptr) {
            if (wanted) haircutWanted_ = haircutSMRKey;
            return;
        }
        haircutSMR[name] = MeshHandle(hair);
    }
    if (!wanted) return;
    haircutSMRKey = name;
    ShowHaircuts();
    // Uses the stored colours and not those of the call that began the load.
    HaircutClocl(*hair, hairMain_, hairHighlight_);
}

// A sole material is tinted whatever its shader. With several, just those using the "haircolor"
// shader are: of three materials where two use it, two change and the third, a hair clip for
// instance, keeps its look. HairColorsInView follows the same choice, so change both together.
void ClothChangingController::HaircutClocl(engine::SkinnedMeshRenderer& hair, engine::Color mainColor,
                                           engine::Color highlightColor) {
    if (hair.materialCount() == 1) {
        engine::Material& material = hair.material();
        material.SetColor("_TOPColor", mainColor);
        material.SetColor("_BottomColor", highlightColor);
        return;
    }
    if (hair.materialCount() == 0) return;
    for (const std::shared_ptr<engine::Material>& material : hair.materials()) {
        if (material == nullptr || material->shader() != "haircolor") continue;
        material->SetColor("_TOPColor", mainColor);
        material->SetColor("_BottomColor", highlightColor);
    }
}

void ClothChangingController::ShowHaircuts() { ShowOnly(haircutSMR, &haircutSMRKey); }

// ---- face ------------------------------------------------------------------------------------------

void ClothChangingController::Makeup(const RefreshMakeup& r) {
    if (engine::SkinnedMeshRenderer* eyes = eyeRenderer.Get()) eyes->material().SetTexture("_MainTex", r.texture);
    if (engine::SkinnedMeshRenderer* face = faceRenderer.Get()) {
        engine::Material& material = face->material();
        material.SetFloat("_switch", r.faceOpen);
        material.SetColor("_meimao_Color", r.eyebrowColor);
        material.SetColor("_yanying_Color", r.eyeShadowColor);
        material.SetColor("_saihong_Color", r.blushColor);
        material.SetColor("_zui_color", r.lipstickColor);
    }
}

// ---- what is worn ----------------------------------------------------------------------------------

engine::SkinnedMeshRenderer* ClothChangingController::OutfitInView() const {
    engine::SkinnedMeshRenderer* mesh = Find(outfitSMR, outfitSMRKey);
    return mesh != nullptr && mesh->isShown() ? mesh : nullptr;
}

// Searches for a shown body and doesn't rely on bodySMRKey, because in the naked view body1 can be
// on screen while the key names another.
engine::SkinnedMeshRenderer* ClothChangingController::BodyInView() const {
    for (const auto& [body, mesh] : bodySMR) {
        if (engine::SkinnedMeshRenderer* renderer = mesh.Get(); renderer != nullptr && renderer->isShown()) return renderer;
    }
    return nullptr;
}

// Returns an empty texture when there is no eye renderer or it has no material.
engine::Texture ClothChangingController::EyeTexture() const {
    const engine::SkinnedMeshRenderer* eyes = eyeRenderer.Get();
    if (eyes == nullptr || !eyes->sharedMaterial()) return {};
    return eyes->sharedMaterial()->GetTexture("_MainTex");
}

// The pair is in the order HaircutClocl takes its arguments: top colour, then bottom. It is empty
// when no hair is shown or no material qualifies as tinted.
std::optional<std::pair<engine::Color, engine::Color>> ClothChangingController::HairColorsInView() const {
    const engine::SkinnedMeshRenderer* hair = HaircutInView();
    if (hair == nullptr) return std::nullopt;
    // The same material the colours are written to: the only one, or the first of the hair-colour shader.
    const engine::Material* colored = nullptr;
    if (hair->materialCount() == 1) {
        colored = hair->sharedMaterial().get();
    } else {
        for (const std::shared_ptr<engine::Material>& material : hair->sharedMaterials()) {
            if (material != nullptr && material->shader() == "haircolor") {
                colored = material.get();
                break;
            }
        }
    }
    if (colored == nullptr) return std::nullopt;
    return std::pair{colored->GetColor("_TOPColor"), colored->GetColor("_BottomColor")};
}

// Reads the face back into the same form Makeup accepts. Without a face renderer or material, only
// the eye texture is filled in and the other fields keep their defaults.
RefreshMakeup ClothChangingController::FaceInView() const {
    RefreshMakeup shown;
    shown.texture = EyeTexture();
    const engine::SkinnedMeshRenderer* face = faceRenderer.Get();
    if (face == nullptr || !face->sharedMaterial()) return shown;
    const engine::Material& material = *face->sharedMaterial();
    shown.faceOpen = material.GetFloat("_switch");
    shown.eyebrowColor = material.GetColor("_meimao_Color");
    shown.eyeShadowColor = material.GetColor("_yanying_Color");
    shown.blushColor = material.GetColor("_saihong_Color");
    shown.lipstickColor = material.GetColor("_zui_color");
    return shown;
}

// Also null while haircutSMRKey holds the placeholder, as long as no haircut is cached under that
// key.
engine::SkinnedMeshRenderer* ClothChangingController::HaircutInView() const {
    engine::SkinnedMeshRenderer* mesh = Find(haircutSMR, haircutSMRKey);
    return mesh != nullptr && mesh->isShown() ? mesh : nullptr;
}

}  // namespace orvo
