#pragma once
// The cat inside the player record. Item fields hold an item id, or the empty text when nothing is
// worn or placed.
#include <string>
#include <vector>

namespace orvo {

struct KeepCatData {
    std::vector<std::string> interactArray;  // stored, never changed
    std::string chocker;
    std::string glasses;
    std::string hat;
    std::string bowl;
    std::string catNest;
    std::string shelf;
    bool isAdoptCat = false;
    bool isOnceMore = false;
    int rewardLevel1 = 1;
    float rewardEXP1 = 0.0f;
    float feedEXP = 50.0f;
    float moodEXP = 50.0f;

    template <class V>
    void Visit(V& v) {
        v("interactArray", interactArray);
        v("chocker", chocker);
        v("glasses", glasses);
        v("hat", hat);
        v("bowl", bowl);
        v("catNest", catNest);
        v("shelf", shelf);
        v("isAdoptCat", isAdoptCat);
        v("isOnceMore", isOnceMore);
        v("rewardLevel1", rewardLevel1);
        v("rewardEXP1", rewardEXP1);
        v("feedEXP", feedEXP);
        v("moodEXP", moodEXP);
    }
};

}  // namespace orvo
