#pragma once
// LockClothChanging: what a rig pins of the heroine's look, whatever the player saved: an outfit (or no
// outfit at all), a hair style with or without its colours, the face. All flags off: nothing is pinned.
#include "engine/core/Component.h"
#include "game/dressup/ClothChangingData.h"
#include "game/dressup/LockHaircutData.h"
#include "game/dressup/LockMakeupData.h"
#include "game/dressup/LockOutfitData.h"
#include "game/dressup/RefreshMakeup.h"

#include <string>

namespace orvo {

class LockClothChanging : public engine::Cloneable<LockClothChanging, engine::Component> {
public:
    // The catalogue the pinned hair style is looked up in; none: no style can be found.
    const ClothChangingData* clothChangingData = nullptr;
    bool isLockOutfit = false;
    bool isShowNaked = false;  // with isLockOutfit: the heroine without her outfit
    LockOutfitData lockOutfitData;
    bool isLockHaircut = false;
    LockHaircutData lockHaircutData;
    bool isLockMakeup = false;
    LockMakeupData lockMakeupData;

    // An editor display switch.
    bool ShowLockOutfitData() const { return isLockOutfit && !isShowNaked; }

    // The name of the first catalogue style whose icon is the pinned icon; empty when none is.
    std::string GetHaircutName() const;
    // `r` with the pinned face put over it (`r` itself when the face is not pinned).
    RefreshMakeup GetRefreshMakeup(const RefreshMakeup& r) const;
};

}  // namespace orvo
