/*
 * Checks date arithmetic and the conversion between local time and UTC. A DateTime is a tick count
 * plus a kind; the clocks convert between kinds, one with an offset the test sets and one with the
 * zone rules of the system. The TZ variable and the installed clock are shared by the whole
 * process, so tests that change them must put them back.
 */
#include "engine/core/DateTime.h"
#include "engine/core/WallClock.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::FakeWallClock;
using engine::SystemWallClock;
using engine::TimeSpan;
using engine::WallClock;
using namespace std::chrono_literals;

constexpr auto kLocal = DateTimeKind::Local;
constexpr auto kUtc = DateTimeKind::Utc;

// The kind takes part in equality, so expected values are built with the kind the result must
// have.
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return DateTime::FromCivil(y, mo, d, h, mi, s, kUtc); }
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime::FromCivil(y, mo, d, h, mi, s, kLocal);
}

// ---- DateTime --------------------------------------------------------------------------------------

TEST(DateTime, CivilDatesMapToKnownTickCounts) {
    // A second is 10,000,000 ticks and a day 864,000,000,000. 1970-01-01 is day 719,162, which
    // gives 621,355,968,000,000,000. The last row begins the final second of the range, so it lies
    // 9,999,999 ticks before the maximum.
    struct Case {
        int y, mo, d, h, mi, s;
        std::int64_t ticks;
    };
    // Tick counts worked out independently (days since 0001-01-01 of the proleptic Gregorian calendar).
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0, 621'355'968'000'000'000},
        {2024, 2, 29, 0, 0, 0, 638'447'616'000'000'000},
        {2026, 12, 27, 0, 0, 0, 639'339'264'000'000'000},
        {2026, 12, 26, 23, 0, 0, 639'339'228'000'000'000},
        {9999, 12, 31, 23, 59, 59, DateTime::kMaxTicks - 9'999'999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        const DateTime value = DateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(value.Ticks(), c.ticks);
        // Without a kind argument the value is Unspecified.
        EXPECT_EQ(value.Kind(), DateTimeKind::Unspecified);
        EXPECT_EQ(value.Year(), c.y);
        EXPECT_EQ(value.Month(), c.mo);
        EXPECT_EQ(value.Day(), c.d);
        EXPECT_EQ(value.Hour(), c.h);
        EXPECT_EQ(value.Minute(), c.mi);
        EXPECT_EQ(value.Second(), c.s);
    }
}

TEST(DateTime, RejectsDatesAndTimesThatDoNotExist) {
    struct Case {
        int y, mo, d, h, mi, s;
    };
    // Each row breaks one limit: 2026 is not a leap year, April has 30 days, years run from 1 to
    // 9999, and hour 24, minute 60 and second -1 are refused, not carried over.
    const Case cases[] = {{2026, 2, 29, 0, 0, 0}, {2026, 13, 1, 0, 0, 0}, {2026, 0, 1, 0, 0, 0}, {2026, 4, 31, 0, 0, 0},
                          {0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0}, {2026, 1, 1, 24, 0, 0}, {2026, 1, 1, 0, 60, 0},
                          {2026, 1, 1, 0, 0, -1}};
    for (const Case& c : cases) {
        EXPECT_THROW(DateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s), std::out_of_range)
            << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s;
    }
    // The tick constructor accepts 0 to kMaxTicks inclusive; these are the nearest values outside.
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::kMaxTicks + 1), std::out_of_range);
}

