#pragma once
// Day timers: one date-time per TimeDataType, kept in the preference store and cached for the process.
//
// Two kinds of callers use them. The daily caps (shop videos, cash-to-star exchanges, spins) keep the
// local day of their last refill and call IsNewDay before reading their counter. The cat's meters stamp
// the moment they were last raised (AddTime(key, now)) and decay with the time since then.
//
// Stored value, under the member's name (e.g. "AdToGemDays"): the decimal text of one signed 64-bit
// number. Bits 62-63 are the kind (00 unspecified, 01 UTC, 10 local), bits 0-61 a tick count. Local
// values are stored as the ticks of their UTC instant, so with bit 63 set their text is negative, and
// reading them back gives the local reading in the device's current zone: a time-zone change moves the
// local date read back. "0", or no value, means not set.
//
// Elapsed time: readings of a local clock jump at daylight-saving and zone changes, so subtract
// instants, not readings. For a meter stamped with AddTime(key, now):
//     auto& clock = engine::WallClock::Current();
//     engine::DateTime stamp = TimeManagerTool::GetDateTime(key, clock.Now());
//     engine::TimeSpan elapsed = clock.UtcNow() - stamp.ToUtc(clock);
//
// Main thread only. Times come from engine::WallClock::Current().
#include "engine/core/DateTime.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace orvo {

// The timers. A member's name is its preference key; the numeric value is never stored. Nil names no
// timer.
enum class TimeDataType : int {
    Nil,
    AdToGemDays,
    LuckSpinAdDays,
    Feed,
    Mood,
    AdToStarDays,
    CashToStarDays,
};

// The member's name ("AdToGemDays"); an out-of-range value gives its decimal text.
std::string_view TimeDataTypeName(TimeDataType type);

class TimeManagerTool {
public:
    // ---- writing ------------------------------------------------------------------------------
    // Stores and caches the start of today (local midnight) plus `days` days.
    static void AddStartDays(TimeDataType key, int days);
    // Stores `time`, then makes it the cached value of `key`.
    static void AddTime(TimeDataType key, engine::DateTime time);
    // AddTime(key, local now + n units).
    static void AddTimeDays(TimeDataType key, int days);
    static void AddTimeHours(TimeDataType key, int hours);
    static void AddTimeMinute(TimeDataType key, int minute);
    static void AddTimeSeconds(TimeDataType key, int seconds);
    // Stores `time` only; the cache keeps what it held.
    static void WriteTimestamp(TimeDataType key, engine::DateTime time);

    // ---- reading ------------------------------------------------------------------------------
    // The stored value, decoded. When the key is not set it stores `defaultTime` and returns it. A
    // stored text that is not a timestamp (not a decimal 64-bit number, or ticks outside the calendar)
    // is reported and treated as not set.
    static engine::DateTime ReadTimestamp(TimeDataType key, engine::DateTime defaultTime);
    // The cached value; on the first read of `key` in the process, ReadTimestamp's result, then cached.
    static engine::DateTime GetDateTime(TimeDataType key, engine::DateTime defaultTime);

    // ---- helpers for callers -------------------------------------------------------------------
    // The countdown to the time stored under `key`. While it lies ahead, `text` is the time left within
    // the day as "H:MM:SS" (whole days are dropped: 1 day 2 h 5 min reads "2:05:00") and the result is
    // false; once it has passed, `text` is "END" and the result true. A key never set stores now, so it
    // reads "END" at once.
    static bool GetTimeDown(TimeDataType key, std::string& text);
    // The daily check of a capped counter: true when the local day differs from the day stored under
    // `key` (earlier, or later after the clock was set back); today is then stored and the caller must
    // refill its counter. The first check ever stores today and returns false, so a fresh install
    // keeps the counter's saved value on its first day.
    static bool IsNewDay(TimeDataType key);

    // Empties the cache, as in a fresh process (tests).
    static void Reset();

private:
    static inline std::map<TimeDataType, engine::DateTime> timePools;
};

}  // namespace orvo
