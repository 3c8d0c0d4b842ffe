#pragma once
// The terminal the game is played in: keys in without blocking the frame loop, whole screens out.
//
// When standard input is a terminal it goes into raw mode (no echo, no line editing: each key arrives as
// it is pressed) and the screen switches to the terminal's alternate buffer; both are restored when the
// Terminal is destroyed, and around a suspension (Signals.h: SIGINT, SIGTERM and SIGHUP only ask the frame
// loop to stop, so that restoring always runs; Ctrl-Z suspends through Suspend()). When input or output is not a terminal (a pipe, a file), input is read as
// it comes and screens are written one after another, separated by a rule.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace orvo::app {

class Terminal {
public:
    Terminal();
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Standard input is a terminal in raw mode (one byte per key).
    bool keysMode() const { return raw_; }

    // Reads the bytes waiting on standard input into `buffer`, without waiting. The count read (0: none
    // waiting), or -1 once input has ended (end of file, the terminal gone).
    long ReadAvailable(char* buffer, std::size_t capacity);
    // Replaces the screen with `frame` (lines ending in '\n').
    void Show(std::string_view frame);

    // Gives the terminal back, stops the process until the shell continues it, then takes it again.
    void Suspend();

    // A stop signal arrived since the Terminal was made.
    static bool StopRequested();
    // The signal that asked to stop; 0 when none did.
    static int StopSignal();

private:
    bool EnterRaw();
    void Leave();
    void Write(std::string_view bytes);

    bool raw_ = false;
    bool screen_ = false;  // output is a terminal: redraw in place
    bool inputEnded_ = false;
    std::string out_;      // reused for every screen
    struct Saved;          // the terminal settings and signal actions to restore
    std::unique_ptr<Saved> saved_;
};

}  // namespace orvo::app
