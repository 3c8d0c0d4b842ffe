#pragma once
// The robot's answers to the cross-promotion screens, as a player who looks and plays on would.
//
//   - The more-series panel: pick the game's own series (first in the list), then its play button,
//     which closes the panel (from the end screen) or finishes the episode (at the end of the story).
//   - The end screen, once its banner is up: open the series list once per end screen; otherwise tap
//     what the end screen offers besides the banner and the list button, so those never hold it up.
// Returns true when it tapped (or chose to wait), false when the step is not its business.
#include "app/ScreenButtons.h"

#include <functional>

namespace engine {
class EventSystem;
struct ClickableButton;
}  // namespace engine

namespace orvo::app {

struct PromoRobotState {
    int visitedEpisode = 0;  // instance id of the episode whose end screen already opened the list
    int moreSeriesVisits = 0;
    int bannerEpisode = 0;  // instance id of the last episode whose end screen showed the banner
    int bannerShows = 0;    // end screens that showed the banner
};

bool AnswerCrossPromotion(engine::EventSystem& events, const ScreenButtons& screen, PromoRobotState& state,
                          const std::function<void(const engine::ClickableButton&)>& tap);

}  // namespace orvo::app