TEST(DateTime, ArithmeticWorksOnTheReadingAndKeepsTheKind) {
    const DateTime evening = Local(2026, 12, 31, 22, 15, 30);
    EXPECT_EQ(evening.Date(), Local(2026, 12, 31));
    EXPECT_EQ(evening.TimeOfDay(), 22h + 15min + 30s);
    EXPECT_EQ(evening.AddHours(2), Local(2027, 1, 1, 0, 15, 30));
    // 2026 has 365 days, so this lands on the same day and time a year earlier.
    EXPECT_EQ(evening.AddDays(-365), Local(2025, 12, 31, 22, 15, 30));
    EXPECT_EQ(evening.AddMinutes(-16), Local(2026, 12, 31, 21, 59, 30));
    EXPECT_EQ(evening.AddSeconds(30), Local(2026, 12, 31, 22, 16, 0));
    EXPECT_EQ(Local(2024, 2, 28).AddDays(1), Local(2024, 2, 29));
    EXPECT_EQ(evening + TimeSpan(1), evening.AddTicks(1));
    EXPECT_EQ(evening - 1h, Local(2026, 12, 31, 21, 15, 30));
    // From 22:15:30 to midnight.
    EXPECT_EQ(Local(2027, 1, 1) - evening, 1h + 44min + 30s);
}

TEST(DateTime, ArithmeticPastEitherEndThrows) {
    const DateTime last(DateTime::kMaxTicks);
    EXPECT_THROW(last.AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime().AddSeconds(-1), std::out_of_range);
    // The whole range holds about 3.65 million days, so this passes the end although its tick
    // count still fits in 64 bits.
    EXPECT_THROW(DateTime().AddDays(4'000'000), std::out_of_range);
    // Turning this many days into ticks would overflow 64 bits, so the limit has to be checked
    // before multiplying.
    EXPECT_THROW(DateTime().AddDays(INT64_MAX), std::out_of_range);
    EXPECT_THROW(last.AddHours(INT64_MIN), std::out_of_range);
    // The smallest TimeSpan has no positive counterpart, so subtraction cannot simply negate it
    // and add.
    EXPECT_THROW(last - TimeSpan::min(), std::out_of_range);
    EXPECT_EQ(last.AddTicks(-DateTime::kMaxTicks), DateTime());
}

TEST(DateTime, ValuesOfDifferentKindsAreNeverEqual) {
    const DateTime local = Local(2026, 5, 1);
    // WithKind changes only the label and keeps the ticks, and that alone makes the values
    // unequal.
    EXPECT_NE(local, local.WithKind(kUtc));
    EXPECT_NE(local, local.WithKind(DateTimeKind::Unspecified));
    EXPECT_EQ(local, Local(2026, 5, 1));
    EXPECT_LT(local, Local(2026, 5, 1).AddTicks(1));
    EXPECT_EQ(local.ToString(), "2026-05-01 00:00:00.0000000 Local");
}

// ---- FakeWallClock -----------------------------------------------------------------------------

TEST(FakeWallClock, ConvertsWithItsOffsetAndFollowsAZoneChange) {
    // 23:30 UTC plus one hour is 00:30 on the next day, so Now and Today must both cross the date
    // line of the calendar.
    FakeWallClock clock(Utc(2026, 12, 26, 23, 30), 1h);
    EXPECT_EQ(clock.Now(), Local(2026, 12, 27, 0, 30));
    EXPECT_EQ(clock.Today(), Local(2026, 12, 27));
    EXPECT_EQ(clock.ToUtc(Local(2026, 12, 27)), Utc(2026, 12, 26, 23));

    clock.SetUtcOffset(-5h);  // the device moves west: the same instant is the previous evening
    EXPECT_EQ(clock.Now(), Local(2026, 12, 26, 18, 30));
    EXPECT_EQ(clock.Today(), Local(2026, 12, 26));
    EXPECT_EQ(clock.ToLocal(Utc(2026, 12, 26, 23)), Local(2026, 12, 26, 18));

    // Sets the instant by its local reading: 09:00 at an offset of -5 h is 14:00 UTC.
    clock.SetLocalNow(Local(2027, 1, 1, 9));
    EXPECT_EQ(clock.UtcNow(), Utc(2027, 1, 1, 14));
    clock.Advance(90min);
    EXPECT_EQ(clock.Now(), Local(2027, 1, 1, 10, 30));
}

