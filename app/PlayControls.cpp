/*
 * Turns the player's typed commands and pointer events into touches and key presses for the game.
 * Apply takes a finished command, turns it away if it would touch a screen covered by an ad, and
 * passes the rest to the method for its kind. Taps, scrolls and pointer touches go to the event
 * system at once, strokes and turns are handed to the input as drags spread over several frames,
 * and keys go to the device. What happened is left in message_ in the player's language, while the
 * log stays in English. EndFrame has to follow the frame in which a held Q was used.
 */
#include "app/PlayControls.h"

#include "app/robot/StoryRobot.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/home/cat/KeepCat_Cat.h"
#include "game/home/cat/graph/CatGraphTasks.h"
#include "engine/i18n/Localizer.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/sdk/AdMediation.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>
#include <iterator>
#include <string>

namespace orvo::app {
namespace {

// The English fallback for the "Play/Tapped" term, shared by TapNumber and Pointer: {0} is the
// control's number and {1} its label.
constexpr std::string_view kTapped = "Tapped [{0}] {1}";

const engine::Localizer& Texts() { return engine::Localizer::Shared(); }

// A control's number as text, for a term's placeholder; valid until the next call.
std::string_view Digits(int number) {
    // One buffer serves all calls, so a text that needs two numbers cannot take both from here:
    // both views would show the second. Sixteen characters are enough, as the longest int,
    // -2147483648, takes 11 and the closing zero.
    static char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%d", number);
    // snprintf reports an error as a negative length, which would become a huge size; it is cut to
    // 0.
    return {digits, static_cast<std::size_t>(std::max(length, 0))};
}

// The nearest live vertical scroll view above the object a finger at `point` comes down on.
engine::ScrollRect* ScrollViewAt(engine::EventSystem& events, engine::Vec2 point) {
    engine::EventSystem::RaycastResult hit;
    if (!events.Raycast(point, hit) || hit.graphic == nullptr) return nullptr;
    // Starts at the very object that was hit and climbs through its parents. A sideways list
    // inside a vertical one is passed over, so the outer list is found.
    for (engine::Object* object = &hit.graphic->object(); object != nullptr; object = object->parent()) {
        auto* scroll = object->GetComponent<engine::ScrollRect>();
        if (scroll != nullptr && scroll->isLive() && scroll->vertical) return scroll;
    }
    return nullptr;
}

const engine::RectTransform* ViewOf(const engine::ScrollRect& scroll) {
    // The viewport is the window the content moves behind; a scroll view without one is measured
    // by its own rectangle. The result is null when it has neither.
    if (const engine::RectTransform* view = scroll.viewport.Get()) return view;
    return scroll.object().GetComponent<engine::RectTransform>();
}

// The view's lowest and highest screen y.
bool ScreenSpan(const engine::RectTransform& view, float& low, float& high) {
    // Returns false when the view has no canvas or no height on the screen, and then there is no
    // distance for a drag to cover.
    const engine::Canvas* canvas = view.rootCanvas();
    if (canvas == nullptr) return false;
    std::array<engine::Vec3, 4> corners;
    view.GetWorldCorners(corners);
    // Starting from the two infinities lets the first corner set both limits. All four corners are
    // taken, so the span is right for a turned view as well.
    low = INFINITY;
    high = -INFINITY;
    for (const engine::Vec3& corner : corners) {
        const float y = engine::RectTransform::WorldToScreenPoint(canvas->eventCamera(), corner).y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    return high > low;
}

}  // namespace

// A full-screen ad covers the game as it does on the phone: a finger on the screen touches the ad, not
// the controls drawn under it, until the ad closes.
bool PlayControls::AdCoversTheScreen() {
    // Leaves the explanation in message_ when it returns true, so a caller only has to return.
    if (!engine::AdMediation::Instance().CurrentShow()) return false;
    message_ = Texts().TranslateOr("Play/AdCoversTheScreen", "The ad covers the screen until it closes.");
    return true;
}

void PlayControls::Apply(const KeyInput::Command& command) {
    using Kind = KeyInput::Command::Kind;
    // The kinds that stand for a finger. Quit, the back key and the held Q with its digit are not
    // touches, so they still work while an ad is up.
    const bool touchesTheScreen = command.kind == Kind::Tap || command.kind == Kind::Stroke || command.kind == Kind::Up ||
                                  command.kind == Kind::Down || command.kind == Kind::Left || command.kind == Kind::Right;
    if (touchesTheScreen && AdCoversTheScreen()) return;
    switch (command.kind) {
        case KeyInput::Command::Kind::None:
            break;
        case KeyInput::Command::Kind::Quit:
            quit_ = true;
            break;
        case KeyInput::Command::Kind::Unknown:
            message_ = Texts().TranslateOr(
                "Play/NotANumber", "Not a number on the screen: type a control's number and Enter, or q to quit.");
            break;
        case KeyInput::Command::Kind::Back:
            engine::Device::Instance().PressKey(engine::KeyCode::Escape);
            message_ = Texts().TranslateOr("Play/BackKey", "Back key.");
            engine::Log::Info("orvo play: back key");
            break;
        case KeyInput::Command::Kind::Tap:
            TapNumber(command.number);
            break;
        case KeyInput::Command::Kind::Stroke:
            StrokeCat();
            break;
        case KeyInput::Command::Kind::Up:
        case KeyInput::Command::Kind::Down:
            // The null point tells Scroll to look for a list by itself; the wheel passes the place
            // it was turned at.
            Scroll(command.kind == KeyInput::Command::Kind::Up, nullptr);
            break;
        case KeyInput::Command::Kind::HeldQDigit:
            HoldQWith(command.number);
            break;
        case KeyInput::Command::Kind::Left:
        case KeyInput::Command::Kind::Right: {
            const bool left = command.kind == KeyInput::Command::Kind::Left;
            // A finger's drag across the story selection: Left brings in the cover on the right.
            if (DragStorySelection(engine::EventSystem::Main(), left ? -1 : 1)) {
                message_ = left ? Texts().TranslateOr("Play/DraggedLeft", "Dragged the covers to the left.")
                                : Texts().TranslateOr("Play/DraggedRight", "Dragged the covers to the right.");
                engine::Log::Info(left ? "orvo play: dragged left" : "orvo play: dragged right");
            } else {
                Turn(left);  // no carousel on the screen: the drag turns the heroine
            }
            break;
        }
    }
}

void PlayControls::StrokeCat() {
    // A finger drawn down across the cat as the main camera shows it, over kStrokeFrames frames.
    KeepCat::KeepCat_Cat* cat = engine::Object::FindFirstOfType<KeepCat::KeepCat_Cat>();
    engine::Camera* camera = engine::Camera::Main();
    engine::Object* body = nullptr;
    // The body is looked for only while the cat takes part in interaction, and only among its
    // direct children. Otherwise `body` stays null and the player gets the hint below.
    if (cat != nullptr && cat->isInteract) {
        for (engine::Object* child : cat->object().children()) {
            if (child->name() == KeepCat::kCatBodyName) body = child;
        }
    }
    const engine::Device& device = engine::Device::Instance();
    const engine::Vec2 screen{static_cast<float>(device.ScreenWidth()), static_cast<float>(device.ScreenHeight())};
    engine::Vec2 centre;
    const engine::Transform* transform = body == nullptr ? nullptr : body->GetComponent<engine::Transform>();
    // The tests run from left to right, so neither the camera nor the transform is used when
    // missing. The last one also fills in `centre`, aimed 0.2 above the body's origin in the
    // body's own space.
    if (camera == nullptr || transform == nullptr ||
        !camera->WorldToScreenPoint(transform->TransformPoint(engine::Vec3{0, 0.2f, 0}), screen, centre)) {
        message_ = Texts().TranslateOr("Play/NoCatToStroke",
                                       "There is no cat to stroke now: choose the hand in the cat room first.");
        return;
    }
    // The drag starts `reach` above the centre and travels twice that distance down. With the
    // centre at y 500 and a reach of 100 it runs from 600 to 400, as screen y grows upward.
    const float reach = screen.y * kStrokeReach;
    engine::Input::Main().InjectDrag(centre + engine::Vec2{0, reach}, engine::Vec2{0, -2.0f * reach}, kStrokeFrames);
    message_ = Texts().TranslateOr("Play/Stroking", "Your finger strokes the cat.");
    engine::Log::Info("orvo play: stroke");
}

void PlayControls::Turn(bool left) {
    // A finger drag across the middle of the screen, where the 3-D stage shows through the closet: <
    // drags to the left, > to the right.
    const engine::Device& device = engine::Device::Instance();
    // Both directions start from the same point: on a screen of 1000 by 2000 that is (350, 1000).
    const engine::Vec2 from{device.ScreenWidth() * 0.35f, device.ScreenHeight() * 0.5f};
    const float pixels = left ? -kTurnPixels : kTurnPixels;
    // A refused drag changes nothing in the game, so the message must not claim a turn; hence the
    // early return.
    if (!engine::Input::Main().InjectDrag(from, {pixels, 0.0f}, kTurnFrames)) {
        message_ = Texts().TranslateOr("Play/TurnRefused", "A finger is on the screen already.");
        return;
    }
    message_ = left ? Texts().TranslateOr("Play/TurnLeft", "Dragging the heroine round to the left.")
                    : Texts().TranslateOr("Play/TurnRight", "Dragging the heroine round to the right.");
}

// With `at` given, only the list under that point is considered; without it, the visible canvases
// are searched. Returns true when a drag was made, and false, with a message, when there was no
// list to move. It does not ask about ads, so the caller must do that first.
bool PlayControls::Scroll(bool up, const engine::Vec2* at) {
    engine::EventSystem& events = engine::EventSystem::Main();
    engine::ScrollRect* scroll = nullptr;
    engine::Vec2 from;
    if (at != nullptr) {
        scroll = ScrollViewAt(events, *at);
        from = *at;
    } else {
        // The topmost view that has something to scroll, where a finger coming down reaches it: its
        // centre, else one of its items on the screen (a list whose gaps take no touch).
        std::vector<engine::Canvas*> canvases;
        events.VisibleCanvases(canvases);
        const std::vector<engine::ScrollRect*> views = engine::Object::FindAllOfType<engine::ScrollRect>();
        for (const engine::Canvas* canvas : canvases) {
            // Runs through the views from the last found to the first, and stops as soon as one
            // has been chosen.
            for (auto it = views.rbegin(); it != views.rend() && scroll == nullptr; ++it) {
                engine::ScrollRect* view = *it;
                const engine::RectTransform* rect = ViewOf(*view);
                const engine::RectTransform* content = view->content.Get();
                // Passes over a view that is not live, not vertical, lacks a rectangle or content,
                // or belongs to another canvas. Content no taller than its view is passed over
                // too: 800 in a view of 1000 has nowhere to go.
                if (!view->isLive() || !view->vertical || rect == nullptr || content == nullptr ||
                    rect->rootCanvas() != canvas || content->rect().height <= rect->rect().height) {
                    continue;
                }
                const engine::Vec2 centre = engine::RectTransform::WorldToScreenPoint(canvas->eventCamera(), rect->position());
                // Asks what a finger would really reach at the centre. If a panel lies over the
                // list, or another list sits inside it at that point, the answer is not this view
                // and the centre cannot be used.
                if (ScrollViewAt(events, centre) == view) {
                    scroll = view;
                    from = centre;
                    break;
                }
                // The buttons are numbered from 1, as the player sees them. The first one that
                // leads to this view lends its point, so the drag begins where the list does take
                // a touch.
                for (int n = 1; n <= screen_.ButtonCount() && scroll == nullptr; ++n) {
                    const auto tap = screen_.Button(n);
                    const engine::Button* button = tap->button.Get();
                    // The button of a numbered entry may no longer exist, so it is looked at
                    // before its point is used.
                    if (button == nullptr || ScrollViewAt(events, tap->screenPoint) != view) continue;
                    scroll = view;
                    from = tap->screenPoint;
                }
            }
            // A list on an upper canvas wins; those below are not searched once one has been
            // found.
            if (scroll != nullptr) break;
        }
    }
    // The length of the drag follows the view's height on the screen: a view from y 200 to 1000
    // gives kScrollShare of 800 pixels. Scrolling up makes the distance negative, which moves the
    // finger down and brings back the earlier rows.
    float low = 0, high = 0;
    const engine::RectTransform* rect = scroll != nullptr ? ViewOf(*scroll) : nullptr;
    if (rect == nullptr || !ScreenSpan(*rect, low, high)) {
        message_ = Texts().TranslateOr("Play/NothingToScroll", "There is no list to scroll here.");
        return false;
    }
    // A finger drawn up shows what lies below, drawn down what lies above.
    events.Drag(from, {0.0f, (up ? -kScrollShare : kScrollShare) * (high - low)}, kScrollMoves);
    message_ = up ? Texts().TranslateOr("Play/ScrolledUp", "Scrolled the list up.")
                  : Texts().TranslateOr("Play/ScrolledDown", "Scrolled the list down.");
    engine::Log::Info(up ? "orvo play: scrolled up" : "orvo play: scrolled down");
    return true;
}

void PlayControls::Wheel(engine::Vec2 point, bool up) {
    // Apply makes this test for typed commands, but the wheel does not come through Apply and
    // Scroll does not test for itself.
    if (AdCoversTheScreen()) return;
    Scroll(up, &point);
}

void PlayControls::HoldQWith(int digit) {
    // A terminal reports no key going up: Q is held for the one frame in which the digit goes down.
    engine::Device& device = engine::Device::Instance();
    // Q goes down before the digit is pressed, so that the frame which sees the digit also finds Q
    // held.
    device.SetKeyHeld(engine::KeyCode::Q, true);
    // Counts on from the code of the 0 key, so a digit of 3 presses Alpha3. This needs the digit
    // keys to have codes in a row; KeyInput sends only 0 to 7.
    device.PressKey(static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha0) + digit));
    // Tells EndFrame that there is a key to let go. Without it Q would stay down and later digits
    // would count as chords too.
    holdingQ_ = true;
    message_.clear();
    Texts().AppendFormat(message_, "Play/HeldQDigit", "Q held with {0}.", {Digits(digit)});
    engine::Log::Info(fmt::format("orvo play: Q held with {}", digit));
}

