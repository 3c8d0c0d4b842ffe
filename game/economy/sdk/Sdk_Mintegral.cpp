/*
 * Passes the app id and key, filled in beforehand, to the revenue tracker and reports
 * synchronously.
 */
#include "game/economy/sdk/Sdk_Mintegral.h"

#include "engine/sdk/RevenueTracker.h"

namespace orvo {

void Sdk_Mintegral::Init(Callback callback) {
    engine::RevenueTracker::Instance().Initialize(mtgAppId, mtgAppKey);
    if (callback) callback("Mintegral");
}

}  // namespace orvo
