/*
 * Turns date-times into signed 64-bit numbers, kept as decimal text in the preference store, and
 * back again, with a per-process cache in front. Writing through AddTime reaches the store first
 * and the cache second; GetDateTime asks the cache and only on a miss parses and decodes the
 * stored text. A missing or damaged value is replaced in the store by the caller's default, so a
 * first read can also write. The countdown and the day check both rest on that cached read.
 */
#include "game/core/TimeManagerTool.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/storage/PrefStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace orvo {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::WallClock;

constexpr std::uint64_t kLocalFlag = 0x8000'0000'0000'0000;
constexpr std::uint64_t kUtcFlag = 0x4000'0000'0000'0000;
constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFF;
// One past the largest tick count bits 0-61 can hold; a local value whose UTC instant falls before
// 0001-01-01 wraps around below it.
constexpr std::int64_t kTicksCeiling = 0x4000'0000'0000'0000;

std::int64_t Encode(DateTime time, const WallClock& clock) {
    switch (time.Kind()) {
        case DateTimeKind::Utc: return static_cast<std::int64_t>(static_cast<std::uint64_t>(time.Ticks()) | kUtcFlag);
        case DateTimeKind::Unspecified: return time.Ticks();
        case DateTimeKind::Local: break;
    }
    // A local 10:00 at an offset of +2 h is stored as the ticks of 08:00 with bit 63 set.
    const std::int64_t offset = engine::TimeSpan(clock.UtcOffsetOfLocal(time)).count();
    std::int64_t utcTicks = time.Ticks() - offset;
    // Local midnight of 0001-01-01 at +2 h gives minus two hours of ticks; adding 2^62 makes the
    // count positive again and leaves bits 62 and 63 clear for the kind.
    if (utcTicks < 0) utcTicks += kTicksCeiling;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(utcTicks) | kLocalFlag);
}

// The stored number as a date-time; nullopt when its ticks lie outside the calendar. Kind bits 11 are
// read as local: they only ever meant a local reading in a repeated daylight-saving hour.
std::optional<DateTime> Decode(std::int64_t data, const WallClock& clock) {
    const auto bits = static_cast<std::uint64_t>(data);
    if ((bits & kLocalFlag) == 0) {
        const auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
        if (ticks > DateTime::kMaxTicks) return std::nullopt;
        return DateTime(ticks, (bits & kUtcFlag) != 0 ? DateTimeKind::Utc : DateTimeKind::Unspecified);
    }
    auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
    if (ticks > kTicksCeiling - DateTime::kTicksPerDay) ticks -= kTicksCeiling;  // wrapped, see Encode
    // The offset lookup needs an instant inside the calendar, so an unwrapped negative count is
    // looked up at tick 0; the count itself is not clamped.
    const DateTime instant(std::clamp<std::int64_t>(ticks, 0, DateTime::kMaxTicks), DateTimeKind::Utc);
    ticks += engine::TimeSpan(clock.UtcOffsetAt(instant)).count();
    // The zone may have changed since writing: minus two hours read at +1 h is still minus one
    // hour, which becomes 23:00 of the first day.
    if (ticks < 0) ticks += DateTime::kTicksPerDay;
    if (ticks < 0 || ticks > DateTime::kMaxTicks) return std::nullopt;
    return DateTime(ticks, DateTimeKind::Local);
}

// The whole text must be one number: an empty text, "12x", a leading blank or a value beyond 64
// bits gives nullopt. A minus sign is accepted, which stored local times need.
std::optional<std::int64_t> ParseDecimal(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

void ReportDamaged(std::string_view key, std::string_view text) {
    constexpr std::size_t kShown = 40;
    const std::string_view shown = text.substr(0, kShown);
    engine::Log::Error(fmt::format("TimeManagerTool: the stored time of {} is not a timestamp (\"{}\"{}); "
                                   "treated as not set",
                                   key, shown, text.size() > kShown ? "..." : ""));
}

}  // namespace

