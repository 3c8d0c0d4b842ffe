/*
 * Gives a branch its text label; a value outside the enumerators, say 7, falls through to "7".
 */
#include "game/story/SceneData.h"

namespace orvo {

std::string PlotBranchName(PlotBranch branch) {
    switch (branch) {
        case PlotBranch::A: return "A";
        case PlotBranch::B: return "B";
        case PlotBranch::C: return "C";
        case PlotBranch::D: return "D";
    }
    return std::to_string(static_cast<int>(branch));
}

}  // namespace orvo
