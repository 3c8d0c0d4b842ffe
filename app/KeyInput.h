#pragma once
// What the player types, turned into commands: a button number then Enter taps that button, q quits.
//
// Keys mode (a terminal in raw mode, one byte per key): digits build the number shown on the prompt,
// Backspace removes one, Escape clears it, Enter taps, q quits at once. Lines mode (input that is not a
// terminal, such as a pipe): each line is a number, or q, or quit. Input is bounded: a number longer than
// a few digits or an overlong line is refused, never stored whole.
#include <cstddef>
#include <string>
#include <string_view>

namespace orvo::app {

class KeyInput {
public:
    enum class Mode { Keys, Lines };
    struct Command {
        enum class Kind { None, Tap, Quit, Unknown };
        Kind kind = Kind::None;
        int number = 0;  // Tap: the button number
    };

    explicit KeyInput(Mode mode) : mode_(mode) { pending_.reserve(kMaxLine); }

    // One byte of input; the command it completes, if any.
    Command Feed(char c);
    // What has been typed of the command under way (the prompt shows it).
    const std::string& Pending() const { return pending_; }
    Mode mode() const { return mode_; }

    static constexpr std::size_t kMaxDigits = 6;
    static constexpr std::size_t kMaxLine = 64;

private:
    Command FeedKey(char c);
    Command FeedLine(char c);
    // The command of a finished entry (digits, "q" or "quit"); clears the pending text.
    Command Finish();

    Mode mode_;
    std::string pending_;
    bool overlong_ = false;  // Lines: the line under way passed kMaxLine
};

}  // namespace orvo::app
