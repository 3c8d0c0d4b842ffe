#include "app/CursesTerminal.h"

#include "app/Signals.h"

#include <algorithm>
#include <clocale>
#include <iterator>
#include <cwchar>

#include <ncurses.h>

namespace orvo::app {
namespace {

// Colour pair of a background: pair i + 1 for CellColour i (the default background is pair 0).
constexpr short kCursesColour[] = {-1, COLOR_BLACK, COLOR_RED, COLOR_GREEN, COLOR_YELLOW, COLOR_BLUE, COLOR_MAGENTA, COLOR_CYAN, COLOR_WHITE};

short ForegroundOn(short background) {
    return background == COLOR_WHITE || background == COLOR_YELLOW || background == COLOR_CYAN || background == COLOR_GREEN
               ? COLOR_BLACK
               : COLOR_WHITE;
}

void Start() {
    initscr();
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    set_escdelay(25);
    // Buttons 4 and 5 are the wheel's turns up and down.
    mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON1_CLICKED | BUTTON4_PRESSED | BUTTON5_PRESSED, nullptr);
    mouseinterval(0);  // a press and a release each come at once, as a finger's down and up
}

}  // namespace

CursesTerminal::CursesTerminal() {
    std::setlocale(LC_ALL, "");  // curses writes UTF-8 only under a UTF-8 locale
    Start();
    if (has_colors()) {
        start_color();
        use_default_colors();
        for (short i = 1; i < static_cast<short>(std::size(kCursesColour)); ++i) {
            init_pair(i, ForegroundOn(kCursesColour[i]), kCursesColour[i]);
        }
        colours_ = true;
    }
    // Installed after curses started, so that ours answer the signals, not curses' own.
    Signals::Install();
}

CursesTerminal::~CursesTerminal() {
    endwin();
    Signals::Restore();
}

CursesTerminal::Event CursesTerminal::Next() {
    const int key = getch();
    Event event;
    if (key == ERR) return event;
    if (key == KEY_RESIZE) {
        event.kind = Event::Kind::Resize;
        return event;
    }
    if (key == KEY_MOUSE) {
        MEVENT mouse{};
        if (getmouse(&mouse) != OK) return Next();
        event.kind = Event::Kind::Mouse;
        event.column = mouse.x;
        event.row = mouse.y;
        event.pressed = (mouse.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED)) != 0;
        event.released = (mouse.bstate & (BUTTON1_RELEASED | BUTTON1_CLICKED)) != 0;
        if ((mouse.bstate & BUTTON4_PRESSED) != 0) event.wheel = -1;
        if ((mouse.bstate & BUTTON5_PRESSED) != 0) event.wheel = 1;
        if (!event.pressed && !event.released && event.wheel == 0) return Next();
        return event;
    }
    // Curses decodes the arrows itself; they are commands of their own (the drags and the scrolls).
    if (key == KEY_LEFT || key == KEY_RIGHT || key == KEY_UP || key == KEY_DOWN) {
        event.kind = Event::Kind::Arrow;
        event.arrow = key == KEY_LEFT    ? Arrow::Left
                      : key == KEY_RIGHT ? Arrow::Right
                      : key == KEY_UP    ? Arrow::Up
                                         : Arrow::Down;
        return event;
    }
    if (key == KEY_ENTER) {
        event.kind = Event::Kind::Byte;
        event.byte = '\n';
        return event;
    }
    if (key == KEY_BACKSPACE) {
        event.kind = Event::Kind::Byte;
        event.byte = 127;
        return event;
    }
    if (key >= 0 && key < 256) {
        event.kind = Event::Kind::Byte;
        event.byte = static_cast<char>(key);
        return event;
    }
    return Next();  // a key curses decoded (arrows, Delete, F-keys...): nothing to type
}

int CursesTerminal::columns() const { return getmaxx(stdscr); }

int CursesTerminal::rows() const { return getmaxy(stdscr); }

void CursesTerminal::Show(const ScreenGrid& grid, int cursorColumn, int cursorRow) {
    const int rows = std::min(grid.rows(), getmaxy(stdscr));
    const int columns = std::min(grid.columns(), getmaxx(stdscr));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const ScreenCell& cell = grid.At(c, r);
            if (cell.ch == ScreenGrid::kWideTail) continue;
            wchar_t text[4] = {static_cast<wchar_t>(cell.ch), static_cast<wchar_t>(cell.mark), static_cast<wchar_t>(cell.mark2), 0};
            attr_t attributes = A_NORMAL;
            if (cell.style & kBold) attributes |= A_BOLD;
            if (cell.style & kReverse) attributes |= A_REVERSE;
            const short pair = colours_ ? static_cast<short>(cell.background) : 0;
            cchar_t out{};
            setcchar(&out, text, attributes, pair, nullptr);
            mvadd_wch(r, c, &out);
        }
    }
    move(std::clamp(cursorRow, 0, std::max(rows - 1, 0)), std::clamp(cursorColumn, 0, std::max(columns - 1, 0)));
    refresh();
}

void CursesTerminal::Suspend() {
    endwin();
    Signals::SuspendSelf();
    Invalidate();
}

void CursesTerminal::Invalidate() {
    clearok(curscr, TRUE);
    refresh();
}

}  // namespace orvo::app
