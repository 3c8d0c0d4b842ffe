#pragma once
// The dress-up catalogue: everything the heroine can wear, with prices. Read-only after loading.
// Pictures, materials and textures are named handles (their asset names).
#include "engine/math/Color.h"
#include "game/dressup/CurrencyType.h"
#include "game/dressup/OutfitEnums.h"
#include "engine/assets/Resources.h"

#include <string>
#include <vector>

namespace orvo {

using engine::Color;

// What every item record offers the closet's item buttons.
struct ClothChangingDataBase {
    virtual ~ClothChangingDataBase() = default;
    virtual int _Prive() const = 0;
    virtual CurrencyType _CurrencyType() const = 0;
};

// The price of every item but the outfit, which names its price fields differently.
struct PricedItem : ClothChangingDataBase {
    CurrencyType currencyType = CurrencyType::Money;
    int price = 500;

    int _Prive() const override { return price; }
    CurrencyType _CurrencyType() const override { return currencyType; }
    // An editor display switch: rewarded-video items show no price.
    bool isShowPrice() const { return currencyType != CurrencyType::RV; }
};

struct OutfitData : ClothChangingDataBase {
    std::string sprite;
    std::string suitName;  // wearable key; with the material name, the outfit's identity
    OutfitBody outfitBody = OutfitBody::Nil;
    OutfitSuitType suitType = OutfitSuitType::Nil;
    ModifyType modifyType = ModifyType::Active;
    std::string modifyMaterial;  // material name, empty when none
    CurrencyType currencyType = CurrencyType::Money;
    int currencyValue = 0;

    int _Prive() const override { return currencyValue; }
    CurrencyType _CurrencyType() const override { return currencyType; }
    const std::string& modifyMaterialName() const { return modifyMaterial; }
    bool ModifyShow() const { return modifyType == ModifyType::Material; }

    template <class V>
    void Visit(V& v) {
        v("sprite", sprite);
        v("suitName", suitName);
        v("outfitBody", outfitBody);
        v("suitType", suitType);
        v("modifyType", modifyType);
        v("modifyMaterial", modifyMaterial);
        v("currencyType", currencyType);
        v("currencyValue", currencyValue);
    }
};

struct HairStyleData : PricedItem {
    std::string sprite;
    std::string name;  // wearable key and identity

    template <class V>
    void Visit(V& v) {
        v("sprite", sprite);
        v("name", name);
        v("currencyType", currencyType);
        v("price", price);
    }
};

struct HairColorData : PricedItem {
    std::string displayName;
    Color highlightColor;
    Color defaultColor;

    template <class V>
    void Visit(V& v) {
        v("displayName", displayName);
        v("highlightColor", highlightColor);
        v("defaultColor", defaultColor);
        v("currencyType", currencyType);
        v("price", price);
    }
};

struct ContactLensData : PricedItem {
    std::string name;  // expected to equal the texture's name
    std::string displayName;
    std::string texture;  // eye texture name: the lens's identity in the closet
    std::string sprite;

    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("displayName", displayName);
        v("currencyType", currencyType);
        v("price", price);
        v("texture", texture);
        v("sprite", sprite);
    }
};

struct MakeupColorData : PricedItem {
    std::string displayName;
    Color eyebrowColor;
    Color eyeShadowColor;
    Color blushColor;

    template <class V>
    void Visit(V& v) {
        v("displayName", displayName);
        v("eyebrowColor", eyebrowColor);
        v("eyeShadowColor", eyeShadowColor);
        v("blushColor", blushColor);
        v("currencyType", currencyType);
        v("price", price);
    }
};

struct LipstickColorData : PricedItem {
    std::string displayName;
    Color lipstickColor;

    template <class V>
    void Visit(V& v) {
        v("displayName", displayName);
        v("lipstickColor", lipstickColor);
        v("currencyType", currencyType);
        v("price", price);
    }
};

struct HaircutData {
    std::vector<HairStyleData> hairStyles;
    std::vector<HairColorData> hairColors;
    template <class V>
    void Visit(V& v) {
        v("hairStyles", hairStyles);
        v("hairColors", hairColors);
    }
};

struct MakeupData {
    std::vector<ContactLensData> contactLensList;  // entry 0 is the look applier's fallback lens
    std::vector<MakeupColorData> makeupColorDatas;
    std::vector<LipstickColorData> lipstickColorDatas;
    template <class V>
    void Visit(V& v) {
        v("contactLensList", contactLensList);
        v("makeupColorDatas", makeupColorDatas);
        v("lipstickColorDatas", lipstickColorDatas);
    }
};

struct ClothChangingData {
    std::vector<OutfitData> outfitsDatas;
    MakeupData makeupData;
    HaircutData haircutData;

    // The catalogue from its content file; throws engine::ContentError naming the file and the fault.
    static ClothChangingData FromResource(const engine::json::Json& json, const engine::ResourceFile& file);

    template <class V>
    void Visit(V& v) {
        v("outfitsDatas", outfitsDatas);
        v("makeupData", makeupData);
        v("haircutData", haircutData);
    }
};

}  // namespace orvo
