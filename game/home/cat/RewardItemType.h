#pragma once
// What the cat HUD receives from the cat scene: an amount of EXP, feed or mood. The HUD sets
// `SetBubbleItem` when it is first loaded; the feeding sequences and the stroke send through it only
// when it is set.
#include <functional>

namespace orvo::KeepCat {

enum class RewardItemType : int { EXP = 0, Feed = 1, Mood = 2 };

struct RewardBubbles {
    // The HUD's entry point (the HUD's own SetBubbleItem); empty while no HUD is loaded.
    static inline std::function<void(RewardItemType type, int amount)> SetBubbleItem;
    // Sends `amount` of `type` when an entry point is set.
    static void Send(RewardItemType type, int amount) {
        if (SetBubbleItem) SetBubbleItem(type, amount);
    }
};

}  // namespace orvo::KeepCat
