/*
 * Checks timers that are stored as the decimal text of a 64-bit timestamp, with an in-memory cache
 * in front of the preference store. Writers set a moment relative to now or today, IsNewDay
 * compares the stored day with the current one, and GetTimeDown turns the time left into text. The
 * store, the cache and the wall clock are process-wide, so the fixture replaces or clears them
 * around each test. Local values are converted through the installed clock, so its offset must be
 * set before a value is written or read.
 */
#include "game/core/TimeManagerTool.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/storage/PrefStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::FakeWallClock;
using engine::TimeSpan;
using engine::WallClock;
using orvo::TimeDataType;
using orvo::TimeManagerTool;
using namespace std::chrono_literals;

// The value carries only a civil reading and its kind, no offset. Which instant it means is
// decided by the clock installed when it is converted.
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime::FromCivil(y, mo, d, h, mi, s, DateTimeKind::Local);
}
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime::FromCivil(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

// Local 2026-12-27 00:00 in UTC+1 (2026-12-26 23:00 UTC), as stored.
constexpr const char* kDec27AtPlus1 = "-8584032808854775808";

// A fresh store, an empty cache and a fake clock at 10:00 on 2026-12-27 in UTC+1.
class DayTimers : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Reset();
        TimeManagerTool::Reset();
        // WallClock takes ownership and hands back a reference, so clock is a borrowed pointer,
        // for use only while this fake is the installed clock.
        clock = &WallClock::Install(std::make_unique<FakeWallClock>(Utc(2026, 12, 27, 9), 1h));
    }
    void TearDown() override {
        TimeManagerTool::Reset();
        WallClock::Reset();
        engine::Prefs::Reset();
    }

    // The placeholder keeps an absent key apart from one that holds an empty text.
    static std::string Stored(TimeDataType key) {
        return engine::Prefs::Store().GetString(orvo::TimeDataTypeName(key)).value_or("<absent>");
    }
    // Bypasses TimeManagerTool, so a value already cached for the key would still be returned by
    // GetDateTime. Use it before the key is first read, or call NewProcess afterwards.
    static void SetStored(TimeDataType key, const std::string& text) {
        engine::Prefs::Store().SetString(orvo::TimeDataTypeName(key), text);
    }
    // The text that WriteTimestamp stores for `time` under the current clock.
    static std::string TextOf(DateTime time) {
        // Nil serves as a scratch key, so the timer under test keeps its own text. For a local
        // time the result depends on the current offset: midnight of the same date gives different
        // texts in UTC+1 and UTC-5.
        TimeManagerTool::WriteTimestamp(TimeDataType::Nil, time);
        return Stored(TimeDataType::Nil);
    }
    // The cache goes; the store stays.
    static void NewProcess() { TimeManagerTool::Reset(); }

    FakeWallClock* clock = nullptr;
};

// ---- the stored text ------------------------------------------------------------------------------

TEST_F(DayTimers, EachTimerIsStoredUnderItsMemberName) {
    // The names are written out instead of taken from TimeDataTypeName, so a changed name fails
    // here; under a new name, values already stored would no longer be found.
    const std::pair<TimeDataType, const char*> keys[] = {
        {TimeDataType::AdToGemDays, "AdToGemDays"}, {TimeDataType::LuckSpinAdDays, "LuckSpinAdDays"},
        {TimeDataType::Feed, "Feed"},               {TimeDataType::Mood, "Mood"},
        {TimeDataType::AdToStarDays, "AdToStarDays"}, {TimeDataType::CashToStarDays, "CashToStarDays"},
    };
    for (const auto& [key, name] : keys) {
        TimeManagerTool::AddStartDays(key, 0);
        EXPECT_EQ(engine::Prefs::Store().GetString(name), kDec27AtPlus1) << name;
    }
}

