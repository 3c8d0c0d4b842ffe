#pragma once
// Starts the ad network's SDK (with its revenue tracker) and reports "Mintegral" at once.
#include "game/economy/sdk/SdkBase.h"

#include <string>

namespace orvo {

class Sdk_Mintegral : public engine::Cloneable<Sdk_Mintegral, SdkBase> {
public:
    // Per-build settings: the app id (6 decimal digits) and the app key (32 lowercase hexadecimal).
    std::string mtgAppId;
    std::string mtgAppKey;

    void Init(Callback callback) override;
};

}  // namespace orvo
