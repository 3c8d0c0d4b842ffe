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

KeyInput::Command KeyInput::Flush() {
    if (escape_ != Escape::Started) return {};
    escape_ = Escape::None;
    return Back();
}

bool KeyInput::SwallowSequence(char c) {
    switch (escape_) {
        case Escape::None:
            return false;
        case Escape::Started:
            // ESC [ ... final (CSI) and ESC O x (SS3, the keypad and F1-F4); another byte after ESC was
            // typed after a lone Escape.
            if (c == '[') {
                escape_ = Escape::Sequence;
                sequenceParameters_ = false;
                return true;
            }
            if (c == 'O') {
                escape_ = Escape::OneMore;
                return true;
            }
            escape_ = Escape::None;
            return false;
        case Escape::Sequence:
            // Parameters and intermediates run until a final byte in @..~.
            if (c >= '@' && c <= '~') {
                escape_ = Escape::None;
            } else {
                sequenceParameters_ = true;
            }
            return true;
        case Escape::OneMore:
            escape_ = Escape::None;
            return true;
    }
    return false;
}

KeyInput::Command KeyInput::FeedKey(char c) {
    if (heldQ_) {
        // The key after the developer's Q: a digit completes the chord; anything else is its own key.
        heldQ_ = false;
        if (c >= '0' && c < '0' + kHeldQDigits) return {Command::Kind::HeldQDigit, c - '0'};
    }
    const bool lone = escape_ == Escape::Started && c != '[' && c != 'O';
    // ESC [ A..D, or ESC O A..D in the terminal's application mode: Up, Down, Right and Left.
    const bool arrow = (escape_ == Escape::Sequence && !sequenceParameters_) || escape_ == Escape::OneMore;
    if (arrow && c >= 'A' && c <= 'D') {
        escape_ = Escape::None;
        constexpr Command::Kind kArrows[] = {Command::Kind::Up, Command::Kind::Down, Command::Kind::Right,
                                             Command::Kind::Left};
        return {kArrows[c - 'A']};
    }
    if (SwallowSequence(c)) return {};
    if (c == kEscape) {
        escape_ = Escape::Started;
        // Two Escapes in a row: the first was a key of its own.
        if (lone) return Back();
        return {};
    }
    if (lone) {
        // Escape then another key: the back key, and the key is dropped (terminals send Alt+key so).
        return Back();
    }
    if (c == 'Q' && developer_) {
        heldQ_ = true;
        return {};
    }
    if (c == 'q' || c == 'Q') {
        pending_.clear();
        overlong_ = false;
        return {Command::Kind::Quit};
    }
    // s strokes the cat with a finger drawn over it (when nothing is typed yet).
    if ((c == 's' || c == 'S') && pending_.empty()) return {Command::Kind::Stroke};
    // < and > act at once, like q: the sideways drags (the heroine's turn, a carousel's covers).
    if (c == '<' || c == '>') return {c == '<' ? Command::Kind::Left : Command::Kind::Right};
    // ^ acts at once and v when nothing is typed yet: the scrolls of a list.
    if (c == '^') return {Command::Kind::Up};
    if ((c == 'v' || c == 'V') && pending_.empty()) return {Command::Kind::Down};
    if (c == '\r' || c == '\n') return Finish();
    if (c == kDelete || c == kBackspace) {
        if (!pending_.empty()) pending_.pop_back();
        return {};
    }
    if (static_cast<unsigned char>(c) < 0x20) return {};  // other control keys type nothing
    if (pending_.size() < kMaxDigits + 2) {
        pending_ += c;
    } else {
        overlong_ = true;
    }
    return {};
}

KeyInput::Command KeyInput::FeedLine(char c) {
    if (c == '\n') return Finish();
    if (pending_.size() < kMaxLine) {
        pending_ += c;
    } else {
        overlong_ = true;
    }
    return {};
}

KeyInput::Command KeyInput::Back() {
    pending_.clear();
    overlong_ = false;
    return {Command::Kind::Back};
}

KeyInput::Command KeyInput::Finish() {
    Command command = overlong_ ? Command{Command::Kind::Unknown} : Parse(pending_, developer_);
    overlong_ = false;
    pending_.clear();
    return command;
}

KeyInput::Command KeyInput::Parse(std::string_view text, bool developer) {
    const std::string_view entry = Trimmed(text);
    if (entry.empty()) return {};
    if (developer && entry.size() == 2 && entry[0] == 'Q' && entry[1] >= '0' && entry[1] < '0' + kHeldQDigits) {
        return {Command::Kind::HeldQDigit, entry[1] - '0'};
    }
    if (entry == "q" || entry == "quit") return {Command::Kind::Quit};
    if (entry == "\x1b") return {Command::Kind::Back};  // a line holding only Escape
    if (entry == "s" || entry == "stroke") return {Command::Kind::Stroke};
    if (entry == "<") return {Command::Kind::Left};
    if (entry == ">") return {Command::Kind::Right};
    if (entry == "^" || entry == "up") return {Command::Kind::Up};
    if (entry == "v" || entry == "down") return {Command::Kind::Down};
    if (entry.size() > kMaxDigits) return {Command::Kind::Unknown};
    for (char c : entry) {
        if (!IsDigit(c)) return {Command::Kind::Unknown};
    }
    int number = 0;
    std::from_chars(entry.data(), entry.data() + entry.size(), number);
    return {Command::Kind::Tap, number};
}

}  // namespace orvo::app
