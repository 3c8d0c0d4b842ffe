/*
 * Owns the terminal for as long as the object lives: the constructor installs the signal handlers,
 * then takes raw input and the alternate screen, and the destructor undoes this in reverse.
 * Suspend runs the same leave and enter steps around a stop. Input and output are tested
 * separately, so either may be a pipe while the other is a terminal.
 */
#include "app/Terminal.h"

#include "app/Signals.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <memory>

namespace orvo::app {
namespace {

constexpr std::string_view kEnterAlternateScreen = "\x1b[?1049h";
constexpr std::string_view kLeaveAlternateScreen = "\x1b[?1049l";
constexpr std::string_view kHome = "\x1b[H";
constexpr std::string_view kClearLineEnd = "\x1b[K";
constexpr std::string_view kClearBelow = "\x1b[J";

}  // namespace

struct Terminal::Saved {
    termios settings{};
};

Terminal::Terminal() : saved_(std::make_unique<Saved>()) {
    // Comes before any terminal change, so a stop signal from here on sets a flag instead of
    // ending the process with the settings altered.
    Signals::Install();
    if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved_->settings) == 0) raw_ = EnterRaw();
    screen_ = isatty(STDOUT_FILENO);
    if (screen_) Write(kEnterAlternateScreen);
    out_.reserve(4096);
}

Terminal::~Terminal() {
    Leave();
    Signals::Restore();
}

bool Terminal::EnterRaw() {
    termios raw = saved_->settings;
    // ISIG is left as it was, so Ctrl-C and Ctrl-Z can still raise their signals.
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    return tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) == 0;
}

void Terminal::Leave() {
    if (screen_) Write(kLeaveAlternateScreen);
    if (raw_) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_->settings);
}

void Terminal::Suspend() {
    Leave();
    Signals::SuspendSelf();
    // Continued: the shell may have changed the settings meanwhile, so they are read again.
    if (raw_ && tcgetattr(STDIN_FILENO, &saved_->settings) == 0) raw_ = EnterRaw();
    if (screen_) Write(kEnterAlternateScreen);
}

bool Terminal::StopRequested() { return Signals::StopRequested(); }

int Terminal::StopSignal() { return Signals::StopSignal(); }

long Terminal::ReadAvailable(char* buffer, std::size_t capacity) {
    if (inputEnded_) return -1;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    // With VMIN at 0, a read returns 0 also when no key waits. Polling first lets a 0 below be
    // taken as the end of input.
    const int ready = poll(&input, 1, 0);
    if (ready <= 0) return 0;
    if ((input.revents & (POLLIN | POLLHUP | POLLERR)) == 0) return 0;
    const ssize_t count = read(STDIN_FILENO, buffer, capacity);
    if (count > 0) return static_cast<long>(count);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) return 0;
    inputEnded_ = true;  // end of file, or the terminal is gone (EIO)
    return -1;
}

void Terminal::Show(std::string_view frame) {
    out_.clear();
    if (screen_) {
        out_ += kHome;
        for (char c : frame) {
            // Erases what a longer earlier line left: "ab" drawn over "abcd" would otherwise still
            // show "cd".
            if (c == '\n') out_ += kClearLineEnd;
            out_ += c;
        }
        out_ += kClearBelow;
    } else {
        out_ += frame;
        out_ += "----\n";
    }
    Write(out_);
}

void Terminal::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;  // the terminal is gone: nothing more can be shown
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace orvo::app
