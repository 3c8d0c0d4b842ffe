#pragma once
// AutomatedTesting: the developer tools' choice tester. While it runs it plays through the story by
// pressing a response of each response menu, at most one action every half second of game time (so it
// stops while the game is paused).
//
// A step (every 0.5 s): with no buttons collected, it collects every active button on and under the
// dialogue UI's response menu (none on screen: nothing happens); with buttons collected and none pressed,
// it presses buttons[clickIndex] (buttons[0] when the index is past the list); after a press it waits for
// the menu's buttons to go, then starts over. clickIndex 0 always takes the first response, 1 the second.
//
// IsTesting is process-wide and never saved. Setting it, either way, first forces the three remote flags
// the tester needs (interstitials off, every choice plain, no episode locked) and the end-of-episode
// screen reads it through AutomatedTestingFlag.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

#include <vector>

namespace orvo {

class AutomatedTesting : public engine::Cloneable<AutomatedTesting, engine::Behaviour> {
public:
    static constexpr float kStepSeconds = 0.5f;

    static bool IsTesting();
    static void SetIsTesting(bool testing);
    static inline int clickIndex = 0;  // which response to press

    // The response menu's object, looked up again once the stored one is gone; may be none.
    engine::Object* ButtonBase();

    std::vector<engine::Handle<engine::Button>> buttons;  // the menu's buttons being worked on
    float cd = 0.0f;
    bool isClick = false;  // pressed one; waiting for the menu to go

    void OnUpdate() override;

private:
    void Step();
    engine::Handle<engine::Object> buttonBase_;
};

}  // namespace orvo
