#pragma once
// The heroine's looks inside the player record: what she wears and what she owns, per closet category.
//
// Text fields that may hold "no value" use the empty string for it: a stored record cannot tell the two
// apart, and treating them alike keeps each owned list free of duplicates across saves.
#include "engine/math/Color.h"

#include <string>
#include <vector>

namespace orvo {

using engine::Color;

struct UnlockSuit {
    std::string suitName;
    std::string modifyName;  // the material variant; empty for the outfit's plain version

    UnlockSuit() = default;
    UnlockSuit(std::string suit, std::string modify) : suitName(std::move(suit)), modifyName(std::move(modify)) {}

    template <class V>
    void Visit(V& v) {
        v("suitName", suitName);
        v("modifyName", modifyName);
    }
};

struct UnlockHaircutColor {
    Color highlightColor;
    Color defaultColor;

    UnlockHaircutColor() = default;
    UnlockHaircutColor(Color highlight, Color def) : highlightColor(highlight), defaultColor(def) {}

    template <class V>
    void Visit(V& v) {
        v("highlightColor", highlightColor);
        v("defaultColor", defaultColor);
    }
};

struct UnlockMakeupColor {
    Color eyebrowColor;
    Color eyeShadowColor;
    Color blushColor;

    UnlockMakeupColor() = default;
    UnlockMakeupColor(Color eyebrow, Color eyeShadow, Color blush)
        : eyebrowColor(eyebrow), eyeShadowColor(eyeShadow), blushColor(blush) {}

    template <class V>
    void Visit(V& v) {
        v("eyebrowColor", eyebrowColor);
        v("eyeShadowColor", eyeShadowColor);
        v("blushColor", blushColor);
    }
};

// The brown of a new player's hair, both colours of the pair.
inline constexpr Color kDefaultHairColor{99.0f / 255.0f, 69.0f / 255.0f, 11.0f / 255.0f, 1.0f};

struct MakeupSculptData {
    bool isBuyOutfitFree = true;
    bool isBuyHaircutFree = true;
    bool isBuyHaircutColorFree = true;
    bool isBuyMakeupFree = false;
    bool isBuyLipstickFree = false;
    bool isBuyContactLenseFree = false;
    UnlockSuit suit{"suit1", ""};
    std::vector<UnlockSuit> unlockSuit{UnlockSuit{"suit1", ""}};
    std::string haircutName = "hair_005";
    std::vector<std::string> haircutNames{"hair_005"};
    UnlockHaircutColor haircutColor{kDefaultHairColor, kDefaultHairColor};
    std::vector<UnlockHaircutColor> unlockHaircutColors;
    float makeupValue = 0.0f;
    UnlockMakeupColor makeupColor{Color{0.2f, 0.2f, 0.2f, 1.0f}, Color{0.9f, 0.9f, 0.9f, 1.0f},
                                  Color{0.6f, 0.6f, 0.6f, 1.0f}};
    std::vector<UnlockMakeupColor> unlockMakeupColors;
    std::string eyeName = "Eye_Brown";
    std::vector<std::string> unlockEyeNames;
    Color lipstickColor{0.6f, 0.6f, 0.6f, 1.0f};
    std::vector<Color> unlockLipstickColors;
    bool isAcne = true;
    bool isTeeth = true;
    bool isGlasses = true;

    // Select* change what is worn; AddUnlock* append to an owned list unless an equal entry is there.
    void SelectSuit(const std::string& suitName, const std::string& modifyName);
    void AddUnlockSuit(const std::string& suitName, const std::string& modifyName);
    bool IsUnlockSuitContain(const std::string& suitName, const std::string& modifyName) const;
    void SelectHaircutName(const std::string& name);
    void AddUnlocHaircutName(const std::string& name);
    void SelectHaircutColor(Color highlightColor, Color defaultColor);
    void AddUnlocHaircutColor(Color highlightColor, Color defaultColor);
    void SelectMakeupColor(Color eyebrowColor, Color eyeShadowColor, Color blushColor);
    void AddUnlockMakeupColor(Color eyebrowColor, Color eyeShadowColor, Color blushColor);
    bool IsUnlockMakeupColor(Color eyebrowColor, Color eyeShadowColor, Color blushColor) const;
    void SelectEyeName(const std::string& name);
    void AddUnlockEyeName(const std::string& name);
    bool IsUnlockEyeName(const std::string& name) const;
    void SelectLipstickColor(Color color);
    void AddUnlockLipstickColor(Color color);
    bool IsUnlockLipstickColor(Color color) const;

    template <class V>
    void Visit(V& v) {
        v("isBuyOutfitFree", isBuyOutfitFree);
        v("isBuyHaircutFree", isBuyHaircutFree);
        v("isBuyHaircutColorFree", isBuyHaircutColorFree);
        v("isBuyMakeupFree", isBuyMakeupFree);
        v("isBuyLipstickFree", isBuyLipstickFree);
        v("isBuyContactLenseFree", isBuyContactLenseFree);
        v("suit", suit);
        v("unlockSuit", unlockSuit);
        v("haircutName", haircutName);
        v("haircutNames", haircutNames);
        v("haircutColor", haircutColor);
        v("unlockHaircutColors", unlockHaircutColors);
        v("makeupValue", makeupValue);
        v("makeupColor", makeupColor);
        v("unlockMakeupColors", unlockMakeupColors);
        v("eyeName", eyeName);
        v("unlockEyeNames", unlockEyeNames);
        v("lipstickColor", lipstickColor);
        v("unlockLipstickColors", unlockLipstickColors);
        v("isAcne", isAcne);
        v("isTeeth", isTeeth);
        v("isGlasses", isGlasses);
    }
};

}  // namespace orvo
