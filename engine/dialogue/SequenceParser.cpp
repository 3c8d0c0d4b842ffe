/*
 * Reads sequence text left to right, with one function per grammar rule, all moving the shared
 * position pos_. Reader::Parse loops over the commands; ReadCommand takes a name and hands on to
 * ReadArguments and, after an '@', to ReadSeconds. The first failure stores its message with the
 * offset pos_ has at that moment, and its false travels up unchanged to SequenceParser::Parse,
 * which drops the commands read so far and turns the offset into a column.
 */
#include "engine/dialogue/SequenceParser.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c); }

// A failed parse: the message and the 0-based offset it refers to.
struct Failure {
    std::string message;
    std::size_t offset = 0;
};

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // The end is tested both before and after a command, which is what allows empty text and a
    // trailing ';': "A();" reads A, steps over the ';' and finishes at the top of the loop.
    bool Parse(std::vector<SequenceCommand>& commands) {
        for (;;) {
            SkipSpace();
            if (AtEnd()) return true;
            if (Peek() == ';') {  // an empty command
                ++pos_;
                continue;
            }
            SequenceCommand command;
            if (!ReadCommand(command)) return false;
            commands.push_back(std::move(command));
            SkipSpace();
            if (AtEnd()) return true;
            // The command has been moved into the list by now, so its name has to come from there.
            if (Peek() != ';') return Fail("expected ';' after " + commands.back().name + "(...)");
            ++pos_;
        }
    }

    const Failure& failure() const { return failure_; }

private:
    bool ReadCommand(SequenceCommand& command) {
        // Peek needs a character here; Parse has already ruled out the end of the text.
        if (!IsNameStart(Peek())) return Fail("expected a command name");
        const std::size_t start = pos_;
        while (!AtEnd() && IsNameChar(Peek())) ++pos_;
        command.name = std::string(text_.substr(start, pos_ - start));
        SkipSpace();
        if (AtEnd() || Peek() != '(') return Fail("expected '(' after " + command.name);
        ++pos_;
        if (!ReadArguments(command)) return false;
        SkipSpace();
        if (!AtEnd() && Peek() == '@') {
            ++pos_;
            SkipSpace();
            return ReadSeconds(command);
        }
        return true;
    }

    // After the '(' up to and including the ')'.
    bool ReadArguments(SequenceCommand& command) {
        SkipSpace();
        if (!AtEnd() && Peek() == ')') {
            ++pos_;
            return true;
        }
        for (;;) {
            std::string argument;
            if (!ReadArgument(command.name, argument)) return false;
            command.arguments.push_back(std::move(argument));
            // An argument can also stop at the end of the text, so that must be ruled out before
            // Peek.
            if (AtEnd()) return Fail("missing ')' after the arguments of " + command.name);
            const char c = Peek();
            ++pos_;
            if (c == ')') return true;
            // ReadArgument stops only at ',' or ')' (or the end).
        }
    }

    bool ReadArgument(const std::string& name, std::string& argument) {
        SkipSpace();
        if (!AtEnd() && Peek() == '"') {
            const std::size_t open = pos_++;
            const std::size_t close = text_.find('"', pos_);
            if (close == std::string_view::npos) {
                // Back to the opening quote, so the column shows where the unclosed argument
                // began.
                pos_ = open;
                return Fail("unterminated quoted argument of " + name);
            }
            argument = std::string(text_.substr(pos_, close - pos_));
            pos_ = close + 1;
            SkipSpace();
            if (!AtEnd() && Peek() != ',' && Peek() != ')') return Fail("expected ',' or ')' after a quoted argument");
            return true;
        }
        const std::size_t start = pos_;
        while (!AtEnd() && Peek() != ',' && Peek() != ')') {
            const char c = Peek();
            if (c == '(' || c == ';' || c == '"' || c == '@') {
                return Fail(std::string("unexpected '") + c + "' in an argument of " + name);
            }
            ++pos_;
        }
        // Only the ends are trimmed: "Ep01 Branch A " keeps its inner spaces and loses the last
        // one.
        std::size_t end = pos_;
        while (end > start && IsSpace(text_[end - 1])) --end;
        argument = std::string(text_.substr(start, end - start));
        return true;
    }

    bool ReadSeconds(SequenceCommand& command) {
        // The digits are scanned by hand because from_chars alone would also take a minus sign, an
        // exponent or "inf". "1.5" passes, ".5" and "1." fail, and "1e3" stops after the 1, so
        // Parse then misses its ';'.
        const std::size_t start = pos_;
        while (!AtEnd() && IsDigit(Peek())) ++pos_;
        if (pos_ == start) return Fail("expected seconds after '@' in " + command.name);
        if (!AtEnd() && Peek() == '.') {
            ++pos_;
            const std::size_t fraction = pos_;
            while (!AtEnd() && IsDigit(Peek())) ++pos_;
            if (pos_ == fraction) return Fail("expected digits after '.' in the time of " + command.name);
        }
        double seconds = 0;
        const char* first = text_.data() + start;
        const auto result = std::from_chars(first, text_.data() + pos_, seconds);
        if (result.ec != std::errc() || !std::isfinite(seconds)) {
            // Back to the first digit, so the column points at the number.
            pos_ = start;
            return Fail("the time of " + command.name + " is out of range");
        }
        command.time = seconds;
        return true;
    }

    // Records pos_ as the place of the error, so a caller that wants another column moves pos_
    // first. The constant false lets callers fail in one return statement.
    bool Fail(std::string message) {
        failure_ = {std::move(message), pos_};
        return false;
    }
    void SkipSpace() {
        while (!AtEnd() && IsSpace(Peek())) ++pos_;
    }
    bool AtEnd() const { return pos_ >= text_.size(); }
    // Must not be called at the end: indexing a string_view out of range is undefined.
    char Peek() const { return text_[pos_]; }

    std::string_view text_;
    std::size_t pos_ = 0;
    Failure failure_;
};

}  // namespace

bool SequenceParser::Parse(std::string_view text, std::vector<SequenceCommand>& commands, std::string& error) {
    commands.clear();
    error.clear();
    Reader reader(text);
    if (reader.Parse(commands)) return true;
    commands.clear();
    // The offset counts bytes from the start of the whole text: offset 0 is column 1, and a line
    // break does not restart the count.
    error = reader.failure().message + " at column " + std::to_string(reader.failure().offset + 1);
    return false;
}

}  // namespace engine
