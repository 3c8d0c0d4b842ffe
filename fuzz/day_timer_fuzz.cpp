// Bytes as the stored text of the day timers (the preference value under a TimeDataType's name), read as
// the daily caps and the cat's meters read it. Byte 0 picks the device's UTC offset (whole half hours,
// -14 h to +14 h), byte 1 the current instant; the rest is the stored text, put under every timer.
// Whatever the text, a read gives a date-time of the calendar (the stored one, or the default, with the
// damage logged) and never throws; and what a read returned is what the next read returns, whatever
// default it is given, so a start-up never loses a stamp it accepted.
#include "engine/core/DateTime.h"
#include "engine/core/WallClock.h"
#include "engine/storage/PrefStore.h"
#include "game/core/TimeManagerTool.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using orvo::TimeDataType;
using orvo::TimeManagerTool;

DateTime NowFor(std::uint8_t pick) {
    static const std::array<DateTime, 4> kInstants = {
        DateTime::FromCivil(2026, 1, 1, 12, 0, 0, DateTimeKind::Utc),
        DateTime::FromCivil(2026, 12, 31, 23, 59, 59, DateTimeKind::Utc),
        DateTime::FromCivil(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc),
        DateTime::FromCivil(2038, 1, 19, 3, 14, 8, DateTimeKind::Utc),
    };
    return kInstants[pick % kInstants.size()];
}

void Store(TimeDataType key, const std::string& text) {
    engine::Prefs::Store().SetString(orvo::TimeDataTypeName(key), text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size < 2) return 0;
    const std::chrono::seconds offset{(static_cast<int>(bytes[0] % 57) - 28) * 1800};
    auto& clock = engine::WallClock::Install(std::make_unique<engine::FakeWallClock>(NowFor(bytes[1]), offset));
    engine::Prefs::Install(engine::PrefStore::OpenInMemory());
    TimeManagerTool::Reset();
    const std::string text(reinterpret_cast<const char*>(bytes + 2), size - 2);
    for (TimeDataType key : {TimeDataType::AdToGemDays, TimeDataType::LuckSpinAdDays, TimeDataType::Feed,
                             TimeDataType::Mood, TimeDataType::AdToStarDays}) {
        Store(key, text);
    }

    // A daily cap's countdown and its day check.
    std::string countdown;
    (void)TimeManagerTool::GetTimeDown(TimeDataType::AdToGemDays, countdown);
    (void)TimeManagerTool::IsNewDay(TimeDataType::LuckSpinAdDays);
    // A meter's elapsed time since its stamp, by instants.
    const DateTime stamp = TimeManagerTool::GetDateTime(TimeDataType::Feed, clock.Now());
    (void)(clock.UtcNow() - stamp.ToUtc(clock));

    // The value a read returns is kept: reading again with another default gives it back.
    const DateTime first = TimeManagerTool::ReadTimestamp(TimeDataType::Mood, clock.Now());
    const DateTime again = TimeManagerTool::ReadTimestamp(TimeDataType::Mood, clock.Now().AddDays(-3));
    if (again != first) std::abort();
    const DateTime utcFirst = TimeManagerTool::ReadTimestamp(TimeDataType::AdToStarDays, clock.UtcNow());
    const DateTime utcAgain = TimeManagerTool::ReadTimestamp(TimeDataType::AdToStarDays, clock.UtcNow().AddDays(1));
    if (utcAgain != utcFirst) std::abort();
    return 0;
}
