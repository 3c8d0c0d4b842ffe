#pragma once
// The robot's answer to the furnishing panel (`orvo autoplay --home`): it furnishes what its stars pay
// for as a player would, then goes back to the hub.
//
// In the room list it enters the first unlocked room with an empty slot it can pay for, else quits; in
// a room's slot list it picks that slot (through the deco button when it stands), else goes back; in a
// slot's variant list it previews a variant it can pay for (the cheapest, or a random one with the
// random policy) and confirms it with the next tap. A complete room's reward is claimed: the close
// button's 10 gems, or now and then with the random policy the video's 30. While a layer slides or a
// cut-scene plays it waits. When the tutorial mask holds the screen it taps what the mask points at.
#include "app/ScreenButtons.h"

#include "engine/core/Random.h"
#include "engine/ui/EventSystem.h"

#include <string>

namespace orvo::app {

struct HouseRobot {
    bool randomChoice = false;
    int slotsFurnished = 0;   // slots that had no variant and got one
    int roomsCompleted = 0;   // rooms whose last empty slot the robot furnished
    // Within one variant list: the variant being previewed, to confirm at the next tap.
    std::string previewed;
    bool videoTried = false;  // the reward sheet's video was tapped once for this sheet
};

// One tap (or a wait) while the furnishing panel is open; false when it is not open.
bool StepHouse(engine::EventSystem& events, const ScreenButtons& screen, engine::Random& random, HouseRobot& robot);

}  // namespace orvo::app
