#pragma once
// The robot in the shop, which the game opens when a choice finds the wallet short (the robot never
// taps the wallet's "+"): it spins the wheel once a day (SpinRobot), watches one gem video per visit while
// any is left today, and closes the shop, as a player who came for gems would.
#include "app/ScreenButtons.h"
#include "app/robot/SpinRobot.h"

#include "engine/ui/EventSystem.h"

namespace orvo::app {

struct ShopRobotState {
    SpinRobotState wheel;
    bool visiting = false;    // the shop was open at the last look
    bool videoTried = false;  // this visit's gem video was tapped
    int gemVideoTaps = 0;
};

// Answers the shop when it is open; false when it is not (or shows nothing the robot may tap).
bool AnswerShop(engine::EventSystem& events, const ScreenButtons& screen, ShopRobotState& state);

}  // namespace orvo::app
