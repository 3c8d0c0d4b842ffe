#pragma once
// The robot's answers to the story's own screens in `orvo autoplay`:
//   - the episode unlock gate: the gem offer when the wallet holds the price, else the video offer (so
//     the gate never sends it to the shop); it waits while the gate fades out, and counts how each gate
//     ended (unlocked with gems, passed by a video);
//   - with a drama asked for (--drama), the way a player takes to it: once the story selection is
//     unlocked (the first drama's unlock level), from an episode the end screen's or the pause menu's
//     way to the main menu; in the main scene, its way to the hub, then the hub's story selection
//     button; in the story selection, drags toward the drama's cover, a tap that centres it and a tap
//     that selects it; then the hub's play button, which starts it. Once an episode of that drama
//     plays, the robot plays on as usual.
// DragStorySelection is also how `orvo play` turns the arrow keys into drags.
#include "app/ScreenButtons.h"

#include "engine/ui/EventSystem.h"

#include <string>

namespace orvo::app {

class RobotFinger;

struct StoryRobotState {
    std::string drama;  // the drama to play; empty: the current one
    bool picking = true;  // on the way to it (until one of its episodes plays)
    int gateGemUnlocks = 0;
    int gateVideoPasses = 0;

    // ---- working state --------------------------------------------------------------------------
    enum class GateTap { None, Gem, Video };
    GateTap lastGateTap = GateTap::None;
    bool gateWasOpen = false;
    ScreenButtons screen;  // every button a tap reaches, the pause menu's included
};

// One look at the screen; true when it tapped, dragged, or is waiting on one of these screens.
bool AnswerStory(RobotFinger& finger, engine::EventSystem& events, StoryRobotState& state);

// A finger's drag across the open story selection's band: `direction` < 0 drags to the left (the cover
// on the right comes in), > 0 to the right. False when the story selection is not open.
bool DragStorySelection(engine::EventSystem& events, int direction);

}  // namespace orvo::app
