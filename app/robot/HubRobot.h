#pragma once
// The robot's answer to the main scene's hub and its makeover cards (`orvo autoplay --home`).
//
// With `home` set the robot goes to the main scene from the end screen whenever the hub has something
// to play (a makeover card left, or an unlocked house or cat whose start is in this build), leaves the
// closet for the hub by the home button (not during a visit an episode's look requirement asked for:
// that one goes on to the episode), plays every card left, starts the house and the cat once per visit
// (what happens inside them is answered by their own robots), then plays on with the play button. A
// tutorial mask leaves only its button to tap, so the robot takes the first of its wishes that a tap
// reaches. Without `home` it keeps away from the hub: it never taps the home button.
#include "app/ScreenButtons.h"

#include "engine/ui/EventSystem.h"

namespace orvo::app {

struct HubRobot {
    bool home = false;   // visit the hub
    int makeovers = 0;   // makeover cards played (flaws cleared while the robot played)

    // ---- what the robot remembers between its steps -------------------------------------------------
    int hubInstance = 0;      // the main scene being visited (its controller's instance id)
    bool houseVisited = false;
    bool catVisited = false;
    int flawsLeft = -1;       // at the last step; -1 before the first
};

// Whether the hub has something the robot plays.
bool HubHasWork();
// One step of the robot in the main scene and at the end screen's way there; true when it tapped (or
// waits for the hub, so that nothing else is tapped meanwhile).
bool StepHub(HubRobot& robot, const ScreenButtons& screen, engine::EventSystem& events);

}  // namespace orvo::app
