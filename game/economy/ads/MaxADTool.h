#pragma once
// The optional gem reward after an interstitial (the ad break and the end-of-episode screen).
//
// Off unless a scene instance has isInterstitialReward set; then InterstitialReward opens the reward
// popup and sends it one reward. Tools() is the registered tool: a scene instance registers itself when
// created (replacing any earlier one); without one, Tools() makes the kept object "MaxADTool".
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/economy/UIManagerData.h"

#include <string>

namespace orvo {

class MaxADTool : public engine::Cloneable<MaxADTool, engine::Behaviour> {
public:
    static MaxADTool& Tools();

    bool isInterstitialReward = false;

    // Opens RewardsPanel and sends it one reward through UIMessageName::RewardItems; nothing when
    // isInterstitialReward is off.
    void InterstitialReward(UIManagerData::RewardItemType rewardItemType, int count, const std::string& itemType,
                            const std::string& itemID);

    void OnCreated() override;
    void OnDestroyed() override;

private:
    static inline engine::Handle<MaxADTool> tools_;
};

}  // namespace orvo
