#pragma once
// The robot at the lucky wheel: once a local day, when the shop is up with a spin left, it taps spin;
// while the wheel turns it waits; when the reward popup shows the result it taps OK, as a player
// collecting the prize would.
#include "app/ScreenButtons.h"

#include "engine/ui/EventSystem.h"

#include <cstdint>
#include <optional>

namespace orvo {
class ShopPanel;
}

namespace orvo::app {

struct SpinRobotState {
    std::optional<std::int64_t> lastSpinDay;  // the local day the robot last spun on, in ticks
    int spinTaps = 0;                             // taps on spin
};

// Answers the wheel of the open `shop`; true when it tapped or is waiting for the wheel.
bool AnswerWheel(engine::EventSystem& events, const ScreenButtons& screen, ShopPanel& shop, SpinRobotState& state);

}  // namespace orvo::app
