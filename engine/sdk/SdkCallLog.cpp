/*
 * Keeps a bounded in-memory queue of calls and mirrors each one to an optional append-only file as
 * a JSON line. Record feeds both, while Note reaches the file alone and changes neither the queue
 * nor the total. The queries read just the queue, so they miss calls the limit has pushed out.
 */
#include "engine/sdk/SdkCallLog.h"

#include "engine/core/Log.h"
#include "engine/sdk/ProductAnalytics.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace engine {

std::string SdkCall::Text(std::string_view field) const {
    auto it = fields.find(field);
    return it != fields.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void SdkCallLog::Record(std::string call, json::Json fields) {
    // The line is built first because the queue entry below moves from both arguments. A field
    // named "time", "sdk" or "call" would overwrite the line's own member.
    if (sink_.is_open()) {
        json::Json line = {{"time", ProductAnalytics::FormatTime(std::chrono::system_clock::now())},
                           {"sdk", sdk_},
                           {"call", call}};
        for (const auto& [key, value] : fields.items()) line[key] = value;
        // The replace handler substitutes invalid UTF-8, which dump would otherwise throw on.
        sink_ << line.dump(-1, ' ', false, json::Json::error_handler_t::replace) << '\n';
        sink_.flush();
    }
    // Dropping before adding holds the size at the limit: with a limit of 2, calls a, b, c leave
    // b, c and a total of 3.
    if (calls_.size() >= limit_) calls_.pop_front();
    calls_.push_back(SdkCall{std::move(call), std::move(fields)});
    ++total_;
}

void SdkCallLog::Note(std::string_view event, const json::Json& fields) {
    if (!sink_.is_open()) return;
    json::Json line = {{"time", ProductAnalytics::FormatTime(std::chrono::system_clock::now())},
                       {"sdk", sdk_},
                       {"event", event}};
    for (const auto& [key, value] : fields.items()) line[key] = value;
    sink_ << line.dump(-1, ' ', false, json::Json::error_handler_t::replace) << '\n';
    sink_.flush();
}

void SdkCallLog::SetLimit(std::size_t limit) {
    limit_ = std::max<std::size_t>(1, limit);
    while (calls_.size() > limit_) calls_.pop_front();
}

std::vector<std::string> SdkCallLog::CallNames() const {
    std::vector<std::string> names;
    names.reserve(calls_.size());
    for (const SdkCall& c : calls_) names.push_back(c.call);
    return names;
}

std::size_t SdkCallLog::Count(std::string_view call) const {
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [call](const SdkCall& c) { return c.call == call; }));
}

bool SdkCallLog::SetSinkFile(const std::filesystem::path& file) {
    CloseSink();
    std::error_code ec;
    // A folder error is not checked here, since the open below then fails and reports it. A bare
    // file name has no folder to create.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    sink_.open(file, std::ios::out | std::ios::app | std::ios::binary);
    if (!sink_) {
        Log::Error(sdk_ + ": cannot open " + file.string() + " for appending; calls are kept in memory only");
        // Clears the fail state so that the next open starts fresh.
        sink_.clear();
        return false;
    }
    return true;
}

void SdkCallLog::CloseSink() {
    if (sink_.is_open()) sink_.close();
    sink_.clear();
}

}  // namespace engine
