#pragma once
#include "game/core/data/IData.h"

namespace orvo {

// Saved settings, stored under "GameData".
struct GameData : IData {
    bool isVibrate = true;
    bool isAudible = true;
    bool isOpenTermsOfService = false;
    bool isOpenTrackingUser = false;  // stored, never changed

    template <class V>
    void Visit(V& v) {
        v("isVibrate", isVibrate);
        v("isAudible", isAudible);
        v("isOpenTermsOfService", isOpenTermsOfService);
        v("isOpenTrackingUser", isOpenTrackingUser);
    }
};

}  // namespace orvo
