/*
 * Routes finished log lines through one spdlog logger to the live captures and, when set up, to a
 * file and stderr. Changing the sinks builds a new logger under g_configMutex instead of editing
 * the current one; a writer takes a shared copy of the logger under that lock and logs after
 * releasing it. The capture sink is carried over each time, so captures keep receiving lines
 * whatever else changes.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

// Folds spdlog's finer scale into three: critical counts as Error, trace and debug as Info.
LogLevel FromSpd(spdlog::level::level_enum level) {
    if (level >= spdlog::level::err) return LogLevel::Error;
    if (level == spdlog::level::warn) return LogLevel::Warning;
    return LogLevel::Info;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Error: return spdlog::level::err;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Info: break;
    }
    return spdlog::level::info;
}

// Fans lines out to the live captures.
class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    void Add(LogCapture* c) {
        std::lock_guard lock(mutex_);
        captures_.push_back(c);
    }
    void Remove(LogCapture* c) {
        std::lock_guard lock(mutex_);
        captures_.erase(std::remove(captures_.begin(), captures_.end(), c), captures_.end());
    }

protected:
    // Runs with mutex_ already held by base_sink. The payload is the bare text, without the time
    // or level that a pattern adds.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        std::string_view text(msg.payload.data(), msg.payload.size());
        for (LogCapture* c : captures_) c->Append(FromSpd(msg.level), text);
    }
    void flush_() override {}

private:
    std::vector<LogCapture*> captures_;  // guarded by base_sink::mutex_ (held in sink_it_) and by Add/Remove
};

struct Logger {
    std::shared_ptr<CaptureSink> captures = std::make_shared<CaptureSink>();
    std::shared_ptr<spdlog::sinks::sink> file;
    std::shared_ptr<spdlog::sinks::sink> err;
    std::shared_ptr<spdlog::logger> logger;

    Logger() { Rebuild(); }

    // After construction the caller must hold g_configMutex. A thread still writing through the
    // previous logger keeps it and its sinks alive until its line is done.
    void Rebuild() {
        std::vector<spdlog::sink_ptr> sinks{captures};
        if (file) sinks.push_back(file);
        if (err) sinks.push_back(err);
        logger = std::make_shared<spdlog::logger>("orvo", sinks.begin(), sinks.end());
        // The logger lets everything through; a minimum level is left to the single sink.
        logger->set_level(spdlog::level::trace);
        // A warning or an error reaches the file whole before the call returns, and with it every line
        // before it.
        logger->flush_on(spdlog::level::warn);
        // A line the file cannot take (a full disk, a failed rotation) is dropped: writing it to the
        // terminal would tear the game's screen, and the captures have it anyway.
        logger->set_error_handler([](const std::string&) {});
    }
};

std::mutex g_configMutex;

Logger& Instance() {
    static Logger logger;
    return logger;
}

std::shared_ptr<spdlog::logger> Current() {
    std::lock_guard lock(g_configMutex);
    return Instance().logger;
}

void Write(LogLevel level, std::string_view text) {
    // The text is passed as an argument, not as the format, so braces in it stay as they are.
    Current()->log(ToSpd(level), "{}", text);
}

}  // namespace

namespace Log {
void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

void ToFile(const std::string& path, std::size_t maxBytes, std::size_t files) {
    std::lock_guard lock(g_configMutex);
    std::shared_ptr<spdlog::sinks::rotating_file_sink_mt> sink;
    // The sink is built before Instance() is touched, so a failure leaves the current sinks in
    // place. A count of 3 gives 2 rotated files, 0 or 1 gives none.
    try {
        // The count spdlog takes is of the rotated files, beside the current one.
        sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, maxBytes, files > 1 ? files - 1 : 0);
    } catch (const spdlog::spdlog_ex& e) {
        throw LogFileError("the log file '" + path + "' cannot be opened: " + e.what());
    }
    sink->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    Instance().file = sink;
    Instance().Rebuild();
}

void ToStderr(LogLevel minimum) {
    std::lock_guard lock(g_configMutex);
    auto sink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    sink->set_level(ToSpd(minimum));
    sink->set_pattern("[%l] %v");
    Instance().err = sink;
    Instance().Rebuild();
}

void ResetSinks() {
    std::lock_guard lock(g_configMutex);
    Instance().file.reset();
    Instance().err.reset();
    Instance().Rebuild();
}
}  // namespace Log

LogCapture::LogCapture() {
    std::lock_guard lock(g_configMutex);
    Instance().captures->Add(this);
}

// Remove waits for the sink's mutex, so once it returns no thread can be inside the logger's
// Append call and the members can go.
LogCapture::~LogCapture() {
    std::lock_guard lock(g_configMutex);
    Instance().captures->Remove(this);
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::size_t LogCapture::Count(std::string_view part) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(part) != std::string::npos;
    }));
}

// Matches the level exactly: counting Warning leaves out Error lines.
std::size_t LogCapture::Count(LogLevel level, std::string_view part) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(part) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

void LogCapture::Append(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    // The view points into the logger's message, so the text is copied.
    lines_.push_back({level, std::string(text)});
}

}  // namespace engine
