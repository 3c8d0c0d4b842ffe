#pragma once
// What the player's input does to the game in `orvo play`, whichever screen shows it: a number taps that
// control of TextScreen's numbering, a click taps its screen point, Escape is the back key, q quits, and
// s draws a finger across the cat while it waits to be stroked, and Left and Right (the arrows, or < and >)
// drag the story selection's covers sideways where the selection is open, else turn the 3-D heroine by a
// finger drag across the screen (as a player turns her in the closet).
// Every tap goes through the event system's hit test, exactly as a finger. A refused entry taps nothing
// and says why in message().
#include "app/KeyInput.h"
#include "app/TextScreen.h"

#include "engine/math/Vector.h"

#include <string>

namespace orvo::app {

class PlayControls {
public:
    explicit PlayControls(const TextScreen& screen) : screen_(screen) { message_.reserve(256); }

    void Apply(const KeyInput::Command& command);
    // Button 1 went down and/or up at a screen point (both: a click).
    void Pointer(engine::Vec2 point, bool pressed, bool released);
    // A click outside the game's screen (the status lines).
    void MissedScreen();

    bool quit() const { return quit_; }
    // The answer to the last input, for the status line.
    const std::string& message() const { return message_; }
    void SetMessage(std::string_view message) { message_.assign(message); }

    // The stroke key: a finger drawn across the cat while it waits to be stroked.
    static constexpr int kStrokeFrames = 40;
    static constexpr float kStrokeReach = 0.08f;  // of the screen's height, above and below the cat
    // One key's turn: a drag of this many pixels over this many frames (48 degrees at the closet's rate).
    static constexpr float kTurnPixels = 120.0f;
    static constexpr int kTurnFrames = 6;

private:
    void TapNumber(int number);
    void StrokeCat();
    void Turn(bool left);

    const TextScreen& screen_;
    std::string message_;
    bool quit_ = false;
};

}  // namespace orvo::app