std::string_view TimeDataTypeName(TimeDataType type) {
    // Indexed by the enum's value, so the order must match TimeDataType. The texts are the
    // preference keys: changing one cuts the timer off from its saved value.
    static constexpr std::array<std::string_view, 7> kNames{
        "Nil", "AdToGemDays", "LuckSpinAdDays", "Feed", "Mood", "AdToStarDays", "CashToStarDays"};
    const auto i = static_cast<int>(type);
    if (i >= 0 && i < static_cast<int>(kNames.size())) return kNames[static_cast<std::size_t>(i)];
    // The returned view points into this buffer, so it holds only until the next out-of-range call
    // on the same thread.
    static thread_local std::string other;
    other = std::to_string(i);
    return other;
}

void TimeManagerTool::AddStartDays(TimeDataType key, int days) {
    AddTime(key, WallClock::Current().Today().AddDays(days));
}

void TimeManagerTool::AddTime(TimeDataType key, DateTime time) {
    WriteTimestamp(key, time);
    timePools.insert_or_assign(key, time);
}

void TimeManagerTool::AddTimeDays(TimeDataType key, int days) { AddTime(key, WallClock::Current().Now().AddDays(days)); }

void TimeManagerTool::AddTimeHours(TimeDataType key, int hours) {
    AddTime(key, WallClock::Current().Now().AddHours(hours));
}

void TimeManagerTool::AddTimeMinute(TimeDataType key, int minute) {
    AddTime(key, WallClock::Current().Now().AddMinutes(minute));
}

void TimeManagerTool::AddTimeSeconds(TimeDataType key, int seconds) {
    AddTime(key, WallClock::Current().Now().AddSeconds(seconds));
}

void TimeManagerTool::WriteTimestamp(TimeDataType key, DateTime time) {
    const std::int64_t data = Encode(time, WallClock::Current());
    engine::Prefs::Store().SetString(TimeDataTypeName(key), std::to_string(data));
}

DateTime TimeManagerTool::ReadTimestamp(TimeDataType key, DateTime defaultTime) {
    const std::string_view name = TimeDataTypeName(key);
    // The fallback "0" sends a missing value and a stored zero down the same path: the default,
    // with no error logged.
    const std::string text = engine::Prefs::Store().GetString(name, "0");
    const std::optional<std::int64_t> data = ParseDecimal(text);
    if (!data) {
        ReportDamaged(name, text);
    } else if (*data != 0) {
        if (std::optional<DateTime> time = Decode(*data, WallClock::Current())) return *time;
        ReportDamaged(name, text);
    }
    // Damaged text is overwritten too, so a later read meets the default instead of reporting the
    // same damage again.
    WriteTimestamp(key, defaultTime);
    return defaultTime;
}

DateTime TimeManagerTool::GetDateTime(TimeDataType key, DateTime defaultTime) {
    // Once a key is cached, `defaultTime` has no effect and later changes to the stored text go
    // unseen until Reset().
    if (auto it = timePools.find(key); it != timePools.end()) return it->second;
    const DateTime time = ReadTimestamp(key, defaultTime);
    timePools.emplace(key, time);
    return time;
}

bool TimeManagerTool::GetTimeDown(TimeDataType key, std::string& text) {
    const WallClock& clock = WallClock::Current();
    const DateTime utcNow = clock.UtcNow();
    // The default comes from the same clock reading as utcNow; a second, later reading could put
    // an unset key slightly ahead and start a countdown.
    const DateTime target = GetDateTime(key, clock.ToLocal(utcNow));
    // Instants, not readings: across a daylight-saving change the readings are an hour off.
    const std::int64_t left = (target.ToUtc(clock) - utcNow).count();
    if (left > 0) {
        // With 90,061 seconds left, 25 h % 24 = 1, 1501 min % 60 = 1 and 90,061 s % 60 = 1 give
        // "1:01:01". Less than a second left reads "0:00:00" while the result is still false.
        text = fmt::format("{}:{:02}:{:02}", left / DateTime::kTicksPerHour % 24, left / DateTime::kTicksPerMinute % 60,
                           left / DateTime::kTicksPerSecond % 60);
        return false;
    }
    text = "END";
    return true;
}

bool TimeManagerTool::IsNewDay(TimeDataType key) {
    const DateTime today = WallClock::Current().Today();
    if (GetDateTime(key, today) == today) return false;
    // Storing today makes the next call return false, so a change of day is announced once and the
    // caller must act on it at once.
    AddStartDays(key, 0);
    return true;
}

// The store is untouched: the next read decodes the saved text afresh, using the zone in force
// then.
void TimeManagerTool::Reset() { timePools.clear(); }

}  // namespace orvo
