#include "app/KeyInput.h"

#include <charconv>

namespace orvo::app {
namespace {

constexpr char kEscape = 27;
constexpr char kDelete = 127;
constexpr char kBackspace = 8;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

}  // namespace

KeyInput::Command KeyInput::Feed(char c) { return mode_ == Mode::Keys ? FeedKey(c) : FeedLine(c); }

KeyInput::Command KeyInput::FeedKey(char c) {
    if (c == 'q' || c == 'Q') {
        pending_.clear();
        return {Command::Kind::Quit};
    }
    if (c == '\r' || c == '\n') return Finish();
    if (c == kDelete || c == kBackspace) {
        if (!pending_.empty()) pending_.pop_back();
    } else if (c == kEscape) {
        pending_.clear();
    } else if (IsDigit(c) && pending_.size() < kMaxDigits) {
        pending_ += c;
    }
    return {};
}

KeyInput::Command KeyInput::FeedLine(char c) {
    if (c == '\n') {
        if (overlong_) {
            overlong_ = false;
            pending_.clear();
            return {Command::Kind::Unknown};
        }
        return Finish();
    }
    if (pending_.size() < kMaxLine) {
        pending_ += c;
    } else {
        overlong_ = true;
    }
    return {};
}

KeyInput::Command KeyInput::Finish() {
    const std::string_view entry = Trimmed(pending_);
    Command command;
    if (entry.empty()) {
        command.kind = Command::Kind::None;
    } else if (entry == "q" || entry == "quit") {
        command.kind = Command::Kind::Quit;
    } else {
        int number = 0;
        const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), number);
        const bool whole = error == std::errc() && end == entry.data() + entry.size() && IsDigit(entry.front());
        command.kind = whole ? Command::Kind::Tap : Command::Kind::Unknown;
        command.number = whole ? number : 0;
    }
    pending_.clear();
    return command;
}

}  // namespace orvo::app
