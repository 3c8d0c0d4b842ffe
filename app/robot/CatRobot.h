#pragma once
// The robot inside the cat room, as a player would play it: it picks the first bowl, nest and shelf
// the room asks for, then at each visit feeds the cat (the free food, or one it can afford now and then),
// strokes it with a finger moved over the cat, taps the EXP bubbles, claims the level reward whenever the
// box is full, buys a collar, hat or piece of furniture it can afford every few visits, and leaves.
// One tap (or one stroke) per call, and only while the room is open; false when it did nothing.
#include "app/ScreenButtons.h"

#include "engine/core/Random.h"
#include "engine/ui/EventSystem.h"

#include <string>

namespace orvo::app {

struct CatRobot {
    // ---- counts for the summary ---------------------------------------------------------------------
    int visits = 0;   // cat room visits ended
    int feeds = 0;    // foods paid for and given
    int strokes = 0;  // hand interactions started
    int levels = 0;   // level rewards claimed
    int buys = 0;     // dress and furniture commits

    // ---- the visit under way --------------------------------------------------------------------------
    bool inRoom = false;
    bool fed = false;
    bool stroked = false;
    bool shopped = false;
    bool wantsShopping = false;
    std::string food;  // the food picked for this visit
    int lastLevel = 0;
};

bool StepCatRoom(engine::EventSystem& events, const ScreenButtons& screen, CatRobot& robot, engine::Random& random);

}  // namespace orvo::app
