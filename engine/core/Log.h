#pragma once
// Logging for the engine and the game, on spdlog.
//
// The game's log texts are fixed (many of them Chinese) and tests assert them, so callers pass finished
// texts and the log keeps them verbatim. Where lines go is chosen once by the front-end: a file in the
// data directory while the terminal shows the game, stderr for tools. Tests read lines through LogCapture.
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);

// Sends every line to this file (appended) from now on; replaces an earlier file sink.
void ToFile(const std::string& path);
// Sends lines at or above `minimum` to stderr (off by default).
void ToStderr(LogLevel minimum);
// Back to the initial state: no file, no stderr, captures untouched.
void ResetSinks();
}  // namespace Log

// Collects every line logged while it lives (on any thread). Captures nest; each sees all lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // Lines whose text contains `part` (at `level`, or at any level).
    std::size_t Count(std::string_view part) const;
    std::size_t Count(LogLevel level, std::string_view part) const;
    bool Contains(std::string_view part) const { return Count(part) > 0; }
    bool Contains(LogLevel level, std::string_view part) const { return Count(level, part) > 0; }
    void Clear();

    // Called by the logger.
    void Append(LogLevel level, std::string_view text);

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace engine