TEST(FakeWallClock, ConversionRulesByKind) {
    const FakeWallClock clock(Utc(2026, 1, 1), 2h);
    // At an offset of 2 h, 12:00 without a kind becomes 10:00 when converted to UTC, since it is
    // taken as local, and 14:00 when converted to local, since it is taken as UTC.
    const DateTime unspecified = DateTime::FromCivil(2026, 6, 1, 12);
    // Already of the target kind: unchanged.
    EXPECT_EQ(clock.ToUtc(Utc(2026, 6, 1, 12)), Utc(2026, 6, 1, 12));
    EXPECT_EQ(clock.ToLocal(Local(2026, 6, 1, 12)), Local(2026, 6, 1, 12));
    // Unspecified is read as the other side.
    EXPECT_EQ(clock.ToUtc(unspecified), Utc(2026, 6, 1, 10));
    EXPECT_EQ(clock.ToLocal(unspecified), Local(2026, 6, 1, 14));
    // Results past either end are clamped, not wrapped.
    EXPECT_EQ(clock.ToUtc(Local(1, 1, 1)), DateTime(0, kUtc));
    EXPECT_EQ(clock.ToLocal(DateTime(DateTime::kMaxTicks, kUtc)), DateTime(DateTime::kMaxTicks, kLocal));
}

// ---- SystemWallClock --------------------------------------------------------------------------

// Runs each test in a zone given as a POSIX TZ rule (no zone database needed), restoring TZ afterwards.
class SystemWallClockZone : public ::testing::Test {
protected:
    void SetUp() override {
        // The text is copied because a later setenv may invalidate the pointer from getenv. An
        // empty optional records that TZ was not set at all, which TearDown restores by unsetting
        // it.
        if (const char* tz = getenv("TZ")) saved_ = tz;
    }
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // Makes the C library read the restored zone, so later tests do not run with the rule of
        // this one.
        tzset();
    }
    // Leaves out tzset on purpose of the checks: the clock itself has to notice a changed TZ at
    // its next call.
    static void UseZone(const char* rule) { setenv("TZ", rule, 1); }

    SystemWallClock clock;

private:
    std::optional<std::string> saved_;
};

TEST_F(SystemWallClockZone, CentralEuropeWithSummerTime) {
    // POSIX rules count the offset westwards, so CET-1 is one hour ahead of UTC.
    UseZone("CET-1CEST,M3.5.0,M10.5.0/3");  // summer time 2026-03-29 01:00 UTC .. 2026-10-25 01:00 UTC
    EXPECT_EQ(clock.UtcOffsetAt(Utc(2026, 1, 15)), 1h);
    EXPECT_EQ(clock.UtcOffsetAt(Utc(2026, 7, 15)), 2h);
    EXPECT_EQ(clock.ToLocal(Utc(2026, 12, 26, 23)), Local(2026, 12, 27));
    EXPECT_EQ(clock.ToUtc(Local(2026, 7, 1, 12)), Utc(2026, 7, 1, 10));
    // 02:30 on 25 October happens twice; the later (standard-time) one is taken.
    EXPECT_EQ(clock.ToUtc(Local(2026, 10, 25, 2, 30)), Utc(2026, 10, 25, 1, 30));
    // 02:30 on 29 March never happens; it lands just after the change, at 03:30 summer time.
    EXPECT_EQ(clock.ToUtc(Local(2026, 3, 29, 2, 30)), Utc(2026, 3, 29, 1, 30));
    // 01:30 UTC is half an hour after the change, when the offset is already 2 h.
    EXPECT_EQ(clock.ToLocal(Utc(2026, 3, 29, 1, 30)), Local(2026, 3, 29, 3, 30));
}

