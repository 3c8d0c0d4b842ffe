#pragma once
// Starts the product-analytics SDK with the user id as its custom id and reports "GameAnalytics" at once.
#include "game/economy/sdk/SdkBase.h"

namespace orvo {

class Sdk_GameAnalytics : public engine::Cloneable<Sdk_GameAnalytics, SdkBase> {
public:
    void Init(Callback callback) override;
};

}  // namespace orvo
