#pragma once
// The rules that tie a catalogue item to the player's looks, one specialisation per closet category:
// how an item is known, whether it is owned or worn, its analytics id and name label, which items an
// episode's look requirement admits, the owned counter, and the order in which the closet lists items.
//
// Every ClothItemRules<Record> offers the same members, so a closet category written once as a template
// over its record type works for all six:
//     Key                 the item's identity, in the form the owned lists of MakeupSculptData hold it
//     Catalogue(data)     the category's list in the catalogue
//     Identity(item)      the item's Key
//     IsUnlock(item, l)   the item is owned
//     IsWorn(item, l)     the item is the one worn (the closet selects it when the category opens)
//     GAItemID(item)      the item id of the analytics events
//     DisplayName(item)   the name label; empty when the category shows none
//     IsOpen(req)         the requirement lets the category be entered
//     IsShown(item, i, req)  the requirement admits the item at catalogue position i
//     OwnedCount(l)       entries of the category's owned list, catalogue or not
#include "game/core/data/MakeupSculptData.h"
#include "game/dressup/ClothChangingData.h"
#include "game/dressup/ClothChangingRequirement.h"
#include "game/dressup/CurrencyType.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace orvo {

// ---- Display order --------------------------------------------------------------------------------

// Cash items first, then rewarded-video items, then gem items; a value outside the enum last.
int CurrencyRank(CurrencyType currencyType);

// Orders items by currency rank, then price ascending; equal keys keep their order, so a list built in
// catalogue order stays in catalogue order among equals. `item` maps an element to something with
// `currencyType` and `price` members (the element itself by default).
template <class Items, class Proj = std::identity>
void SortForDisplay(Items& items, Proj item = {}) {
    std::ranges::stable_sort(items, std::less<>{}, [&](const auto& element) {
        const auto& i = std::invoke(item, element);
        return std::pair{CurrencyRank(i.currencyType), i.price};
    });
}

// ---- Per-category rules ---------------------------------------------------------------------------

template <class Record>
struct ClothItemRules;

template <>
struct ClothItemRules<OutfitData> {
    // The suit plus its material variant: colour variants of one mesh are separate items.
    using Key = UnlockSuit;
    static const std::vector<OutfitData>& Catalogue(const ClothChangingData& data) { return data.outfitsDatas; }
    static Key Identity(const OutfitData& item);
    static bool IsUnlock(const OutfitData& item, const MakeupSculptData& looks);
    static bool IsWorn(const OutfitData& item, const MakeupSculptData& looks);
    static std::string GAItemID(const OutfitData& item);  // suit name followed directly by the material name
    static std::string DisplayName(const OutfitData&) { return {}; }  // outfits show no name label
    static bool IsOpen(const ClothChangingRequirement& requirement) { return requirement.isOutfit; }
    static bool IsShown(const OutfitData& item, int index, const ClothChangingRequirement& requirement);
    static int OwnedCount(const MakeupSculptData& looks);
};

template <>
struct ClothItemRules<HairStyleData> {
    using Key = std::string;  // the style's name, also its wearable key
    static const std::vector<HairStyleData>& Catalogue(const ClothChangingData& data) {
        return data.haircutData.hairStyles;
    }
    static Key Identity(const HairStyleData& item) { return item.name; }
    static bool IsUnlock(const HairStyleData& item, const MakeupSculptData& looks);
    static bool IsWorn(const HairStyleData& item, const MakeupSculptData& looks);
    static std::string GAItemID(const HairStyleData& item) { return item.name; }
    static std::string DisplayName(const HairStyleData&) { return {}; }  // hair styles show no name label
    static bool IsOpen(const ClothChangingRequirement& requirement) { return requirement.isHaircut; }
    static bool IsShown(const HairStyleData& item, int index, const ClothChangingRequirement& requirement);
    static int OwnedCount(const MakeupSculptData& looks);
};

template <>
struct ClothItemRules<HairColorData> {
    using Key = UnlockHaircutColor;  // ordered: (A, B) and (B, A) are different items
    static const std::vector<HairColorData>& Catalogue(const ClothChangingData& data) {
        return data.haircutData.hairColors;
    }
    static Key Identity(const HairColorData& item) { return {item.highlightColor, item.defaultColor}; }
    static bool IsUnlock(const HairColorData& item, const MakeupSculptData& looks);
    static bool IsWorn(const HairColorData& item, const MakeupSculptData& looks);
    static std::string GAItemID(const HairColorData& item) { return item.displayName; }
    static std::string DisplayName(const HairColorData& item) { return item.displayName; }
    static bool IsOpen(const ClothChangingRequirement& requirement) { return requirement.isHaircutColor; }
    static bool IsShown(const HairColorData& item, int index, const ClothChangingRequirement& requirement);
    static int OwnedCount(const MakeupSculptData& looks);
};