TEST_F(SystemWallClockZone, WesternZoneWithNegativeOffsets) {
    UseZone("EST5EDT,M3.2.0,M11.1.0");  // summer time 2026-03-08 07:00 UTC .. 2026-11-01 06:00 UTC
    EXPECT_EQ(clock.UtcOffsetAt(Utc(2026, 1, 15)), -5h);
    EXPECT_EQ(clock.UtcOffsetAt(Utc(2026, 7, 15)), -4h);
    // 01:30 is read at the standard offset of -5 h, giving 06:30 UTC; the earlier one, at -4 h,
    // would give 05:30.
    EXPECT_EQ(clock.ToUtc(Local(2026, 11, 1, 1, 30)), Utc(2026, 11, 1, 6, 30));  // repeated: the later
    // 02:30 is read at -5 h, giving 07:30 UTC, which the next check shows as 03:30 summer time.
    EXPECT_EQ(clock.ToUtc(Local(2026, 3, 8, 2, 30)), Utc(2026, 3, 8, 7, 30));    // skipped: after the change
    EXPECT_EQ(clock.ToLocal(Utc(2026, 3, 8, 7, 30)), Local(2026, 3, 8, 3, 30));
}

TEST_F(SystemWallClockZone, ZoneChangeIsSeenAtTheNextCall) {
    UseZone("UTC0");
    EXPECT_EQ(clock.ToLocal(Utc(2026, 12, 26, 23)), Local(2026, 12, 26, 23));
    UseZone("JST-9");
    EXPECT_EQ(clock.ToLocal(Utc(2026, 12, 26, 23)), Local(2026, 12, 27, 8));
    // Far ends of the range still convert.
    EXPECT_EQ(clock.ToLocal(Utc(1, 1, 1)), Local(1, 1, 1, 9));
    // Nine hours before the first tick is out of range, so the result is clamped to 0.
    EXPECT_EQ(clock.ToUtc(Local(1, 1, 1)), DateTime(0, kUtc));
}

TEST(SystemWallClock, UtcNowIsTheMachineClock) {
    const SystemWallClock clock;
    // Counts from the Unix epoch in the same ticks as DateTime, so the clock's reading can be
    // bracketed between two readings of the system clock.
    const auto toTicks = [](std::chrono::system_clock::time_point t) {
        return DateTime::kUnixEpochTicks +
               std::chrono::duration_cast<TimeSpan>(t.time_since_epoch()).count();
    };
    const std::int64_t before = toTicks(std::chrono::system_clock::now());
    const DateTime now = clock.UtcNow();
    const std::int64_t after = toTicks(std::chrono::system_clock::now());
    EXPECT_EQ(now.Kind(), kUtc);
    EXPECT_GE(now.Ticks(), before);
    EXPECT_LE(now.Ticks(), after);
}

// ---- the current clock ------------------------------------------------------------------------

TEST(WallClockCurrent, IsTheMachineClockUntilAnotherIsInstalled) {
    EXPECT_NE(dynamic_cast<SystemWallClock*>(&WallClock::Current()), nullptr);
    // Install takes ownership and returns a reference to the installed clock, through which the
    // test goes on changing it. That reference is used only up to the Reset below.
    FakeWallClock& fake = WallClock::Install(std::make_unique<FakeWallClock>(Utc(2026, 3, 1), 3h));
    EXPECT_EQ(&WallClock::Current(), &fake);
    // DateTime's own conversions go through the current clock: 03:00 local less 3 h is midnight
    // UTC.
    EXPECT_EQ(Local(2026, 3, 1, 3).ToUtc(), Utc(2026, 3, 1));
    fake.SetUtcOffset(0s);
    EXPECT_EQ(Utc(2026, 3, 1).ToLocal(), Local(2026, 3, 1));
    // Puts the machine clock back, so that tests running afterwards do not convert with the fake
    // offset.
    WallClock::Reset();
    EXPECT_NE(dynamic_cast<SystemWallClock*>(&WallClock::Current()), nullptr);
}

}  // namespace
