/*
 * Reads the timings and revenue ranges of the simulated ads from a JSON object, checking each
 * value on the way. FromResource starts from the struct's defaults and hands each one down as the
 * fallback, so a missing member leaves its default in place. Range relies on Seconds for its two
 * ends, and both carry a path prefix so that an error names the full member, such as
 * revenue.banner.min.
 */
#include "engine/sdk/AdSimulationSettings.h"

#include <string>

namespace engine {
namespace {

double Seconds(const json::Json& json, const char* member, double fallback, const ResourceFile& file,
               const std::string& where) {
    auto it = json.find(member);
    if (it == json.end()) return fallback;
    if (!it->is_number()) file.Fail(where + member + " must be a number");
    const double value = it->get<double>();
    // The negated >= also refuses NaN, which a plain value < 0 would let through.
    if (!(value >= 0)) file.Fail(where + member + " must not be negative");
    return value;
}

SecondsRange Range(const json::Json& json, const char* member, SecondsRange fallback, const ResourceFile& file,
                   const std::string& where = "") {
    auto it = json.find(member);
    if (it == json.end()) return fallback;
    if (!it->is_object()) file.Fail(where + member + " must be an object with min and max");
    const std::string inner = where + member + ".";
    SecondsRange range;
    // Each end falls back on its own and the order is checked once both are settled: loadSeconds
    // given as {"min": 5} keeps the default max of 4 and is refused. Equal ends pass and give a
    // fixed value.
    range.min = Seconds(*it, "min", fallback.min, file, inner);
    range.max = Seconds(*it, "max", fallback.max, file, inner);
    if (range.min > range.max) file.Fail(where + member + ": min is above max");
    return range;
}

}  // namespace

AdSimulationSettings AdSimulationSettings::FromResource(const json::Json& json, const ResourceFile& file) {
    if (!json.is_object()) file.Fail("expected an object");
    AdSimulationSettings settings;
    settings.initSeconds = Seconds(json, "initSeconds", settings.initSeconds, file, "");
    settings.loadSeconds = Range(json, "loadSeconds", settings.loadSeconds, file);
    settings.showSeconds = Seconds(json, "showSeconds", settings.showSeconds, file, "");
    if (auto it = json.find("revenue"); it != json.end()) {
        if (!it->is_object()) file.Fail("revenue must be an object of formats");
        const json::Json& revenue = *it;
        settings.rewardedRevenue = Range(revenue, "rewarded_video", settings.rewardedRevenue, file, "revenue.");
        settings.interstitialRevenue = Range(revenue, "interstitial", settings.interstitialRevenue, file, "revenue.");
        settings.bannerRevenue = Range(revenue, "banner", settings.bannerRevenue, file, "revenue.");
        settings.mediumRectangleRevenue =
            Range(revenue, "medium_rectangle", settings.mediumRectangleRevenue, file, "revenue.");
    }
    return settings;
}

}  // namespace engine