template <>
struct ClothItemRules<MakeupColorData> {
    using Key = UnlockMakeupColor;
    static const std::vector<MakeupColorData>& Catalogue(const ClothChangingData& data) {
        return data.makeupData.makeupColorDatas;
    }
    static Key Identity(const MakeupColorData& item) {
        return {item.eyebrowColor, item.eyeShadowColor, item.blushColor};
    }
    static bool IsUnlock(const MakeupColorData& item, const MakeupSculptData& looks);
    static bool IsWorn(const MakeupColorData& item, const MakeupSculptData& looks);
    static std::string GAItemID(const MakeupColorData& item) { return item.displayName; }
    static std::string DisplayName(const MakeupColorData& item) { return item.displayName; }
    static bool IsOpen(const ClothChangingRequirement& requirement) { return requirement.isMakeup; }
    static bool IsShown(const MakeupColorData& item, int index, const ClothChangingRequirement& requirement);
    static int OwnedCount(const MakeupSculptData& looks);
};

template <>
struct ClothItemRules<LipstickColorData> {
    using Key = Color;
    static const std::vector<LipstickColorData>& Catalogue(const ClothChangingData& data) {
        return data.makeupData.lipstickColorDatas;
    }
    static Key Identity(const LipstickColorData& item) { return item.lipstickColor; }
    static bool IsUnlock(const LipstickColorData& item, const MakeupSculptData& looks);
    static bool IsWorn(const LipstickColorData& item, const MakeupSculptData& looks);
    static std::string GAItemID(const LipstickColorData& item) { return item.displayName; }
    static std::string DisplayName(const LipstickColorData& item) { return item.displayName; }
    static bool IsOpen(const ClothChangingRequirement& requirement) { return requirement.isLipstick; }
    static bool IsShown(const LipstickColorData& item, int index, const ClothChangingRequirement& requirement);
    static int OwnedCount(const MakeupSculptData& looks);
};

template <>
struct ClothItemRules<ContactLensData> {
    using Key = std::string;  // the texture's name, which the worn and owned records store
    static const std::vector<ContactLensData>& Catalogue(const ClothChangingData& data) {
        return data.makeupData.contactLensList;
    }
    static Key Identity(const ContactLensData& item) { return item.texture; }
    static bool IsUnlock(const ContactLensData& item, const MakeupSculptData& looks);
    static bool IsWorn(const ContactLensData& item, const MakeupSculptData& looks);
    static std::string GAItemID(const ContactLensData& item) { return item.displayName; }
    static std::string DisplayName(const ContactLensData& item) { return item.displayName; }
    static bool IsOpen(const ClothChangingRequirement& requirement) { return requirement.isContact; }
    static bool IsShown(const ContactLensData& item, int index, const ClothChangingRequirement& requirement);
    static int OwnedCount(const MakeupSculptData& looks);
};

// ---- A category's items, as the closet lists them -------------------------------------------------

template <class Record>
struct ClothItemView {
    int index = 0;                  // catalogue position; requirement indexes refer to it; never re-ordered
    const Record* record = nullptr;  // into the catalogue, which lives as long as the game
    CurrencyType currencyType = CurrencyType::Money;  // the record's currency and price, the sort keys
    int price = 0;
    bool shown = true;  // admitted by the current requirement
};

// One view per catalogue record, in display order, all shown.
template <class Record>
std::vector<ClothItemView<Record>> MakeItemViews(const ClothChangingData& data) {
    const std::vector<Record>& records = ClothItemRules<Record>::Catalogue(data);
    std::vector<ClothItemView<Record>> views;
    views.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Record& r = records[i];
        views.push_back({static_cast<int>(i), &r, r._CurrencyType(), r._Prive(), true});
    }
    SortForDisplay(views);
    return views;
}

// Without a requirement (nullptr) every item is shown and the category may be entered.
template <class Record>
bool IsShownFor(const Record& item, int index, const ClothChangingRequirement* requirement) {
    return requirement == nullptr || ClothItemRules<Record>::IsShown(item, index, *requirement);
}
template <class Record>
bool IsOpenFor(const ClothChangingRequirement* requirement) {
    return requirement == nullptr || ClothItemRules<Record>::IsOpen(*requirement);
}

// Filters by the requirement whatever its open flag: a closed category still hides what it would not admit.
template <class Record>
void ApplyRequirement(std::vector<ClothItemView<Record>>& views, const ClothChangingRequirement* requirement) {
    for (ClothItemView<Record>& v : views) v.shown = IsShownFor(*v.record, v.index, requirement);
}

// The owned counter: "count / maxCount".
struct ClothOwnedCount {
    int count = 0;     // entries of the owned list, including owned looks the catalogue does not list
    int maxCount = 0;  // records in the catalogue list
};

template <class Record>
ClothOwnedCount CountOwned(const MakeupSculptData& looks, const ClothChangingData& data) {
    return {ClothItemRules<Record>::OwnedCount(looks),
            static_cast<int>(ClothItemRules<Record>::Catalogue(data).size())};
}

}  // namespace orvo
