#pragma once
// A calendar date-time: a count of 100-nanosecond ticks since 0001-01-01 00:00:00 (proleptic Gregorian)
// and a kind telling whether that reading is UTC, local time, or unspecified.
//
// The tick count is the stored form of the game's timestamps, so its range and epoch are fixed: from
// 0001-01-01 00:00:00 to 9999-12-31 23:59:59.9999999. A DateTime is a reading, not an instant: two
// local readings taken on either side of a daylight-saving change or a time-zone change do not differ
// by the time that passed between them. To measure elapsed time, convert both sides with ToUtc first.
#include <chrono>
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <ratio>
#include <string>

namespace engine {

class WallClock;

// A length of time in ticks; std::chrono durations (hours, minutes, seconds) convert to it.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

enum class DateTimeKind : int { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
    // 9999-12-31 23:59:59.9999999.
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
    // 1970-01-01 00:00:00.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    // ---- construction -------------------------------------------------------------------------
    // 0001-01-01 00:00:00, unspecified.
    constexpr DateTime() = default;
    // Throws std::out_of_range when `ticks` is outside [0, kMaxTicks].
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // A calendar date and time of day; throws std::out_of_range for a date or time that does not exist
    // (month 13, February 30, hour 24, year 0 or 10000).
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              DateTimeKind kind = DateTimeKind::Unspecified);
    // The same ticks as another kind (no conversion).
    DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

    // ---- reading ------------------------------------------------------------------------------
    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // Midnight at the start of the same day, same kind.
    DateTime Date() const;
    // The time elapsed since Date().
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % kTicksPerDay); }

    // ---- arithmetic on the reading (kind kept) ---------------------------------------------------
    // Each throws std::out_of_range when the result leaves the calendar's range.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddDays(std::int64_t days) const;
    DateTime AddHours(std::int64_t hours) const;
    DateTime AddMinutes(std::int64_t minutes) const;
    DateTime AddSeconds(std::int64_t seconds) const;
    DateTime operator+(TimeSpan span) const { return AddTicks(span.count()); }
    DateTime operator-(TimeSpan span) const;
    // The difference of the two readings; kinds are not looked at.
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }

    // ---- comparison ---------------------------------------------------------------------------
    // By ticks, then by kind: a UTC and a local value with equal ticks are different moments, so they
    // are not equal.
    auto operator<=>(const DateTime&) const = default;

    // ---- time zones ---------------------------------------------------------------------------
    // Converted through `clock`'s time zone. A value already of the target kind is returned as it is;
    // an unspecified value is read as the other kind (local for ToUtc, UTC for ToLocal). A result past
    // either end of the range is clamped to that end.
    DateTime ToUtc(const WallClock& clock) const;
    DateTime ToLocal(const WallClock& clock) const;
    // The same through WallClock::Current().
    DateTime ToUtc() const;
    DateTime ToLocal() const;

    // "2026-12-27 00:00:00.0000000 Local", for logs and test messages.
    std::string ToString() const;

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

std::ostream& operator<<(std::ostream& out, const DateTime& value);

}  // namespace engine
