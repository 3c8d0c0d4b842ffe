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
#include "engine/ui/EventSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

namespace orvo::app {
namespace {

constexpr std::string_view kTapped = "Tapped [{0}] {1}";

const engine::Localizer& Texts() { return engine::Localizer::Shared(); }

// A control's number as text, for a term's placeholder; valid until the next call.
std::string_view Digits(int number) {
    static char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%d", number);
    return {digits, static_cast<std::size_t>(std::max(length, 0))};
}

}  // namespace

void PlayControls::Apply(const KeyInput::Command& command) {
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
    if (cat != nullptr && cat->isInteract) {
        for (engine::Object* child : cat->object().children()) {
            if (child->name() == KeepCat::kCatBodyName) body = child;
        }
    }
    const engine::Device& device = engine::Device::Instance();
    const engine::Vec2 screen{static_cast<float>(device.ScreenWidth()), static_cast<float>(device.ScreenHeight())};
    engine::Vec2 centre;
    const engine::Transform* transform = body == nullptr ? nullptr : body->GetComponent<engine::Transform>();
    if (camera == nullptr || transform == nullptr ||
        !camera->WorldToScreenPoint(transform->TransformPoint(engine::Vec3{0, 0.2f, 0}), screen, centre)) {
        message_ = Texts().TranslateOr("Play/NoCatToStroke",
                                       "There is no cat to stroke now: choose the hand in the cat room first.");
        return;
    }
    const float reach = screen.y * kStrokeReach;
    engine::Input::Main().InjectDrag(centre + engine::Vec2{0, reach}, engine::Vec2{0, -2.0f * reach}, kStrokeFrames);
    message_ = Texts().TranslateOr("Play/Stroking", "Your finger strokes the cat.");
    engine::Log::Info("orvo play: stroke");
}

void PlayControls::Turn(bool left) {
    // A finger drag across the middle of the screen, where the 3-D stage shows through the closet: <
    // drags to the left, > to the right.
    const engine::Device& device = engine::Device::Instance();
    const engine::Vec2 from{device.ScreenWidth() * 0.35f, device.ScreenHeight() * 0.5f};
    const float pixels = left ? -kTurnPixels : kTurnPixels;
    if (!engine::Input::Main().InjectDrag(from, {pixels, 0.0f}, kTurnFrames)) {
        message_ = Texts().TranslateOr("Play/TurnRefused", "A finger is on the screen already.");
        return;
    }
    message_ = left ? Texts().TranslateOr("Play/TurnLeft", "Dragging the heroine round to the left.")
                    : Texts().TranslateOr("Play/TurnRight", "Dragging the heroine round to the right.");
}

void PlayControls::TapNumber(int number) {
    const auto tap = screen_.Button(number);
    if (!tap) {
        message_.clear();
        Texts().AppendFormat(message_, "Play/NoControl", "There is no control {0} on the screen.", {Digits(number)});
        return;
    }
    message_.clear();
    Texts().AppendFormat(message_, "Play/Tapped", kTapped, {Digits(number), screen_.ButtonLabel(number)});
    engine::Log::Info(fmt::format("Tapped [{}] {}", number, screen_.ButtonLabel(number)));
    engine::EventSystem::Main().Tap(tap->screenPoint);
}

void PlayControls::Pointer(engine::Vec2 point, bool pressed, bool released) {
    engine::EventSystem& events = engine::EventSystem::Main();
    if (pressed) {
        // The control under the finger, named as the screen numbers it.
        message_ = Texts().TranslateOr("Play/TappedScreen", "Tapped the screen.");
        std::string logged = "Tapped the screen.";  // the log keeps its English whatever the language
        if (const engine::Button* button = events.ButtonReachedAt(point)) {
            for (int n = 1; n <= screen_.ButtonCount(); ++n) {
                if (screen_.Button(n)->button.Get() == button) {
                    message_.clear();
                    Texts().AppendFormat(message_, "Play/Tapped", kTapped, {Digits(n), screen_.ButtonLabel(n)});
                    logged = fmt::format("Tapped [{}] {}", n, screen_.ButtonLabel(n));
                    break;
                }
            }
        }
        engine::Log::Info(fmt::format("orvo play: pointer at ({:.0f}, {:.0f}): {}", point.x, point.y, logged));
        events.PointerDown(point);
    }
    if (released) events.PointerUp(point);
}

void PlayControls::MissedScreen() {
    message_ = Texts().TranslateOr("Play/StatusLineClicked", "That is the status line: click on the game's screen above it.");
}

}  // namespace orvo::app
