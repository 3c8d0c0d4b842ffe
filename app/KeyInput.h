#pragma once
// What the player types, turned into commands: a control's number then Enter taps that control, q quits,
// Escape is the device's back key, < and > turn the heroine of the 3-D stage (a finger drag across it).
//
// Keys mode (a terminal, one key at a time): what is typed shows on the prompt, Backspace removes one
// character, Enter finishes the entry, q quits at once. An entry taps only when it is a number and
// nothing else ("3", " 3 "); anything else ("-3", "3x", "+3", "0x3", "3 4") is refused whole, never
// stripped to its digits. The terminal's escape sequences (arrows, Delete, Page Up, function keys, mouse
// reports that reach here) are swallowed: none of their bytes is typed. A lone Escape (no sequence
// follows it in the same batch of input; Flush() ends a batch) is the back key and drops the entry
// under way.
// The Left and Right arrow keys, and < and > (which act at once, like q), are the sideways drags: they turn
// the heroine on the 3-D stage, or drag a carousel's covers where one is on the screen; the entry under
// way is kept. The Up and Down arrow keys, and ^ (at once) and v (when nothing is typed yet), are the
// upward and downward scrolls of a list on the screen.
// Developer mode (orvo play --developer) adds the developer's held-key chords: a terminal reports no key
// going up, so Q (capital; q still quits) then a digit 0 to 7 stands for "the digit pressed while Q is
// held" (in Lines mode, a line "Q3"). Q followed by anything else is dropped and that key counts as
// typed on its own; in Developer mode Q no longer quits.
// Lines mode (input that is not a terminal, such as a pipe): each line is a number, or q, or quit, or an
// Escape alone (the back key), or "<" or ">" (the drags), or "^"/"up" or "v"/"down" (the scrolls), or s (the
// stroke); anything else is refused. Input is bounded: an overlong entry is refused, never stored whole.
#include <cstddef>
#include <string>
#include <string_view>

namespace orvo::app {

class KeyInput {
public:
    enum class Mode { Keys, Lines };
    struct Command {
        enum class Kind { None, Tap, Quit, Unknown, Back, Stroke, Left, Right, Up, Down, HeldQDigit };
        Kind kind = Kind::None;
        int number = 0;  // Tap: the control's number; HeldQDigit: the digit 0..7
    };

    explicit KeyInput(Mode mode, bool developer = false) : mode_(mode), developer_(developer) {
        pending_.reserve(kMaxLine);
    }

    // One byte of input; the command it completes, if any.
    Command Feed(char c);
    // The end of a batch of input: an Escape still waiting for its sequence was a key of its own.
    Command Flush();
    // What has been typed of the entry under way (the prompt shows it).
    const std::string& Pending() const { return pending_; }
    Mode mode() const { return mode_; }

    // The command a finished entry stands for (digits, "q", "quit", a lone Escape...); the developer's
    // chord lines ("Q3") only when `developer`.
    static Command Parse(std::string_view entry, bool developer = false);

    static constexpr std::size_t kMaxDigits = 6;
    static constexpr std::size_t kMaxLine = 64;
    // The digit keys the developer's Q chord takes.
    static constexpr int kHeldQDigits = 8;

private:
    enum class Escape { None, Started, Sequence, OneMore };
    Command FeedKey(char c);
    Command FeedLine(char c);
    // Swallows the bytes of an escape sequence; true when `c` was one of them.
    bool SwallowSequence(char c);
    Command Finish();
    // The back key; the entry under way is dropped.
    Command Back();

    Mode mode_;
    bool developer_ = false;
    bool heldQ_ = false;  // Developer mode: Q was typed, its digit is awaited
    std::string pending_;
    bool overlong_ = false;  // the entry under way passed its bound
    Escape escape_ = Escape::None;
    bool sequenceParameters_ = false;  // the CSI sequence under way has bytes before its final one
};

}  // namespace orvo::app
