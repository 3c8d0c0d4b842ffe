/*
 * Turns a rig's pins into usable values: the hair icon is resolved to a catalogue style name, and
 * the pinned face is laid over a copy of the caller's makeup.
 */
#include "game/dressup/LockClothChanging.h"

namespace orvo {

std::string LockClothChanging::GetHaircutName() const {
    if (clothChangingData == nullptr || !lockHaircutData.haircutIcon) return {};
    for (const HairStyleData& style : clothChangingData->haircutData.hairStyles) {
        // Styles store their picture by name, so each name is resolved to a sprite before the
        // comparison.
        if (engine::Sprite::Named(style.sprite) == lockHaircutData.haircutIcon) return style.name;
    }
    return {};
}

RefreshMakeup LockClothChanging::GetRefreshMakeup(const RefreshMakeup& r) const {
    if (!isLockMakeup) return r;
    const LockMakeupData& lock = lockMakeupData;
    RefreshMakeup made = r;
    made.faceOpen = lock.isNoMake ? 0.0f : 1.0f;
    // Set ahead of the bare-face return, so a pinned lens applies with or without makeup.
    if (lock.isContactLens) made.texture = lock.contactLens;
    // A bare face keeps the saved colours: they show again once makeup is worn.
    if (lock.isNoMake) return made;
    if (lock.isEyebrowColor) made.eyebrowColor = lock.eyebrowColor;
    if (lock.isEyeShadowColor) made.eyeShadowColor = lock.eyeShadowColor;
    if (lock.isBlushColor) made.blushColor = lock.blushColor;
    if (lock.isLipstickColor) made.lipstickColor = lock.lipstickColor;
    return made;
}

}  // namespace orvo
