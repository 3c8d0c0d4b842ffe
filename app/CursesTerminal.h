#pragma once
// The thin curses layer of `orvo play`: the terminal's keys, mouse and size in, a ScreenGrid out.
//
// Everything the player sees is laid out by ScreenLayout into a grid; this class only shows grids
// (colours where the terminal has them) and reports input: keys as bytes for KeyInput (curses decodes
// the keys it knows; the others, and their escape sequences, are passed on as bytes for KeyInput to
// swallow), the four arrow keys that curses decodes, button-1 presses and releases and the wheel's turns
// at a cell, and resizes. Suspend() gives the terminal back to
// the shell around a Ctrl-Z. One instance at a time; the destructor restores the terminal.
#include "app/ScreenGrid.h"

namespace orvo::app {

class CursesTerminal {
public:
    enum class Arrow { Left, Right, Up, Down };
    struct Event {
        enum class Kind { None, Byte, Mouse, Arrow, Resize };
        Kind kind = Kind::None;
        char byte = 0;  // Byte
        Arrow arrow = Arrow::Left;  // Arrow
        int column = 0, row = 0;  // Mouse
        bool pressed = false;     // Mouse: button 1 went down
        bool released = false;    // Mouse: button 1 went up (both: a click)
        int wheel = 0;            // Mouse: the wheel turned up (-1) or down (1)
    };

    CursesTerminal();
    ~CursesTerminal();
    CursesTerminal(const CursesTerminal&) = delete;
    CursesTerminal& operator=(const CursesTerminal&) = delete;

    // The next input without waiting; Kind::None when nothing waits.
    Event Next();
    int columns() const;
    int rows() const;
    bool colours() const { return colours_; }
    // Shows `grid` (the terminal's size); the cursor goes to (cursorColumn, cursorRow).
    void Show(const ScreenGrid& grid, int cursorColumn, int cursorRow);
    // Gives the terminal back, stops the process until it is continued, then takes the terminal again.
    void Suspend();
    // Redraws everything on the next Show (after the terminal was used by others).
    void Invalidate();

private:
    bool colours_ = false;
};

}  // namespace orvo::app
