#pragma once
// The six closet categories, one family over their catalogue record type:
//
//   category (stage view)      panel               item                 record
//   Outfit (Outfit)            OutfitPanel         OutfitItem           OutfitData
//   Haircut (Haircut)          HaircutPanel        HaircutItem          HairStyleData
//   HaircutColor (Haircut)     HaircutColorPanel   HaircutColorItem     HairColorData
//   Makeup (Makeup)            MakeupPanel         MakeupItem           MakeupColorData
//   Lipstick (Makeup)          LipstickPanel       LipstickItem         LipstickColorData
//   ContactLenses (Makeup)     ContactLensesPanel  ContactLensesItem    ContactLensData
//
// They differ only in their catalogue list, their pictures, their requirement filter, their first-unlock-
// free flag, the preview they send to the heroine's look applier and how they record an item as worn and
// owned; the item rules (ClothItemRules.h) give each item's owned and worn tests, analytics id and label.
#include "engine/ui/Image.h"
#include "game/dressup/ClothChangingPanelBase.h"
#include "game/dressup/ClothItemRules.h"

#include <vector>

namespace orvo {

template <class Record>
class ClothChangingItem : public engine::Cloneable<ClothChangingItem<Record>, ClothChangingItemBase> {
public:
    using RecordType = Record;

    // ---- set by the template: the pictures (a tinted category uses several) ------------------------
    std::vector<engine::Handle<engine::Image>> images;

    const Record* record = nullptr;  // the same record as `data`

    // Stores the record, shows its pictures, then the shared Init.
    void Init(IClothChangingPanelBase& owner, const Record& r, int i);

    bool IsUnlock() const override;
    bool FindSelectItem() const override;
    std::string GetGAItemID() const override;
    std::string GetDisplayName() const override;

    void RemapReferences(const engine::CloneMap& map) override {
        ClothChangingItemBase::RemapReferences(map);
        for (auto& image : images) image = map.Remap(image);
    }
};

template <class Record>
class ClothChangingCategory : public engine::Cloneable<ClothChangingCategory<Record>, ClothChangingPanelBase<ClothChangingItem<Record>>> {
public:
    using ItemType = ClothChangingItem<Record>;

    ClothChangingScene::SelectPanelItem Category() const override;
    void InitItems() override;
    void ItemShow(bool isRequirement, const ClothChangingRequirement* requirement) override;
    void ItemClose() override;
    void ClickBuyButton() override;
    void GetUnlockItemCount(int& count, int& maxCount) const override;
    void DisplayEffect() override;
    void SetUpSelectData() override;
    bool GetIsOpen(const ClothChangingRequirement& requirement) const override;
    bool IsBuyFree() const override;
};

using OutfitItem = ClothChangingItem<OutfitData>;
using HaircutItem = ClothChangingItem<HairStyleData>;
using HaircutColorItem = ClothChangingItem<HairColorData>;
using MakeupItem = ClothChangingItem<MakeupColorData>;
using LipstickItem = ClothChangingItem<LipstickColorData>;
using ContactLensesItem = ClothChangingItem<ContactLensData>;

using OutfitPanel = ClothChangingCategory<OutfitData>;
using HaircutPanel = ClothChangingCategory<HairStyleData>;
using HaircutColorPanel = ClothChangingCategory<HairColorData>;
using MakeupPanel = ClothChangingCategory<MakeupColorData>;
using LipstickPanel = ClothChangingCategory<LipstickColorData>;
using ContactLensesPanel = ClothChangingCategory<ContactLensData>;

// What each category does its own way (ClothChangingCategory.cpp).
template <>
ClothChangingScene::SelectPanelItem ClothChangingCategory<OutfitData>::Category() const;
template <>
ClothChangingScene::SelectPanelItem ClothChangingCategory<HairStyleData>::Category() const;
template <>
ClothChangingScene::SelectPanelItem ClothChangingCategory<HairColorData>::Category() const;
template <>
ClothChangingScene::SelectPanelItem ClothChangingCategory<MakeupColorData>::Category() const;
template <>
ClothChangingScene::SelectPanelItem ClothChangingCategory<LipstickColorData>::Category() const;
template <>
ClothChangingScene::SelectPanelItem ClothChangingCategory<ContactLensData>::Category() const;
template <>
bool ClothChangingCategory<OutfitData>::IsBuyFree() const;
template <>
bool ClothChangingCategory<HairStyleData>::IsBuyFree() const;
template <>
bool ClothChangingCategory<HairColorData>::IsBuyFree() const;
template <>
bool ClothChangingCategory<MakeupColorData>::IsBuyFree() const;
template <>
bool ClothChangingCategory<LipstickColorData>::IsBuyFree() const;
template <>
bool ClothChangingCategory<ContactLensData>::IsBuyFree() const;
template <>
void ClothChangingCategory<OutfitData>::ClickBuyButton();
template <>
void ClothChangingCategory<HairStyleData>::ClickBuyButton();
template <>
void ClothChangingCategory<HairColorData>::ClickBuyButton();
template <>
void ClothChangingCategory<MakeupColorData>::ClickBuyButton();
template <>
void ClothChangingCategory<LipstickColorData>::ClickBuyButton();
template <>
void ClothChangingCategory<ContactLensData>::ClickBuyButton();
template <>
void ClothChangingCategory<OutfitData>::DisplayEffect();
template <>
void ClothChangingCategory<HairStyleData>::DisplayEffect();
template <>
void ClothChangingCategory<HairColorData>::DisplayEffect();
template <>
void ClothChangingCategory<MakeupColorData>::DisplayEffect();
template <>
void ClothChangingCategory<LipstickColorData>::DisplayEffect();
template <>
void ClothChangingCategory<ContactLensData>::DisplayEffect();
template <>
void ClothChangingCategory<OutfitData>::SetUpSelectData();
template <>
void ClothChangingCategory<HairStyleData>::SetUpSelectData();
template <>
void ClothChangingCategory<HairColorData>::SetUpSelectData();
template <>
void ClothChangingCategory<MakeupColorData>::SetUpSelectData();
template <>
void ClothChangingCategory<LipstickColorData>::SetUpSelectData();
template <>
void ClothChangingCategory<ContactLensData>::SetUpSelectData();

extern template class ClothChangingPanelBase<OutfitItem>;
extern template class ClothChangingPanelBase<HaircutItem>;
extern template class ClothChangingPanelBase<HaircutColorItem>;
extern template class ClothChangingPanelBase<MakeupItem>;
extern template class ClothChangingPanelBase<LipstickItem>;
extern template class ClothChangingPanelBase<ContactLensesItem>;
extern template class ClothChangingItem<OutfitData>;
extern template class ClothChangingItem<HairStyleData>;
extern template class ClothChangingItem<HairColorData>;
extern template class ClothChangingItem<MakeupColorData>;
extern template class ClothChangingItem<LipstickColorData>;
extern template class ClothChangingItem<ContactLensData>;
extern template class ClothChangingCategory<OutfitData>;
extern template class ClothChangingCategory<HairStyleData>;
extern template class ClothChangingCategory<HairColorData>;
extern template class ClothChangingCategory<MakeupColorData>;
extern template class ClothChangingCategory<LipstickColorData>;
extern template class ClothChangingCategory<ContactLensData>;

}  // namespace orvo
