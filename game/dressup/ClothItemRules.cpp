/*
 * Answers for each closet category whether a catalogue record is owned, worn or admitted by an
 * episode, by comparing its fields with the player's looks or with the requirement. The functions
 * only read their arguments. The templates in the header drive them: MakeItemViews sorts with
 * CurrencyRank, ApplyRequirement reaches IsShown through IsShownFor, and CountOwned takes
 * OwnedCount. A category may be known by one field and filtered by another, so ownership and
 * admission are separate tests.
 */
#include "game/dressup/ClothItemRules.h"

#include <algorithm>

namespace orvo {
namespace {

// Requirement lists that name items by catalogue position.
template <class Entries>
bool HasIndex(const Entries& entries, int index) {
    // An empty list admits nothing. With entries of index 0 and 4, position 4 passes and position
    // 3 does not.
    return std::ranges::any_of(entries, [&](const auto& e) { return e.index == index; });
}

// Requirement lists that name items by picture; the same name is the same picture.
template <class Entries>
bool HasSprite(const Entries& entries, const std::string& sprite) {
    // Two records that share a picture are both admitted by one entry, whatever their names.
    return std::ranges::any_of(entries, [&](const auto& e) { return e.sprite == sprite; });
}

// Serves IsUnlock and IsWorn alike, so an owned entry and the worn colour are matched by one rule.
bool SameColors(const UnlockHaircutColor& a, const HairColorData& b) {
    return a.highlightColor == b.highlightColor && a.defaultColor == b.defaultColor;
}

// All three colours must agree; a set that differs only in blush is another item. Lipstick plays
// no part here.
bool SameColors(const UnlockMakeupColor& a, const MakeupColorData& b) {
    return a.eyebrowColor == b.eyebrowColor && a.eyeShadowColor == b.eyeShadowColor && a.blushColor == b.blushColor;
}

}  // namespace

// The rank is not the enum's number: Gem is 1 and RV is 2, yet RV ranks before Gem. Since rank is
// compared before price, a cash item at 900 still lists ahead of a gem item at 5.
int CurrencyRank(CurrencyType currencyType) {
    switch (currencyType) {
        case CurrencyType::Money: return 0;
        case CurrencyType::RV: return 1;
        case CurrencyType::Gem: return 2;
    }
    // Reached only by a value outside the enum, which matches no case; 3 puts it behind the gem
    // items' 2.
    return 3;
}

// ---- Outfit ----
// A plain outfit has no material; its owned entry stores an empty modify name, so plain text equality
// is the whole rule.

ClothItemRules<OutfitData>::Key ClothItemRules<OutfitData>::Identity(const OutfitData& item) {
    // Filled by position, suit name first, with the same two values that IsUnlock looks up.
    return {item.suitName, item.modifyMaterialName()};
}

bool ClothItemRules<OutfitData>::IsUnlock(const OutfitData& item, const MakeupSculptData& looks) {
    return looks.IsUnlockSuitContain(item.suitName, item.modifyMaterialName());
}

bool ClothItemRules<OutfitData>::IsWorn(const OutfitData& item, const MakeupSculptData& looks) {
    return looks.suit.suitName == item.suitName && looks.suit.modifyName == item.modifyMaterialName();
}

std::string ClothItemRules<OutfitData>::GAItemID(const OutfitData& item) {
    // A plain outfit adds nothing here, so its id is the suit name alone.
    return item.suitName + item.modifyMaterialName();
}

// Outfits are admitted by suit type rather than from a list of items, so one requirement lets in
// every suit and variant of that type, and the position is ignored.
bool ClothItemRules<OutfitData>::IsShown(const OutfitData& item, int, const ClothChangingRequirement& requirement) {
    return item.suitType == requirement.outfit.suitType;
}

int ClothItemRules<OutfitData>::OwnedCount(const MakeupSculptData& looks) {
    return static_cast<int>(looks.unlockSuit.size());
}

// ---- Hair style ----

bool ClothItemRules<HairStyleData>::IsUnlock(const HairStyleData& item, const MakeupSculptData& looks) {
    return std::ranges::find(looks.haircutNames, item.name) != looks.haircutNames.end();
}

bool ClothItemRules<HairStyleData>::IsWorn(const HairStyleData& item, const MakeupSculptData& looks) {
    return looks.haircutName == item.name;
}

bool ClothItemRules<HairStyleData>::IsShown(const HairStyleData& item, int,
                                            const ClothChangingRequirement& requirement) {
    // Admission goes by picture although owning and wearing go by name, so changing a style's
    // sprite affects only this filter.
    return HasSprite(requirement.haircut.itemDatas, item.sprite);
}

int ClothItemRules<HairStyleData>::OwnedCount(const MakeupSculptData& looks) {
    return static_cast<int>(looks.haircutNames.size());
}

// ---- Hair colour ----

bool ClothItemRules<HairColorData>::IsUnlock(const HairColorData& item, const MakeupSculptData& looks) {
    // One owned entry has to match both colours; a highlight from one entry and a default colour
    // from another do not make the item owned.
    return std::ranges::any_of(looks.unlockHaircutColors,
                               [&](const UnlockHaircutColor& owned) { return SameColors(owned, item); });
}

bool ClothItemRules<HairColorData>::IsWorn(const HairColorData& item, const MakeupSculptData& looks) {
    return SameColors(looks.haircutColor, item);
}

bool ClothItemRules<HairColorData>::IsShown(const HairColorData&, int index,
                                            const ClothChangingRequirement& requirement) {
    // The index must be the catalogue position kept in the view, not the item's place on screen,
    // because SortForDisplay moves items.
    return HasIndex(requirement.haircutColor.itemDatas, index);
}

int ClothItemRules<HairColorData>::OwnedCount(const MakeupSculptData& looks) {
    return static_cast<int>(looks.unlockHaircutColors.size());
}

// ---- Makeup set ----

bool ClothItemRules<MakeupColorData>::IsUnlock(const MakeupColorData& item, const MakeupSculptData& looks) {
    // The colours go in the order eyebrow, eye shadow, blush, the same order Identity uses for the
    // key.
    return looks.IsUnlockMakeupColor(item.eyebrowColor, item.eyeShadowColor, item.blushColor);
}

bool ClothItemRules<MakeupColorData>::IsWorn(const MakeupColorData& item, const MakeupSculptData& looks) {
    return SameColors(looks.makeupColor, item);
}

bool ClothItemRules<MakeupColorData>::IsShown(const MakeupColorData&, int index,
                                              const ClothChangingRequirement& requirement) {
    return HasIndex(requirement.makeup.itemDatas, index);
}

int ClothItemRules<MakeupColorData>::OwnedCount(const MakeupSculptData& looks) {
    return static_cast<int>(looks.unlockMakeupColors.size());
}

// ---- Lipstick ----

bool ClothItemRules<LipstickColorData>::IsUnlock(const LipstickColorData& item, const MakeupSculptData& looks) {
    return looks.IsUnlockLipstickColor(item.lipstickColor);
}

bool ClothItemRules<LipstickColorData>::IsWorn(const LipstickColorData& item, const MakeupSculptData& looks) {
    // Plain colour equality, so two lipsticks with the same colour both count as worn, even under
    // different display names.
    return looks.lipstickColor == item.lipstickColor;
}

bool ClothItemRules<LipstickColorData>::IsShown(const LipstickColorData&, int index,
                                                const ClothChangingRequirement& requirement) {
    return HasIndex(requirement.lipstick.itemDatas, index);
}

int ClothItemRules<LipstickColorData>::OwnedCount(const MakeupSculptData& looks) {
    return static_cast<int>(looks.unlockLipstickColors.size());
}

// ---- Contact lenses ----
// Known by the texture's name, not the record's name: that is what the worn and owned records store.

bool ClothItemRules<ContactLensData>::IsUnlock(const ContactLensData& item, const MakeupSculptData& looks) {
    return looks.IsUnlockEyeName(item.texture);
}

bool ClothItemRules<ContactLensData>::IsWorn(const ContactLensData& item, const MakeupSculptData& looks) {
    return looks.eyeName == item.texture;
}

bool ClothItemRules<ContactLensData>::IsShown(const ContactLensData& item, int,
                                              const ClothChangingRequirement& requirement) {
    // The picture decides here, while the texture decides owned and worn, so a lens record needs
    // both fields right.
    return HasSprite(requirement.contact.itemDatas, item.sprite);
}

int ClothItemRules<ContactLensData>::OwnedCount(const MakeupSculptData& looks) {
    // Counts entries, not distinct names: a texture listed twice adds two.
    return static_cast<int>(looks.unlockEyeNames.size());
}

}  // namespace orvo
