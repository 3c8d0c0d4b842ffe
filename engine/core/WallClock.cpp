#include "engine/core/WallClock.h"

#include <time.h>

#include <algorithm>

namespace engine {
namespace {

namespace chr = std::chrono;

std::int64_t Clamp(std::int64_t ticks) { return std::clamp<std::int64_t>(ticks, 0, DateTime::kMaxTicks); }

DateTime UtcAt(std::int64_t ticks) { return DateTime(Clamp(ticks), DateTimeKind::Utc); }

std::int64_t OffsetTicks(chr::seconds offset) { return TimeSpan(offset).count(); }

std::unique_ptr<WallClock>& InstalledClock() {
    static std::unique_ptr<WallClock> clock;
    return clock;
}

}  // namespace

chr::seconds WallClock::UtcOffsetOfLocal(DateTime local) const {
    // A zone changes its offset at most once around any reading, so the offsets a day either side are
    // the only candidates. A candidate fits when the instant it gives really has that offset.
    const std::int64_t ticks = local.Ticks();
    const chr::seconds before = UtcOffsetAt(UtcAt(ticks - DateTime::kTicksPerDay));
    const chr::seconds after = UtcOffsetAt(UtcAt(ticks + DateTime::kTicksPerDay));
    const bool beforeFits = UtcOffsetAt(UtcAt(ticks - OffsetTicks(before))) == before;
    const bool afterFits = UtcOffsetAt(UtcAt(ticks - OffsetTicks(after))) == after;
    if (beforeFits && afterFits) return std::min(before, after);  // repeated hour: the later instant
    if (afterFits) return after;
    return before;  // fits, or the reading was skipped: place it just after the change
}

DateTime WallClock::ToUtc(DateTime value) const {
    if (value.Kind() == DateTimeKind::Utc) return value;
    return UtcAt(value.Ticks() - OffsetTicks(UtcOffsetOfLocal(value)));
}

DateTime WallClock::ToLocal(DateTime value) const {
    if (value.Kind() == DateTimeKind::Local) return value;
    const std::int64_t ticks = value.Ticks() + OffsetTicks(UtcOffsetAt(value));
    return DateTime(Clamp(ticks), DateTimeKind::Local);
}

WallClock& WallClock::Current() {
    static SystemWallClock system;
    auto& installed = InstalledClock();
    return installed ? *installed : system;
}

void WallClock::InstallClock(std::unique_ptr<WallClock> clock) { InstalledClock() = std::move(clock); }

void WallClock::Reset() { InstalledClock().reset(); }

DateTime SystemWallClock::UtcNow() const {
    const auto sinceEpoch = chr::duration_cast<TimeSpan>(chr::system_clock::now().time_since_epoch());
    return UtcAt(DateTime::kUnixEpochTicks + sinceEpoch.count());
}

chr::seconds SystemWallClock::UtcOffsetAt(DateTime utc) const {
    // Whole seconds since 1970, rounded down so that instants before 1970 land in the right second.
    const std::int64_t sinceEpoch = utc.Ticks() - DateTime::kUnixEpochTicks;
    std::int64_t seconds = sinceEpoch / DateTime::kTicksPerSecond;
    if (sinceEpoch % DateTime::kTicksPerSecond < 0) --seconds;
    const time_t when = static_cast<time_t>(seconds);
    // localtime_r need not look at TZ again; tzset makes a changed zone take effect.
    tzset();
    struct tm local {};
    if (localtime_r(&when, &local) == nullptr) return chr::seconds{0};
    return chr::seconds{local.tm_gmtoff};
}

FakeWallClock::FakeWallClock(DateTime utcNow, chr::seconds utcOffset)
    : utcNow_(utcNow.WithKind(DateTimeKind::Utc)), utcOffset_(utcOffset) {}

}  // namespace engine
