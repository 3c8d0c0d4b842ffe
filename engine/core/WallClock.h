#pragma once
// The wall clock: the current UTC instant and the device's time zone.
//
// Game time (frames, time scale) lives elsewhere; this is the calendar the player's device shows, which
// the daily limits and the cat's meters follow. The game reads it through WallClock::Current(), which is
// the machine's clock until a front-end or a test installs another one (a FakeWallClock, or a simulated
// clock for headless runs). Main thread only, like the rest of the game: install before the game reads
// the clock, and do not keep the reference that Current() returns across an Install or Reset.
#include "engine/core/DateTime.h"

#include <chrono>
#include <memory>
#include <utility>

namespace engine {

class WallClock {
public:
    virtual ~WallClock() = default;

    // ---- what a clock provides -----------------------------------------------------------------
    // The current instant, kind Utc.
    virtual DateTime UtcNow() const = 0;
    // How far local time is ahead of UTC at the instant `utc` (negative west of Greenwich). The ticks
    // of `utc` are read as UTC whatever its kind.
    virtual std::chrono::seconds UtcOffsetAt(DateTime utc) const = 0;

    // ---- derived readings ----------------------------------------------------------------------
    // The current local reading, kind Local.
    DateTime Now() const { return ToLocal(UtcNow()); }
    // Midnight at the start of the current local day, kind Local.
    DateTime Today() const { return Now().Date(); }
    // The offset in force at the local reading `local` (ticks read as local). A reading that occurs
    // twice (clocks set back) takes the later, standard-time offset; one skipped by clocks going forward
    // takes the offset from before the change, so it maps to an instant just after it.
    std::chrono::seconds UtcOffsetOfLocal(DateTime local) const;

    // ---- conversions (see DateTime::ToUtc / ToLocal for the rules on kinds and range) -------------
    DateTime ToUtc(DateTime value) const;
    DateTime ToLocal(DateTime value) const;

    // ---- the clock the game reads --------------------------------------------------------------
    static WallClock& Current();
    // Makes `clock` the current clock and returns it, so a test can keep driving a fake it installed.
    template <class Clock>
    static Clock& Install(std::unique_ptr<Clock> clock) {
        Clock& installed = *clock;
        InstallClock(std::move(clock));
        return installed;
    }
    // Back to the machine's clock.
    static void Reset();

private:
    static void InstallClock(std::unique_ptr<WallClock> clock);
};

// The machine's clock and time zone (the TZ variable, else /etc/localtime), read through the C library
// because the standard library here has no time-zone database. A change of TZ is seen at the next call.
class SystemWallClock final : public WallClock {
public:
    DateTime UtcNow() const override;
    std::chrono::seconds UtcOffsetAt(DateTime utc) const override;
};

// A clock that stands still until told otherwise, in a zone with one fixed offset from UTC. Changing
// the offset is a time-zone change of the device.
class FakeWallClock final : public WallClock {
public:
    explicit FakeWallClock(DateTime utcNow = DateTime::FromCivil(2026, 1, 1, 12, 0, 0, DateTimeKind::Utc),
                           std::chrono::seconds utcOffset = std::chrono::seconds{0});

    DateTime UtcNow() const override { return utcNow_; }
    std::chrono::seconds UtcOffsetAt(DateTime) const override { return utcOffset_; }

    // The ticks of `utc` are read as UTC whatever its kind.
    void SetUtcNow(DateTime utc) { utcNow_ = utc.WithKind(DateTimeKind::Utc); }
    // Sets the clock so that the local reading is `local` (ticks read as local) in the current zone.
    void SetLocalNow(DateTime local) { SetUtcNow(ToUtc(local.WithKind(DateTimeKind::Local))); }
    void Advance(TimeSpan span) { utcNow_ = utcNow_ + span; }
    void SetUtcOffset(std::chrono::seconds offset) { utcOffset_ = offset; }

private:
    DateTime utcNow_;
    std::chrono::seconds utcOffset_;
};

}  // namespace engine
