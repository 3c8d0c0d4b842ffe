/*
 * Keeps the current look and the lists of what has been unlocked. The Select methods overwrite the
 * current choice without checking that it is unlocked, while the Add methods append to a list
 * unless an equal entry is already there. The two sides are independent: selecting unlocks nothing
 * and adding selects nothing, so a caller that wants both makes both calls.
 */
#include "game/core/data/MakeupSculptData.h"

#include <algorithm>

namespace orvo {

void MakeupSculptData::SelectSuit(const std::string& suitName, const std::string& modifyName) {
    suit.suitName = suitName;
    suit.modifyName = modifyName;
}

void MakeupSculptData::AddUnlockSuit(const std::string& suitName, const std::string& modifyName) {
    if (IsUnlockSuitContain(suitName, modifyName)) return;
    unlockSuit.emplace_back(suitName, modifyName);
}

// Both names must match within one entry: with ("A", "1") and ("B", "2") unlocked, ("A", "2") is
// not contained.
bool MakeupSculptData::IsUnlockSuitContain(const std::string& suitName, const std::string& modifyName) const {
    return std::any_of(unlockSuit.begin(), unlockSuit.end(), [&](const UnlockSuit& s) {
        return s.modifyName == modifyName && s.suitName == suitName;
    });
}

void MakeupSculptData::SelectHaircutName(const std::string& name) { haircutName = name; }

void MakeupSculptData::AddUnlocHaircutName(const std::string& name) {
    if (std::find(haircutNames.begin(), haircutNames.end(), name) != haircutNames.end()) return;
    // Appending keeps the names in the order they were unlocked.
    haircutNames.push_back(name);
}

void MakeupSculptData::SelectHaircutColor(Color highlightColor, Color defaultColor) {
    haircutColor.highlightColor = highlightColor;
    haircutColor.defaultColor = defaultColor;
}

// A pair counts as owned only when both colours match, so a known highlight with another default
// colour becomes a new entry.
void MakeupSculptData::AddUnlocHaircutColor(Color highlightColor, Color defaultColor) {
    bool owned = std::any_of(unlockHaircutColors.begin(), unlockHaircutColors.end(), [&](const UnlockHaircutColor& c) {
        return c.highlightColor == highlightColor && c.defaultColor == defaultColor;
    });
    if (!owned) unlockHaircutColors.emplace_back(highlightColor, defaultColor);
}

void MakeupSculptData::SelectMakeupColor(Color eyebrowColor, Color eyeShadowColor, Color blushColor) {
    makeupColor.eyebrowColor = eyebrowColor;
    makeupColor.eyeShadowColor = eyeShadowColor;
    makeupColor.blushColor = blushColor;
}

void MakeupSculptData::AddUnlockMakeupColor(Color eyebrowColor, Color eyeShadowColor, Color blushColor) {
    if (IsUnlockMakeupColor(eyebrowColor, eyeShadowColor, blushColor)) return;
    unlockMakeupColors.emplace_back(eyebrowColor, eyeShadowColor, blushColor);
}

// The three colours are compared as one set, each in its own role; an eyebrow colour from one
// entry and a blush from another do not make an unlocked set.
bool MakeupSculptData::IsUnlockMakeupColor(Color eyebrowColor, Color eyeShadowColor, Color blushColor) const {
    return std::any_of(unlockMakeupColors.begin(), unlockMakeupColors.end(), [&](const UnlockMakeupColor& c) {
        return c.eyebrowColor == eyebrowColor && c.eyeShadowColor == eyeShadowColor && c.blushColor == blushColor;
    });
}

void MakeupSculptData::SelectEyeName(const std::string& name) { eyeName = name; }

void MakeupSculptData::AddUnlockEyeName(const std::string& name) {
    if (IsUnlockEyeName(name)) return;
    unlockEyeNames.push_back(name);
}

bool MakeupSculptData::IsUnlockEyeName(const std::string& name) const {
    return std::find(unlockEyeNames.begin(), unlockEyeNames.end(), name) != unlockEyeNames.end();
}

void MakeupSculptData::SelectLipstickColor(Color color) { lipstickColor = color; }

void MakeupSculptData::AddUnlockLipstickColor(Color color) {
    if (IsUnlockLipstickColor(color)) return;
    unlockLipstickColors.push_back(color);
}

// Relies on Color's own equality, as the other colour checks do.
bool MakeupSculptData::IsUnlockLipstickColor(Color color) const {
    return std::find(unlockLipstickColors.begin(), unlockLipstickColors.end(), color) != unlockLipstickColors.end();
}

}  // namespace orvo
