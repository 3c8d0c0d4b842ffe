#pragma once
// What a finger can reach on the screen, read through the event system's own hit test: the buttons a
// tap clicks on the live canvases (top layer first, each with a point where a tap reaches it) and the
// panels that show something. The robot of `orvo autoplay` and the monkey of `orvo monkey` look at the
// screen through it.
//
// Two controls stand on every screen of play and move nothing on by themselves: the wallet bar (its
// button opens the shop) and the pause button. A reader can leave them out, which also saves their
// hit tests. The robot also leaves the drifting ad bubble alone: it comes back after every video it
// pays, so a robot that tapped it would watch its videos for ever, where a player plays on.
#include "engine/core/Handle.h"
#include "engine/ui/EventSystem.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class Canvas;
class Object;
}  // namespace engine

namespace orvo::app {

// The object directly under `canvasObject` that holds `object` (the object itself when it is one);
// nullptr when `object` is not under `canvasObject`.
const engine::Object* PanelOf(const engine::Object& object, const engine::Object& canvasObject);

class ScreenButtons {
public:
    // Which buttons a reading leaves out.
    enum class Leave {
        Nothing,
        WalletAndPausePanels,  // the wallet bar, the whole pause panel (its menu included) and the ad
                               // bubble (the robot)
        StandingControls,      // the wallet bar and the pause button; the pause menu's buttons count
    };

    ScreenButtons();

    // Reads the buttons a tap clicks now, top layer first.
    void Collect(engine::EventSystem& events, Leave leave);
    // Whether a tap reaches some button besides the standing controls; reads only up to the first.
    bool AnyControl(engine::EventSystem& events);
    // The panels that show something now besides the standing controls (a visible text, an
    // interactable button), top layer first. Clears `out` first.
    void VisiblePanels(engine::EventSystem& events, std::vector<const engine::Object*>& out);

    // What the last Collect read.
    const std::vector<engine::ClickableButton>& buttons() const { return buttons_; }
    const engine::ClickableButton* Find(const engine::Button* button) const;

    // The wallet bar's panel, or the pause panel (the pause button and its menu).
    static bool IsWalletOrPausePanel(const engine::Object& panel);
    static bool IsWalletBar(const engine::Object& panel);
    // The drifting ad bubble's panel.
    static bool IsAdBubble(const engine::Object& panel);

private:
    // The filter of a hit test under `canvasObject`: false for what `leave` leaves out.
    bool Keep(const engine::Object& object, const engine::Object& canvasObject, Leave leave) const;
    // The pause button of the pause panel under `canvasObject`, if there is one.
    const engine::Object* PauseButtonUnder(const engine::Object& canvasObject) const;
    bool ShowsSomething(const engine::Object& object, const engine::Object* pauseButton) const;

    std::vector<engine::Canvas*> canvases_;
    std::vector<engine::ClickableButton> buttons_;
    const engine::Object* pauseButton_ = nullptr;  // of the canvas being read
};

}  // namespace orvo::app
