/*
 * Converts between a single tick count and calendar fields, and does range-checked arithmetic on
 * that count. Dates go through std::chrono's day count, shifted between its 1970 epoch and year 1,
 * while time of day is plain division and remainder. The Add methods scale their unit to ticks and
 * meet in AddTicks, whose result passes the constructor's range check. Zone conversion is left to
 * WallClock.
 */
#include "engine/core/DateTime.h"

#include "engine/core/WallClock.h"

#include <fmt/format.h>

#include <limits>
#include <ostream>
#include <stdexcept>

namespace engine {
namespace {

namespace chr = std::chrono;

// Days from 0001-01-01 to 1970-01-01, the epoch of std::chrono::sys_days.
constexpr std::int64_t kDaysToUnixEpoch = DateTime::kUnixEpochTicks / DateTime::kTicksPerDay;

bool InRange(std::int64_t ticks) { return ticks >= 0 && ticks <= DateTime::kMaxTicks; }

[[noreturn]] void ThrowOutOfRange() { throw std::out_of_range("date-time outside 0001-01-01 .. 9999-12-31"); }

// Tick 0 becomes day -719162 relative to 1970, which chrono reads as 0001-01-01. Division
// truncates toward zero, which is a floor here because valid ticks are not negative.
chr::year_month_day CivilDate(std::int64_t ticks) {
    return chr::year_month_day{chr::sys_days{chr::days{ticks / DateTime::kTicksPerDay - kDaysToUnixEpoch}}};
}

// `count` units of `unit` ticks; false when the product is too large to be a step between two valid
// dates (and might overflow).
bool ScaledTicks(std::int64_t count, std::int64_t unit, std::int64_t& out) {
    // For days the limit is 3652058 + 1 = 3652059. That count gives kMaxTicks + 1 ticks, which
    // still fits 64 bits and is left for AddTicks to refuse.
    const std::int64_t limit = DateTime::kMaxTicks / unit + 1;
    if (count > limit || count < -limit) return false;
    out = count * unit;
    return true;
}

const char* KindName(DateTimeKind kind) {
    switch (kind) {
        case DateTimeKind::Utc: return "Utc";
        case DateTimeKind::Local: return "Local";
        case DateTimeKind::Unspecified: break;
    }
    return "Unspecified";
}

}  // namespace

// The field readers rely on this check: they divide the ticks without testing them again.
DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (!InRange(ticks)) ThrowOutOfRange();
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
    const chr::year_month_day date{chr::year{year}, chr::month{static_cast<unsigned>(month)},
                                   chr::day{static_cast<unsigned>(day)}};
    const bool validTime = hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
    // The year needs its own test because ok() also accepts years such as 0 and 10000.
    if (year < 1 || year > 9999 || month < 1 || day < 1 || !date.ok() || !validTime) {
        throw std::out_of_range(fmt::format("no such date-time: {:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month,
                                            day, hour, minute, second));
    }
    // 1970-01-02 is chrono day 1, so it becomes 719163 days since year 1. The tick constants are
    // 64-bit, which keeps the int fields below from overflowing when multiplied.
    const std::int64_t days = chr::sys_days{date}.time_since_epoch().count() + kDaysToUnixEpoch;
    return DateTime(days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute + second * kTicksPerSecond,
                    kind);
}

int DateTime::Year() const { return static_cast<int>(CivilDate(ticks_).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilDate(ticks_).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilDate(ticks_).day())); }
// Tick 0 is a midnight, so the remainder is the hour of the day: 13:00 on the second day is 37
// whole hours, and 37 % 24 is 13.
int DateTime::Hour() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_); }

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Both sides are within [-kMaxTicks-1, kMaxTicks] before the check, so the sum cannot overflow
    // unless `ticks` itself is extreme; test that first.
    if (ticks > kMaxTicks || ticks < -kMaxTicks) ThrowOutOfRange();
    // Both terms are at most kMaxTicks in size, so the sum stays under 6.4e18 and fits; the
    // constructor then rejects a result before year 1 or after 9999.
    return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddDays(std::int64_t days) const {
    std::int64_t ticks = 0;
    if (!ScaledTicks(days, kTicksPerDay, ticks)) ThrowOutOfRange();
    return AddTicks(ticks);
}

DateTime DateTime::AddHours(std::int64_t hours) const {
    std::int64_t ticks = 0;
    if (!ScaledTicks(hours, kTicksPerHour, ticks)) ThrowOutOfRange();
    return AddTicks(ticks);
}

DateTime DateTime::AddMinutes(std::int64_t minutes) const {
    std::int64_t ticks = 0;
    if (!ScaledTicks(minutes, kTicksPerMinute, ticks)) ThrowOutOfRange();
    return AddTicks(ticks);
}

DateTime DateTime::AddSeconds(std::int64_t seconds) const {
    std::int64_t ticks = 0;
    if (!ScaledTicks(seconds, kTicksPerSecond, ticks)) ThrowOutOfRange();
    return AddTicks(ticks);
}

DateTime DateTime::operator-(TimeSpan span) const {
    // The smallest 64-bit value has no positive counterpart, so negating it would overflow.
    if (span.count() == std::numeric_limits<std::int64_t>::min()) ThrowOutOfRange();
    return AddTicks(-span.count());
}

DateTime DateTime::ToUtc(const WallClock& clock) const { return clock.ToUtc(*this); }
DateTime DateTime::ToLocal(const WallClock& clock) const { return clock.ToLocal(*this); }
DateTime DateTime::ToUtc() const { return ToUtc(WallClock::Current()); }
DateTime DateTime::ToLocal() const { return ToLocal(WallClock::Current()); }

std::string DateTime::ToString() const {
    // The remainder is below 10,000,000, so seven padded digits hold it exactly: 1500 ticks print
    // as .0001500.
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:07} {}", Year(), Month(), Day(), Hour(), Minute(),
                       Second(), ticks_ % kTicksPerSecond, KindName(kind_));
}

std::ostream& operator<<(std::ostream& out, const DateTime& value) { return out << value.ToString(); }

}  // namespace engine