TEST_F(DayTimers, EncodesKnownInstantsToTheirExactTextAndBack) {
    // A tick is 100 nanoseconds. Midnight of 2026-12-27 is 639339264000000000 ticks, which is the
    // whole text for an unspecified value. In UTC+1 the local midnight is one hour, or 36000000000
    // ticks, earlier, and setting bit 63 subtracts 2^63, giving -8584032808854775808.
    struct Case {
        DateTime time;
        std::chrono::seconds offset;
        const char* text;
    };
    // Texts worked out by hand: UTC ticks with bit 63 set for local values, bit 62 for UTC ones.
    const Case cases[] = {
        {Local(2026, 12, 27), 1h, kDec27AtPlus1},
        {Local(2026, 12, 27), -5h, "-8584032592854775808"},
        {Local(2026, 3, 5, 12, 34, 56).AddTicks(1'234'567), 5h + 30min, "-8584289125893541241"},
        {Utc(2026, 12, 27), 1h, "5251025282427387904"},
        {DateTime::FromCivil(2026, 12, 27), 1h, "639339264000000000"},
        // The UTC instant falls before year 1: it wraps below the top of the 62-bit range.
        {Local(1, 1, 1), 1h, "-4611686054427387904"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Must precede the write, which uses this offset to turn a local value into UTC ticks, and
        // it stays unchanged for the read, or the local value would come back shifted.
        clock->SetUtcOffset(c.offset);
        TimeManagerTool::WriteTimestamp(TimeDataType::Feed, c.time);
        EXPECT_EQ(Stored(TimeDataType::Feed), c.text);
        NewProcess();
        // The fallback lies far from the cases' times, so a text taken as not set would show up as
        // the year 2000.
        EXPECT_EQ(TimeManagerTool::ReadTimestamp(TimeDataType::Feed, Local(2000, 1, 1)), c.time);
    }
}

TEST_F(DayTimers, LocalValuesReadBackInTheCurrentZone) {
    struct Case {
        const char* text;
        std::chrono::seconds offset;
        DateTime expected;
    };
    // The text fixes a UTC instant, 23:00 on 26 December, and the offset at reading time decides
    // the local value: UTC+9 gives 08:00 on the 27th. The last row holds the same ticks with both
    // kind bits set.
    const Case cases[] = {
        {kDec27AtPlus1, 1h, Local(2026, 12, 27)},
        {kDec27AtPlus1, 0h, Local(2026, 12, 26, 23)},  // the device moved west: the day before
        {kDec27AtPlus1, 9h, Local(2026, 12, 27, 8)},
        // Kind bits 11 (a local reading in a repeated hour) are read as local.
        {"-3972346790427387904", 1h, Local(2026, 12, 27)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetStored(TimeDataType::Mood, c.text);
        clock->SetUtcOffset(c.offset);
        EXPECT_EQ(TimeManagerTool::ReadTimestamp(TimeDataType::Mood, Local(2000, 1, 1)), c.expected);
    }
}

TEST_F(DayTimers, TextThatIsNotATimestampCountsAsNotSet) {
    // The parser wants the whole text to be a plain number: a leading blank or plus sign is
    // refused as much as a tail. A number that parses can still be out of range, either in its own
    // ticks or only after the shift to local time.
    const char* damaged[] = {
        "abc", "", " 5", "12x", "+5", "1e9",
        "99999999999999999999",  // beyond 64 bits
        "3155378976000000000",   // unspecified, one tick past 9999-12-31
        "7767064994427387904",   // UTC, one tick past 9999-12-31
        "-6067993060854775809",  // local: the last UTC tick, which is past 9999-12-31 in UTC+1
    };
    const DateTime fallback = Local(2026, 12, 27, 10);
    // Taken once before the loop, since the clock does not change and the expected text is the
    // same for each row.
    const std::string fallbackText = TextOf(fallback);
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        SetStored(TimeDataType::AdToGemDays, text);
        // A new capture per row, so an error logged for an earlier text cannot satisfy the check.
        engine::LogCapture log;
        EXPECT_EQ(TimeManagerTool::ReadTimestamp(TimeDataType::AdToGemDays, fallback), fallback);
        // Reading also repairs the store: the damaged text is overwritten with the fallback.
        EXPECT_EQ(Stored(TimeDataType::AdToGemDays), fallbackText);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AdToGemDays is not a timestamp"));
    }
}

TEST_F(DayTimers, ZeroOrAbsentIsNotSetWithoutComplaint) {
    const DateTime fallback = Local(2026, 12, 27, 10);
    engine::LogCapture log;
    EXPECT_EQ(TimeManagerTool::ReadTimestamp(TimeDataType::Mood, fallback), fallback);
    EXPECT_EQ(Stored(TimeDataType::Mood), TextOf(fallback));
    // Decoded as ticks, 0 would be the first moment of year 1; it is taken as not set instead, and
    // unlike damaged text it is replaced without an error in the log.
    SetStored(TimeDataType::Feed, "0");
    EXPECT_EQ(TimeManagerTool::ReadTimestamp(TimeDataType::Feed, fallback), fallback);
    EXPECT_EQ(Stored(TimeDataType::Feed), TextOf(fallback));
    EXPECT_TRUE(log.Lines().empty());
}

// ---- cache and writers --------------------------------------------------------------------------

TEST_F(DayTimers, WriteTimestampAloneLeavesTheCacheAddTimeChangesBoth) {
    // Three different times, so each result tells which source answered: the cache, the store or
    // the fallback passed in.
    const auto key = TimeDataType::Feed;
    const DateTime first = Local(2026, 12, 27, 8);
    const DateTime second = Local(2026, 12, 27, 9);
    const DateTime third = Local(2026, 12, 27, 10);

    EXPECT_EQ(TimeManagerTool::GetDateTime(key, first), first);  // not set: stored and cached
    EXPECT_EQ(Stored(key), TextOf(first));

    // Store and cache now disagree on purpose. GetDateTime answers from the cache with 8:00, while
    // ReadTimestamp goes to the store and finds 9:00.
    TimeManagerTool::WriteTimestamp(key, second);
    EXPECT_EQ(TimeManagerTool::GetDateTime(key, third), first);
    EXPECT_EQ(TimeManagerTool::ReadTimestamp(key, third), second);

    TimeManagerTool::AddTime(key, third);
    EXPECT_EQ(TimeManagerTool::GetDateTime(key, first), third);
    EXPECT_EQ(Stored(key), TextOf(third));

    // With the cache gone, the value can come only from the store, which shows that AddTime wrote
    // it there as well.
    NewProcess();
    EXPECT_EQ(TimeManagerTool::GetDateTime(key, first), third);
}

TEST_F(DayTimers, RelativeWritersCountFromNowOrToday) {
    const DateTime now = Local(2026, 12, 27, 10);
    struct Case {
        void (*write)(TimeDataType, int);
        int n;
        DateTime expected;
    };
    // AddStartDays counts from today's midnight and drops the time of day, so 5 gives 1 January at
    // 00:00. The other writers count from the current 10:00, so 15 hours end at 01:00 on the next
    // day. Negative amounts go back in time.
    const Case cases[] = {
        {TimeManagerTool::AddStartDays, 0, Local(2026, 12, 27)},
        {TimeManagerTool::AddStartDays, 5, Local(2027, 1, 1)},
        {TimeManagerTool::AddTimeDays, -1, now.AddDays(-1)},
        {TimeManagerTool::AddTimeHours, 15, Local(2026, 12, 28, 1)},
        {TimeManagerTool::AddTimeMinute, 90, Local(2026, 12, 27, 11, 30)},
        {TimeManagerTool::AddTimeSeconds, 61, Local(2026, 12, 27, 10, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.ToString());
        c.write(TimeDataType::Mood, c.n);
        EXPECT_EQ(TimeManagerTool::GetDateTime(TimeDataType::Mood, now), c.expected);
        EXPECT_EQ(Stored(TimeDataType::Mood), TextOf(c.expected));
    }
}

// ---- daily check ----------------------------------------------------------------------------------

TEST_F(DayTimers, FirstCheckOfAFreshInstallStoresTodayWithoutRefill) {
    // With nothing stored there is no earlier day to compare with, so today is stored and the
    // answer is false. The second call finds that day in the cache, and the one after NewProcess
    // finds it in the store.
    EXPECT_FALSE(TimeManagerTool::IsNewDay(TimeDataType::AdToGemDays));
    EXPECT_EQ(Stored(TimeDataType::AdToGemDays), kDec27AtPlus1);
    EXPECT_FALSE(TimeManagerTool::IsNewDay(TimeDataType::AdToGemDays));
    NewProcess();
    EXPECT_FALSE(TimeManagerTool::IsNewDay(TimeDataType::AdToGemDays));
}

TEST_F(DayTimers, DailyCheckRefillsOnceWheneverTheLocalDayDiffers) {
    struct Case {
        const char* what;
        DateTime laterUtc;
        std::chrono::seconds laterOffset;
        bool freshProcess;
        bool newDay;
    };
    // The first check happens at 10:00 on 27 December in UTC+1 and stores that day.
    const Case cases[] = {
        {"same day, late evening", Utc(2026, 12, 27, 22, 59), 1h, false, false},
        {"just past midnight", Utc(2026, 12, 27, 23, 0), 1h, false, true},
        {"next day, next run", Utc(2026, 12, 28, 9), 1h, true, true},
        {"clock set back a day", Utc(2026, 12, 26, 9), 1h, false, true},
        {"clock set back, next run", Utc(2026, 12, 20, 9), 1h, true, true},
        {"same day, next run", Utc(2026, 12, 27, 12), 1h, true, false},
        // The stored local midnight reads back as 23:00 the day before in UTC+0: a new day, although
        // the calendar date of the device did not change.
        {"zone moved west, next run", Utc(2026, 12, 27, 12), 0h, true, true},
        {"zone moved east, next run", Utc(2026, 12, 27, 12), 3h, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Store, cache and clock go back to the start for each row; a day left from the previous
        // one would make the first check below return true.
        engine::Prefs::Reset();
        NewProcess();
        clock->SetUtcOffset(1h);
        clock->SetUtcNow(Utc(2026, 12, 27, 9));
        // An assertion, because this call stores the day that the rest of the row is compared
        // with.
        ASSERT_FALSE(TimeManagerTool::IsNewDay(TimeDataType::CashToStarDays));

        clock->SetUtcNow(c.laterUtc);
        clock->SetUtcOffset(c.laterOffset);
        // Forces the next check to read the day from the store under the new offset instead of
        // from the cache.
        if (c.freshProcess) NewProcess();
        EXPECT_EQ(TimeManagerTool::IsNewDay(TimeDataType::CashToStarDays), c.newDay);
        // Today is stored by then, and a second check on the same day does not refill again.
        EXPECT_EQ(TimeManagerTool::GetDateTime(TimeDataType::CashToStarDays, DateTime()), clock->Today());
        EXPECT_EQ(Stored(TimeDataType::CashToStarDays), TextOf(clock->Today()));
        EXPECT_FALSE(TimeManagerTool::IsNewDay(TimeDataType::CashToStarDays));
    }
}

TEST_F(DayTimers, EachKeyKeepsItsOwnDay) {
    EXPECT_FALSE(TimeManagerTool::IsNewDay(TimeDataType::AdToStarDays));
    // One day on, AdToStarDays has an older day stored while LuckSpinAdDays has none, so the same
    // moment gives a new day for one and a first check for the other.
    clock->Advance(24h);
    EXPECT_FALSE(TimeManagerTool::IsNewDay(TimeDataType::LuckSpinAdDays));  // first check of this key
    EXPECT_TRUE(TimeManagerTool::IsNewDay(TimeDataType::AdToStarDays));
}

TEST_F(DayTimers, DamagedDayCountsAsFirstCheck) {
    SetStored(TimeDataType::LuckSpinAdDays, "not a number");
    engine::LogCapture log;
    EXPECT_FALSE(TimeManagerTool::IsNewDay(TimeDataType::LuckSpinAdDays));
    EXPECT_EQ(Stored(TimeDataType::LuckSpinAdDays), kDec27AtPlus1);
    // Exactly one error: the check replaces the bad text with today, so it is not reported again.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "LuckSpinAdDays is not a timestamp"), 1u);
}

// ---- countdown ------------------------------------------------------------------------------------

TEST_F(DayTimers, CountdownShowsTheTimeLeftWithinTheDay) {
    struct Case {
        TimeSpan left;
        const char* text;
        bool passed;
    };
    // Whole days are left out of the text, so 24 hours 30 minutes shows 0:30:00. Hours have no
    // leading zero, and fractions of a second are cut off. Half a second therefore shows 0:00:00
    // without having passed, whereas exactly zero counts as passed.
    const Case cases[] = {
        {24h + 30min, "0:30:00", false},
        {24h + 2h + 5min, "2:05:00", false},
        {10h + 1s, "10:00:01", false},
        {59s, "0:00:59", false},
        {TimeSpan(5'000'000), "0:00:00", false},  // half a second is still ahead
        {0s, "END", true},
        {-1h, "END", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The fake clock stands still between this line and the countdown, so the time left is
        // exactly c.left.
        TimeManagerTool::AddTime(TimeDataType::Mood, clock->Now() + c.left);
        std::string text;
        EXPECT_EQ(TimeManagerTool::GetTimeDown(TimeDataType::Mood, text), c.passed);
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(DayTimers, CountdownOfAKeyNeverSetEndsAtOnceAndStoresNow) {
    std::string text;
    // The missing target is filled with the current time, which leaves nothing to count down.
    EXPECT_TRUE(TimeManagerTool::GetTimeDown(TimeDataType::Feed, text));
    EXPECT_EQ(text, "END");
    EXPECT_EQ(Stored(TimeDataType::Feed), TextOf(clock->Now()));
}

// A zone that goes from UTC+1 to UTC+2 at one instant (the spring change of central Europe).
class SpringForwardClock final : public WallClock {
public:
    DateTime UtcNow() const override { return now; }
    // The offset depends on the instant asked about, not on now, so a target after the change gets
    // two hours while the current time still gets one. The instant of the change itself already
    // belongs to the new offset.
    std::chrono::seconds UtcOffsetAt(DateTime utc) const override { return utc.Ticks() < change.Ticks() ? 1h : 2h; }

    DateTime now = Utc(2026, 3, 29, 0, 30);  // 01:30 local
    DateTime change = Utc(2026, 3, 29, 1, 0);
};

TEST_F(DayTimers, CountdownAcrossADaylightSavingChangeCountsRealTime) {
    // Takes the place of the fixture's fake, so clock must not be used from here on. It has to
    // come before AddTime, which needs the new zone to place 04:30.
    WallClock::Install(std::make_unique<SpringForwardClock>());
    // 04:30 local is 02:30 UTC: two hours ahead, although the readings are three hours apart.
    TimeManagerTool::AddTime(TimeDataType::Mood, Local(2026, 3, 29, 4, 30));
    std::string text;
    EXPECT_FALSE(TimeManagerTool::GetTimeDown(TimeDataType::Mood, text));
    EXPECT_EQ(text, "2:00:00");
}

}  // namespace
