#pragma once
// What the player's input does to the game in `orvo play`, whichever screen shows it: a number taps that
// control of TextScreen's numbering, a click taps its screen point, Escape is the back key, q quits, and
// s draws a finger across the cat while it waits to be stroked, and Left and Right (the arrows, or < and >)
// drag the story selection's covers sideways where the selection is open, else turn the 3-D heroine by a
// finger drag across the screen (as a player turns her in the closet). Up and Down (the arrows, ^ and v,
// the mouse wheel) scroll a list as a finger does: a drag up or down over the scrolling view, half its
// height a step (the keys take the topmost view that scrolls; the wheel the one under the mouse).
// In developer mode the held-Q chord (KeyInput) holds the device's Q key for one frame, with the digit's
// key pressed in that frame: EndFrame(), after each frame, lets Q go.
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
    // The mouse wheel turned at a screen point: toward the list's top when `up`.
    void Wheel(engine::Vec2 point, bool up);
    // After each frame: the key a chord held for that frame goes up.
    void EndFrame();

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
    // One scroll step: a drag of this share of the view's height, in this many moves.
    static constexpr float kScrollShare = 0.5f;
    static constexpr int kScrollMoves = 8;

private:
    // True (and says so) while a full-screen ad is up: it takes every touch.
    bool AdCoversTheScreen();
    void TapNumber(int number);
    void StrokeCat();
    void Turn(bool left);
    // Drags the topmost scrolling view (or the one under `at`) by one step; false when none took it.
    bool Scroll(bool up, const engine::Vec2* at);
    void HoldQWith(int digit);

    const TextScreen& screen_;
    std::string message_;
    bool quit_ = false;
    bool holdingQ_ = false;  // a chord holds the device's Q key until the frame ends
};

}  // namespace orvo::app