void PlayControls::EndFrame() {
    // Does nothing unless HoldQWith ran, so it can be called after every frame. Called before the
    // frame, it would release Q before the game could see the chord.
    if (!holdingQ_) return;
    engine::Device::Instance().SetKeyHeld(engine::KeyCode::Q, false);
    holdingQ_ = false;
}

void PlayControls::TapNumber(int number) {
    // Empty when no control on the screen has this number, which gives the player a message and
    // sends no touch.
    const auto tap = screen_.Button(number);
    if (!tap) {
        message_.clear();
        Texts().AppendFormat(message_, "Play/NoControl", "There is no control {0} on the screen.", {Digits(number)});
        return;
    }
    // The label is read for the message and the log before the tap, because the tap may replace
    // the screen that the number belongs to.
    message_.clear();
    Texts().AppendFormat(message_, "Play/Tapped", kTapped, {Digits(number), screen_.ButtonLabel(number)});
    engine::Log::Info(fmt::format("Tapped [{}] {}", number, screen_.ButtonLabel(number)));
    engine::EventSystem::Main().Tap(tap->screenPoint);
}

// Handles a press, a release or both in one call. With both, the finger goes down and comes up at
// the same point, which makes a full tap.
void PlayControls::Pointer(engine::Vec2 point, bool pressed, bool released) {
    engine::EventSystem& events = engine::EventSystem::Main();
    if (pressed && AdCoversTheScreen()) {
        if (released) return;
        pressed = false;  // a release still ends a touch that began before the ad
    }
    if (pressed) {
        // The control under the finger, named as the screen numbers it.
        message_ = Texts().TranslateOr("Play/TappedScreen", "Tapped the screen.");
        std::string logged = "Tapped the screen.";  // the log keeps its English whatever the language
        if (const engine::Button* button = events.ButtonReachedAt(point)) {
            for (int n = 1; n <= screen_.ButtonCount(); ++n) {
                // Compares the button itself, not its position or label, so two controls with the
                // same label still get their own numbers.
                if (screen_.Button(n)->button.Get() == button) {
                    message_.clear();
                    Texts().AppendFormat(message_, "Play/Tapped", kTapped, {Digits(n), screen_.ButtonLabel(n)});
                    logged = fmt::format("Tapped [{}] {}", n, screen_.ButtonLabel(n));
                    break;
                }
            }
        }
        engine::Log::Info(fmt::format("orvo play: pointer at ({:.0f}, {:.0f}): {}", point.x, point.y, logged));
        // Sent only after the control has been named, since the touch may change what is on the
        // screen.
        events.PointerDown(point);
    }
    if (released) events.PointerUp(point);
}

void PlayControls::MissedScreen() {
    // Only the message changes; no touch is passed on to the game.
    message_ = Texts().TranslateOr("Play/StatusLineClicked", "That is the status line: click on the game's screen above it.");
}

}  // namespace orvo::app
