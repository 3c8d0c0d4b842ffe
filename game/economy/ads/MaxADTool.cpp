/*
 * Keeps one shared MaxADTool, created on first use and held across scene loads, and presents an
 * interstitial's reward in the rewards panel.
 */
#include "game/economy/ads/MaxADTool.h"

#include "engine/core/Object.h"
#include "game/core/ui/UIManager.h"
#include "game/core/ui/UIMessage.h"

namespace orvo {

MaxADTool& MaxADTool::Tools() {
    // The handle is empty after the tool is destroyed, so the next call creates a new one.
    if (MaxADTool* tool = tools_.Get()) return *tool;
    engine::Object& object = engine::Object::Create("MaxADTool");
    MaxADTool& tool = object.AddComponent<MaxADTool>();
    if (tools_.Get() != &tool) tools_ = tool;  // an object of a scene still being built is not live yet
    if (!object.isKept()) object.KeepAcrossLoads();
    return tool;
}

void MaxADTool::OnCreated() { tools_ = *this; }

void MaxADTool::OnDestroyed() {
    // A duplicate being destroyed must not clear the handle to the registered tool.
    if (tools_.Get() == this) tools_.Reset();
}

void MaxADTool::InterstitialReward(UIManagerData::RewardItemType rewardItemType, int count,
                                   const std::string& itemType, const std::string& itemID) {
    if (!isInterstitialReward) return;
    // Opened before the message is sent, so that the panel exists to receive it.
    UIManager::Open(PanelName::RewardsPanel);
    UIManagerData::RewardItemsData data;
    data.Add(rewardItemType, count, itemType, itemID);
    // `data` is a local, so a receiver must not keep the pointer.
    UIMessage::Invoke(UIMessageName::RewardItems, &data);
}

}  // namespace orvo
