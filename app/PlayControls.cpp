#include "app/PlayControls.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/ui/EventSystem.h"

#include <fmt/format.h>

#include <iterator>

namespace orvo::app {

void PlayControls::Apply(const KeyInput::Command& command) {
    switch (command.kind) {
        case KeyInput::Command::Kind::None:
            break;
        case KeyInput::Command::Kind::Quit:
            quit_ = true;
            break;
        case KeyInput::Command::Kind::Unknown:
            message_ = "Not a number on the screen: type a control's number and Enter, or q to quit.";
            break;
        case KeyInput::Command::Kind::Back:
            engine::Device::Instance().PressKey(engine::KeyCode::Escape);
            message_ = "Back key.";
            engine::Log::Info("orvo play: back key");
            break;
        case KeyInput::Command::Kind::Tap:
            TapNumber(command.number);
            break;
    }
}

void PlayControls::TapNumber(int number) {
    const auto tap = screen_.Button(number);
    if (!tap) {
        message_.clear();
        fmt::format_to(std::back_inserter(message_), "There is no control {} on the screen.", number);
        return;
    }
    message_.clear();
    fmt::format_to(std::back_inserter(message_), "Tapped [{}] {}", number, screen_.ButtonLabel(number));
    engine::Log::Info(message_);
    engine::EventSystem::Main().Tap(tap->screenPoint);
}

void PlayControls::Pointer(engine::Vec2 point, bool pressed, bool released) {
    engine::EventSystem& events = engine::EventSystem::Main();
    if (pressed) {
        // The control under the finger, named as the screen numbers it.
        message_ = "Tapped the screen.";
        if (const engine::Button* button = events.ButtonReachedAt(point)) {
            for (int n = 1; n <= screen_.ButtonCount(); ++n) {
                if (screen_.Button(n)->button.Get() == button) {
                    message_.clear();
                    fmt::format_to(std::back_inserter(message_), "Tapped [{}] {}", n, screen_.ButtonLabel(n));
                    break;
                }
            }
        }
        engine::Log::Info(fmt::format("orvo play: pointer at ({:.0f}, {:.0f}): {}", point.x, point.y, message_));
        events.PointerDown(point);
    }
    if (released) events.PointerUp(point);
}

void PlayControls::MissedScreen() { message_ = "That is the status line: click on the game's screen above it."; }

}  // namespace orvo::app
