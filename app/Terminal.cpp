#include "app/Terminal.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <memory>

namespace orvo::app {
namespace {

volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) { stopSignal = signal; }

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr std::string_view kEnterAlternateScreen = "\x1b[?1049h";
constexpr std::string_view kLeaveAlternateScreen = "\x1b[?1049l";
constexpr std::string_view kHome = "\x1b[H";
constexpr std::string_view kClearLineEnd = "\x1b[K";
constexpr std::string_view kClearBelow = "\x1b[J";

}  // namespace

struct Terminal::Saved {
    termios settings{};
    struct sigaction actions[std::size(kStopSignals)]{};
};

Terminal::Terminal() : saved_(std::make_unique<Saved>()) {
    stopSignal = 0;
    InstallSignals();
    if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved_->settings) == 0) {
        termios raw = saved_->settings;
        raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        raw.c_cc[VMIN] = 0;
        raw.c_cc[VTIME] = 0;
        raw_ = tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) == 0;
    }
    screen_ = isatty(STDOUT_FILENO);
    if (screen_) Write(kEnterAlternateScreen);
    out_.reserve(4096);
}

Terminal::~Terminal() {
    if (screen_) Write(kLeaveAlternateScreen);
    if (raw_) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_->settings);
    RestoreSignals();
}

void Terminal::InstallSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: a sleep or read in progress returns at once
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) sigaction(kStopSignals[i], &action, &saved_->actions[i]);
}

void Terminal::RestoreSignals() {
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) sigaction(kStopSignals[i], &saved_->actions[i], nullptr);
}

bool Terminal::StopRequested() { return stopSignal != 0; }

int Terminal::StopSignal() { return static_cast<int>(stopSignal); }

long Terminal::ReadAvailable(char* buffer, std::size_t capacity) {
    if (inputEnded_) return -1;
    pollfd input{STDIN_FILENO, POLLIN, 0};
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
