#pragma once
// The robot finger in the closet: it dresses the heroine as the episode asks, as a player would.
//
// In each category that slides in it looks at the items the requirement admits: when the worn one is
// admitted and owned the category is done; otherwise it taps the first admitted item it owns (worn at
// once), or else the first one it can pay for (a free unlock, a video, cash or gems it holds), then that
// item's unlock button. A category it cannot satisfy is left as it is. With exploring on (the random
// choice policy) it sometimes previews another item, and now and then buys one it can afford. Done
// categories are left by their next button; once every category has come round, the closet is left by
// its exit. While the closet's tutorial masks the screen, the one button it leaves is the robot's tap.
// Unlocks are counted by what paid for them once the item shows as owned.
#include "app/ScreenButtons.h"

#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/ui/EventSystem.h"

namespace orvo {
class ClothChangingItemBase;
class IClothChangingCategory;
}  // namespace orvo

namespace orvo::app {

struct ClosetUnlocks {
    int free = 0, cash = 0, gems = 0, video = 0;
};

struct ClosetRobotState {
    ClosetUnlocks unlocks;
    // The closet's own draws, so that how long a visit takes never shifts the story's choices.
    engine::Random random;
    const IClothChangingCategory* category = nullptr;  // the category being dressed
    int categoriesSeen = 0;  // categories that slid in during this visit
    int triesHere = 0;       // taps spent in this category
    int waits = 0;           // steps with no category shown
    bool explored = false;   // this category had its look-around
    engine::Handle<ClothChangingItemBase> pending;  // an unlock tapped, not yet seen owned
    enum class Paid { Free, Cash, Gems, Video } paid = Paid::Free;
    bool visiting = false;
};

// One step in the closet: false when the closet is not open (nothing tapped); true when the robot tapped
// or waits for the closet (a slide, a show-off).
bool StepClosetRobot(ClosetRobotState& state, const ScreenButtons& screen, engine::EventSystem& events, bool explore);

}  // namespace orvo::app
