#pragma once
// What the end-of-episode screen still owes the player, kept in the saved player record.
//
// The end screen saves as it opens (the story graph has already moved on and the chest progress is
// reset), but pays the episode's currencies only when the player collects and raises the drama level
// only in its continue routine. The reward is written here in the same save as the graph move, each part
// is cleared in memory the moment it is paid or applied, and the save after it stores both together. A
// record that still holds something after a restart was never paid: the boot settles it at multiplier 1
// (GameCompletedPanel::SettlePendingReward).
#include <string>

namespace orvo {

struct PendingEpisodeReward {
    std::string dramaName;  // the drama whose episode ended
    int starCount = 0;      // the episode's stars, at multiplier 1
    int cashCount = 0;      // the episode's cash, at multiplier 1
    int gemCount = 0;       // the chest's gems, when this episode reached the chest
    bool levelRise = false; // the drama level is still to go up by one

    // Nothing left to pay or apply.
    bool IsEmpty() const { return starCount == 0 && cashCount == 0 && gemCount == 0 && !levelRise; }
    // The currencies have been paid; only the level rise may be left.
    void ClearCurrencies() { starCount = cashCount = gemCount = 0; }

    template <class V>
    void Visit(V& v) {
        v("dramaName", dramaName);
        v("starCount", starCount);
        v("cashCount", cashCount);
        v("gemCount", gemCount);
        v("levelRise", levelRise);
    }
};

}  // namespace orvo
