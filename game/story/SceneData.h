#pragma once
// One episode of a drama's graph. The saved progress keeps a full copy of the current one.
#include "game/dressup/ClothChangingRequirement.h"

#include <optional>
#include <string>
#include <vector>

namespace orvo {

// The label by which a predecessor's end reaches an episode.
enum class PlotBranch : int { A = 0, B = 1, C = 2, D = 3 };

// "A" to "D"; another value gives its decimal text.
std::string PlotBranchName(PlotBranch branch);

struct SceneData {
    PlotBranch plotBranch = PlotBranch::A;
    std::string episode = "New Scene";  // timeline template name and node lookup key
    int episodeNumber = 0;
    std::vector<std::string> dependPrefabs;   // relative asset paths preloaded with the episode
    std::vector<std::string> timelinePrefabs;  // alternative timeline groups (developer jump)
    bool isStartClothChanging = false;
    std::optional<ClothChangingRequirement> requirement;  // none: no look is asked for

    template <class V>
    void Visit(V& v) {
        v("plotBranch", plotBranch);
        v("episode", episode);
        v("episodeNumber", episodeNumber);
        v("dependPrefabs", dependPrefabs);
        v("timelinePrefabs", timelinePrefabs);
        v("isStartClothChanging", isStartClothChanging);
        v("requirement", requirement);
    }
};

}  // namespace orvo
