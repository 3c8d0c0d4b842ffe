#pragma once
// Logging for the engine and the game, on spdlog.
//
// The game's log texts are fixed (many of them Chinese) and tests assert them, so callers pass finished
// texts and the log keeps them verbatim. Where lines go is chosen once by the front-end: a file in the
// data directory while the terminal shows the game, stderr for tools. Tests read lines through LogCapture.
//
// The file rotates: at kFileMaxBytes it becomes "<name>.1.<ext>" (the older ones move up, the oldest of
// kFileCount goes), so a long-played game keeps a few megabytes of log. Warnings and errors are flushed
// as they are written, so a kill never cuts one of them off.
#include <cstddef>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The log file cannot be opened (its folder is read-only, a folder stands in its place...).
class LogFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Log {
constexpr std::size_t kFileMaxBytes = 4 * 1024 * 1024;
constexpr std::size_t kFileCount = 3;  // the current file and two rotated ones

void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);

// Sends every line to this file (appended) from now on; replaces an earlier file sink. Throws
// LogFileError naming the file when it cannot be opened; the earlier sinks then stay as they were.
void ToFile(const std::string& path, std::size_t maxBytes = kFileMaxBytes, std::size_t files = kFileCount);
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
